#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/frame/menu_items.h"
#include "core/dataset/app_state.h"

namespace tessel2 {

// One 演算 command described once: its menu item, its subcommand of
// tessel2-cli, what it asks, the core function that makes the result, how
// the result is named and saved. The menu command (runOperation), the
// subcommand and its --help, and the random walk's model are all made from
// the descriptors in the ops menu's table (ops_menu.cpp).

// What an operation asks before it computes. Each kind is asked one way in
// the window and given one way on the command line.
enum class Ask {
    None,
    // A data file of the dataset's counts, into WorkData and the second
    // header: the message `prompt`, then the open dialog. A positional
    // argument (SECOND).
    SecondFile,
    // A number: the Constant dialog with `prompt`, starting at `initial` each
    // time; kept in ConstantValue. An option with a value (--const C).
    Constant,
    // The smallest denominator used: the Set Threshold dialog, starting at
    // `initial`; kept in DenominatorThreshold. An option (--threshold T),
    // `initial` when not given.
    Threshold,
    // New counts, at least the dataset's and at most 1200: the element-count
    // dialog with `prompt`, starting at the dataset's counts; other counts
    // get the message "要素数が不適切です。". An option (--to NX,NY).
    Counts,
    // A lookup table: the message `prompt`, then the open dialog for a text
    // file. A positional argument (TABLE).
    TableFile,
    // A point on the ground, in km from the top left corner of cell [1][1],
    // y downwards: while the Plane View is the active window (the item is
    // enabled only then), the message `prompt` arms DistancePickMode, and the
    // next click on the picture gives the point (SaveDistanceFromPoint). An
    // option (--from XKM,YKM).
    PlanePoint,
    // One of two ways of working, `methods`: the question `prompt` (caption:
    // the item's) whose はい takes the first and いいえ the second. An option
    // naming one (--method NAME), the first when not given.
    Method,
    // A search radius in cells: the Constant dialog with `prompt`, starting
    // at `initial` each time. An option (--radius R), `initial` when not given.
    Radius,
};

struct Parameter {
    Ask kind = Ask::None;
    std::string_view prompt = {};  // what the window says when it asks
    double initial = 0;            // where the Constant and Threshold dialogs start
    std::string_view option = {};  // the command line's name for it: "SECOND", "--const"
    std::string_view help = {};    // and the help it shows there
    std::string_view methods[2] = {};  // Method: the names the option takes
};

// What the user gave, in the dialogs or on the command line. A second file
// goes straight into WorkData and the second header.
struct OperationArguments {
    double constant = 0;
    float threshold = 0;
    int xCount = 0, yCount = 0;  // Counts
    float xKm = 0, yKm = 0;      // PlanePoint
    std::vector<std::int32_t> table;
    int method = 0;  // Method: 0 the first, 1 the second
    int radius = 0;  // Radius
};

// How a result's variable or unit name is made from the dataset's and, for
// a second variable, the second file's.
struct NameRule {
    enum Form {
        Dataset,     // the dataset's name and `text` after it
        Fixed,       // `text` alone
        WithSecond,  // the dataset's name, `text`, the second file's name
    };
    Form form = Dataset;
    std::string_view text = {};

    std::string apply(const std::string& dataset, const std::string& second) const;
};
inline constexpr NameRule SameName{};
constexpr NameRule suffixed(std::string_view text) { return {NameRule::Dataset, text}; }
constexpr NameRule named(std::string_view text) { return {NameRule::Fixed, text}; }
constexpr NameRule joinedWithSecond(std::string_view text) { return {NameRule::WithSecond, text}; }

// The information message before the save dialog: the text, and for most
// operations after it the request not to save over the current file, which
// it names: "\"a.ts2\" とは異なる名前で保存してください。".
struct SaveMessage {
    std::string_view text = {};
    bool namesTheFile = false;
};

// A result of the dataset's counts (SaveResultFile), or of XCount2 by
// YCount2 cells with Georef2 (SaveResizedResultFile).
enum class ResultSize { Same, Resized };

inline constexpr int MaxParameters = 2;

// A line of the ops menu's table: an operation, or one of its submenus or
// separators (menuOnly: the menu item alone).
struct Operation {
    // The menu item, as MenuEntry has it.
    MenuId item = {};
    int depth = 1;
    std::string_view caption = {};
    bool enabledAtStart = true;
    // The subcommand of tessel2-cli and its help. Operations that name the
    // same subcommand are its alternative forms (add SECOND | add --const C):
    // the first gives the help, each form is told apart by its first
    // parameter, and exactly one must be given.
    std::string_view command = {};
    std::string_view help = {};
    // Asked in this order in the window.
    Parameter parameters[MaxParameters] = {};
    // Before anything is asked: refuses a dataset the operation cannot take
    // (an Error), and sets what the operation sets first.
    void (*prepare)(AppState&) = nullptr;
    // The result into WorkData from the dataset and the arguments (a resized
    // one with XCount2, YCount2 and Georef2), under the hourglass.
    void (*compute)(AppState&, const OperationArguments&) = nullptr;
    NameRule variable = SameName, unit = SameName;
    ResultSize size = ResultSize::Same;
    // The status line's "傾斜を slope.ts2 に保存しました" once saved.
    std::string_view resultName = {};
    SaveMessage saveMessage = {};
    bool menuOnly = false;

    constexpr bool isOperation() const { return !menuOnly; }
    // The parameters, in order.
    std::span<const Parameter> asks() const;
    bool asks(Ask kind) const;
};

// A submenu of the ops menu, and a separator among the items of `depth`.
constexpr Operation submenu(MenuId item, int depth, std::string_view caption) {
    return Operation{.item = item, .depth = depth, .caption = caption, .menuOnly = true};
}
constexpr Operation separator(std::string_view name, int depth) {
    return Operation{.item = {name}, .depth = depth, .caption = "-", .menuOnly = true};
}

// The result of an operation once its arguments are there (a second file in
// WorkData): compute, then the result's names into VariableName2 and
// UnitName2.
void computeResult(const Operation& op, AppState& s, const OperationArguments& arguments);
// Writes that result to `path` as it is (the result file of its size, with
// its sidecars).
void saveOperationResult(const Operation& op, const std::string& path, const AppState& s);

}  // namespace tessel2
