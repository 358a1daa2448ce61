/*
 * Holds the operations of the 演算 menu as one constexpr table and derives the menu from it, so a
 * new operation is one more line of OpsTable. The small functions above the table fit the core
 * kernels to the two shapes a line can hold: prepare, which sees only the state, and compute,
 * which also gets the arguments the user gave. Each compute reads the dataset through dataView()
 * and leaves its result in WorkData; those that change the counts also set XCount2, YCount2 and
 * Georef2. A click goes from the menu entry to runLine, which hands its line of the table to
 * runOperation.
 */
#include "commands/ops/ops_menu.h"

#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "commands/ops/ops_commands.h"
#include "core/dataset/state_geometry.h"
#include "core/ops/arithmetic.h"
#include "core/ops/distance.h"
#include "core/ops/lookup.h"
#include "core/ops/neighbourhood.h"
#include "core/ops/neighbourhood_driver.h"
#include "core/ops/resample.h"
#include "core/terrain/fill_smooth.h"
#include "core/terrain/fill_water.h"

namespace tessel2 {

namespace {

// --- What the descriptors take from the state ---

GridView secondVariable(const AppState& s) { return {&s.WorkData, s.XCount, s.YCount}; }
ExtentKm extentOf(const AppState& s) { return {s.XSizeKm, s.YSizeKm}; }

// Used as prepare, so a dataset this check refuses is turned down before the command goes on to
// parameters or a kernel.
void requireNeighbourhoodsOf(AppState& s) { requireNeighbourhoods(s.dataView(), s.FileTitle); }

// The kernel is a template argument, so each instance is a plain function whose address can stand
// in the constexpr table. Reading goes through the view and writing to WorkData, which keeps the
// dataset itself unchanged.
template <void (*Kernel)(const GridView&, Grid&)>
void onTheData(AppState& s, const OperationArguments&) {
    Kernel(s.dataView(), s.WorkData);
}

template <void (*Kernel)(const GridView&, CellSpacing, Grid&)>
void onTheHeights(AppState& s, const OperationArguments&) {
    Kernel(s.dataView(), cellSpacingMetres(s), s.WorkData);
}

// Takes only the counts, the extent and the picked point; the dataset's values play no part, which
// is why its line in the table has no prepare.
void distanceFromThePoint(AppState& s, const OperationArguments& a) {
    distanceFrom(s.XCount, s.YCount, extentOf(s), a.xKm, a.yKm, s.WorkData);
}

// Shared by the quantity and the category form, which differ only in how four cells become one.
// The result's size and georeference go into the fields ending in 2, and the dataset keeps its
// own.
template <void (*Kernel)(const GridView&, Grid&)>
void halved(AppState& s, const OperationArguments&) {
    // Comes before the kernel, so a refused dataset leaves WorkData and the result's counts as
    // they were.
    requireHalving(s.dataView(), s.FileTitle);
    Kernel(s.dataView(), s.WorkData);
    // Integer division, to match one result cell per 2 x 2 block: 300 x 200 cells give 150 x 100.
    s.XCount2 = s.XCount / 2;
    s.YCount2 = s.YCount / 2;
    s.Georef2 = halvedGeoreference(s.Georef);
}

// The dataset's own flag becomes 0, the flag of the result file, before the
// counts are asked.
void prepareResampling(AppState& s) {
    // First, because a refusal leaves by an exception: nothing below has then been changed,
    // HeaderFlag included.
    requireNeighbourhoodsOf(s);
    // The names carry over without a suffix, since resampling gives the same variable in the same
    // unit, only at other counts.
    s.RegionName2 = s.RegionName;
    s.VariableName2 = s.VariableName;
    s.UnitName2 = s.UnitName;
    s.HeaderFlag = 0;
}

void resampled(AppState& s, const OperationArguments& a) {
    // The counts come from the user, so they can be checked only here, after the dialog, and not
    // in prepareResampling. The check stays ahead of resampleTo, which fills WorkData at that
    // size.
    requireResampling(s.dataView(), extentOf(s), a.xCount, a.yCount, s.FileTitle);
    resampleTo(s.dataView(), extentOf(s), a.xCount, a.yCount, s.WorkData);
    s.XCount2 = a.xCount;
    s.YCount2 = a.yCount;
    // The extent stays the same while the cells shrink, so the georeference has to be worked out
    // again: 10 km in 200 columns is 0.05 km a cell, in 400 columns 0.025 km.
    s.Georef2 = resampledGeoreference(s.Georef, s.dataView(), a.xCount, a.yCount);
}

// The codes index the table's lines from 1, not 0: with 7 on the third line, each cell of code 3
// becomes 7.
void lookedUp(AppState& s, const OperationArguments& a) { lookup(s.dataView(), a.table, s.WorkData); }

// Run as prepare, so a dataset without cells to fill is refused before the method and the radius
// are asked.
void requireCellsToFillOf(AppState& s) { requireCellsToFill(s.dataView(), s.maskInForce()); }

// The cells outside the mask filled, by the water fill (with no ceiling: the
// dataset may lie anywhere on Earth) or the smooth one; the others as they are.
// The fills refuse a radius outside 1..MaxFillRadius themselves; their new
// grid becomes WorkData without a copy.
void filled(AppState& s, const OperationArguments& a) {
    // The method is an index into the names the table lists for OpeFillItem, "water" then
    // "smooth": 0 takes the water fill and any other value the smooth one. Reordering those names
    // without changing this test would swap the two fills.
    FilledGrid f = a.method == 0
                       ? fillWater(s.dataView(), s.maskInForce(), {a.radius, std::numeric_limits<float>::infinity()})
                       : fillSmooth(s.dataView(), s.maskInForce(), a.radius);
    // The former WorkData ends up in f and is released on return.
    swap(s.WorkData, f.values);
}

// The second variable is already in WorkData when this runs, and the result goes to the same grid.
// The kernel therefore works in place and must read a cell of the second operand before it writes
// that cell. The dataset is the left operand: 5 in the dataset and 3 in WorkData subtract to 2.
template <ArithmeticOp Op>
void withSecond(AppState& s, const OperationArguments&) {
    combine(s.dataView(), secondVariable(s), Op, s.WorkData);
}

// Needs no second grid: the constant is the right operand for every cell, so 5 with the constant 3
// subtracts to 2. WorkData is only written here.
template <ArithmeticOp Op>
void withConstant(AppState& s, const OperationArguments& a) {
    combineWithConstant(s.dataView(), Op, a.constant, s.WorkData);
}

// For the divisions: the dataset is the numerator, and WorkData holds the denominator until the
// result replaces it. With threshold 1, 6 over 3 gives 2 for divide and 200 for percent, while 6
// over 0.5 falls below the threshold and gives 0 and -1. A denominator of 0 fails even when the
// threshold is 0 or less.
template <void (*Kernel)(const GridView&, const GridView&, float, Grid&)>
void overSecond(AppState& s, const OperationArguments& a) {
    Kernel(s.dataView(), secondVariable(s), a.threshold, s.WorkData);
}

// --- The parameters some operations share ---

constexpr Parameter secondFile(std::string_view prompt) {
    // The values follow the order of Parameter's members: kind, prompt, initial, option, help. The
    // prompt is kept as a view, so callers pass string literals, which outlive the table.
    return {Ask::SecondFile, prompt, 0, "SECOND", "The second variable (.ts2), of the same size"};
}
// The initial values used in the table leave the data unchanged if accepted as they are: 0 for
// adding and subtracting, 1 for multiplying.
constexpr Parameter constant(std::string_view prompt, double initial) {
    return {Ask::Constant, prompt, initial, "--const", "A constant instead of a second variable"};
}
// Stands before the denominator's file in both lines that use it, and parameters are asked in that
// order.
constexpr Parameter Threshold{Ask::Threshold, "", 1, "--threshold",
                              "Smallest denominator used (default 1); smaller ones, and 0, give the failure value"};
// Differs from secondFile only in its help text; the file is asked for in the same way and arrives
// in WorkData too.
constexpr Parameter denominatorFile(std::string_view prompt) {
    return {Ask::SecondFile, prompt, 0, "SECOND", "The denominator (.ts2), of the same size"};
}

constexpr std::string_view ResampleName = "リサンプリング";
// The true adds the request not to save over the current file. The arithmetic messages below leave
// it out, because their own text already asks for a different name.
constexpr SaveMessage ResampleMessage{"リサンプリングの計算結果をファイルに保存します。", true};
constexpr SaveMessage AddMessage{"足し算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。"};
constexpr SaveMessage SubtractMessage{"引き算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。"};
constexpr SaveMessage MultiplyMessage{"掛け算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。"};

// --- The menu ---

constexpr Operation OpsTable[] = {
    {.item = menu::OpeSmoothItem, .caption = "平滑化(&S)",
     .command = "smooth", .help = "Mean of each cell's 3 x 3 neighbourhood",
     .prepare = requireNeighbourhoodsOf, .compute = onTheData<smooth>,
     .variable = suffixed("・平滑"),
     .resultName = "平滑化", .saveMessage = {"平滑化した結果をファイルに保存します。", true}},
    {.item = menu::OpeReliefEnergyItem, .caption = "起伏量(&R)",
     .command = "relief-energy", .help = "Highest minus lowest value of each 3 x 3 neighbourhood",
     .prepare = requireNeighbourhoodsOf, .compute = onTheData<reliefEnergy>,
     .variable = suffixed("・起伏"),
     .resultName = "起伏量", .saveMessage = {"起伏量の計算結果をファイルに保存します。", true}},
    {.item = menu::OpeGradientItem, .caption = "傾斜(&G)",
     .command = "gradient", .help = "Slope in degrees (values in m, cells from the extent in km)",
     .prepare = requireNeighbourhoodsOf, .compute = onTheHeights<gradient>,
     .variable = suffixed("・傾斜"), .unit = named("度"),
     .resultName = "傾斜", .saveMessage = {"傾斜の計算結果をファイルに保存します。", true}},
    {.item = menu::OpeAspectItem, .caption = "斜面方位(&A)",
     .command = "aspect", .help = "Direction of fall in degrees clockwise from the top (0 for flat cells)",
     .prepare = requireNeighbourhoodsOf, .compute = onTheHeights<aspect>,
     .variable = suffixed("・斜面方位"), .unit = named("度"),
     .resultName = "斜面方位", .saveMessage = {"斜面方位の計算結果をファイルに保存します。", true}},
    {.item = menu::OpelapItem, .caption = "ラプラシアン(&L)",
     .command = "laplacian", .help = "4 x value minus the four edge neighbours (peaks are positive)",
     .prepare = requireNeighbourhoodsOf, .compute = onTheData<laplacian>,
     .variable = suffixed("・ラプラシアン"),
     .resultName = "ラプラシアン", .saveMessage = {"ラプラシアンの計算結果をファイルに保存します。", true}},
    separator("N6", 1),
    {.item = menu::OpeDistanceItem, .caption = "一点からの距離(&D)", .enabledAtStart = false,
     .command = "distance", .help = "Distance in km from a point to every cell centre",
     .parameters = {{Ask::PlanePoint, "平面分布図上で距離の始点をクリックしてください。", 0, "--from",
                     "The point XKM,YKM in km from the top left corner of cell [1][1], y downwards"}},
     .compute = distanceFromThePoint,
     .variable = named("距離"), .unit = named("km"),
     .resultName = "一点からの距離", .saveMessage = {"一点からの距離をファイルに保存します。", true}},
    separator("N7", 1),
    submenu(menu::OpeResampleItem, 1, "リサンプル(&W)"),
    {.item = menu::OpeResample2Item, .depth = 2, .caption = "２分の１（数量）(&2)",
     .command = "resample-half", .help = "Half the counts: the mean of each 2 x 2 block",
     .compute = halved<halveQuantity>,
     .size = ResultSize::Resized, .resultName = ResampleName, .saveMessage = ResampleMessage},
    {.item = menu::OpeResample2ArbItem, .depth = 2, .caption = "任意（数量）(&B)",
     .command = "resample", .help = "Bilinear resampling to larger counts (same extent)",
     .parameters = {{Ask::Counts, "データの要素数を入力してください。", 0, "--to",
                     "The new counts NX,NY: at least the current ones, at most 1200"}},
     .prepare = prepareResampling, .compute = resampled,
     .size = ResultSize::Resized, .resultName = ResampleName, .saveMessage = ResampleMessage},
    {.item = menu::OpeResample2CatItem, .depth = 2, .caption = "２分の１（カテゴリー）(&C)",
     .command = "resample-half-category", .help = "Half the counts: the majority code of each 2 x 2 block",
     .compute = halved<halveCategory>,
     .size = ResultSize::Resized, .resultName = ResampleName, .saveMessage = ResampleMessage},
    {.item = menu::OpeLookupItem, .caption = "ルックアップ(&T)",
     .command = "lookup", .help = "Recode codes 1..n by a table (line k: new value of k)",
     .parameters = {{Ask::TableFile, "ルックアップテーブルのファイルを開いてください。", 0, "TABLE",
                     "The lookup table (text, one integer per line, at most 256)"}},
     .compute = lookedUp,
     .variable = suffixed("Lookupped"),
     .resultName = "ルックアップ",
     .saveMessage = {"対照の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。"}},
    {.item = menu::OpeFillItem, .caption = "欠損値の補間(&F)",
     .command = "fill",
     .help = "Fill the cells outside the mask (IN.t2m or --mask) from the cells around them; the result keeps the mask",
     .parameters = {{.kind = Ask::Method,
                     .prompt = "マスクの外のセル（欠損値）をどちらの方法で補いますか？\n\n"
                               "はい: 水面（湖・川・海）として、近くの岸の最も低い値で平らに補います。\n"
                               "いいえ: 山地の欠損として、周りの値から距離の逆数の重みで内挿します。",
                     .option = "--method",
                     .help = "water: a flat water surface at the lowest value of the nearest shore (lakes, rivers, the "
                             "sea); smooth: inverse-distance interpolation from the cells within the radius (voids)",
                     .methods = {"water", "smooth"}},
                    {.kind = Ask::Radius, .prompt = "探索半径（セル数）を入力してください。", .initial = DefaultFillRadius,
                     .option = "--radius", .help = "How far a cell looks for values, in cells (default 40)"}},
     .prepare = requireCellsToFillOf, .compute = filled,
     .resultName = "欠損値の補間", .saveMessage = {"欠損値を補間した結果をファイルに保存します。", true}},
    separator("N5", 1),
    submenu(menu::OpeArithmeticItem, 1, "算術演算(&C)"),
    submenu(menu::OpeAddItem, 2, "足し算"),
    {.item = menu::OpeAddVarItem, .depth = 3, .caption = "変数を足す",
     .command = "add", .help = "IN + SECOND, or IN + C",
     .parameters = {secondFile("足す数の変数のファイルを開いてください。")},
     .compute = withSecond<ArithmeticOp::Add>,
     .variable = joinedWithSecond("+"),
     .resultName = "足し算", .saveMessage = AddMessage},
    {.item = menu::OpeAddConItem, .depth = 3, .caption = "定数を足す",
     .command = "add",  // the other form of add
     .parameters = {constant("足す数を入力してください。", 0)},
     .compute = withConstant<ArithmeticOp::Add>,
     .resultName = "足し算", .saveMessage = AddMessage},
    submenu(menu::OpeSubtractItem, 2, "引き算"),
    {.item = menu::OpeSubtractVarItem, .depth = 3, .caption = "変数を引く",
     .command = "subtract", .help = "IN - SECOND, or IN - C",
     .parameters = {secondFile("引く数の変数のファイルを開いてください。")},
     .compute = withSecond<ArithmeticOp::Subtract>,
     .variable = joinedWithSecond("-"),
     .resultName = "引き算", .saveMessage = SubtractMessage},
    {.item = menu::OpeSubtractConItem, .depth = 3, .caption = "定数を引く",
     .command = "subtract",  // the other form of subtract
     .parameters = {constant("引く数を入力してください。", 0)},
     .compute = withConstant<ArithmeticOp::Subtract>,
     .resultName = "引き算", .saveMessage = SubtractMessage},
    submenu(menu::OpeMultiplyItem, 2, "掛け算"),
    {.item = menu::OpeMultiplyVarItem, .depth = 3, .caption = "変数を掛ける",
     .command = "multiply", .help = "IN x SECOND, or IN x C",
     .parameters = {secondFile("掛ける数の変数のファイルを開いてください。")},
     .compute = withSecond<ArithmeticOp::Multiply>,
     .variable = joinedWithSecond("×"), .unit = joinedWithSecond("・"),
     .resultName = "掛け算", .saveMessage = MultiplyMessage},
    {.item = menu::OpeMultiplyConItem, .depth = 3, .caption = "定数を掛ける",
     .command = "multiply",  // the other form of multiply
     .parameters = {constant("掛ける数を入力してください。", 1)},
     .compute = withConstant<ArithmeticOp::Multiply>,
     .resultName = "掛け算", .saveMessage = MultiplyMessage},
    {.item = menu::OpeDivideItem, .depth = 2, .caption = "変数で割る",
     .command = "divide", .help = "IN / SECOND where SECOND >= threshold and not 0, else 0",
     .parameters = {Threshold, denominatorFile("割る数の変数のファイルを開いてください。")},
     .compute = overSecond<divide>,
     .variable = joinedWithSecond("／"), .unit = joinedWithSecond("／"),
     .resultName = "割り算",
     .saveMessage = {"割り算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。"}},
    {.item = menu::OpePercentItem, .depth = 2, .caption = "パーセント",
     .command = "percent", .help = "IN / SECOND x 100 where SECOND >= threshold and not 0, else -1",
     .parameters = {Threshold, denominatorFile("分母の変数のファイルを開いてください。")},
     .compute = overSecond<percent>,
     .variable = suffixed("率"), .unit = named("％"),
     .resultName = "比率計算",
     .saveMessage = {"比率計算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。"}},
};

// Each operation's menu command: runOperation on its line of the table.
template <std::size_t Line>
void runLine(Session& session) {
    // A menu entry's command receives the session and nothing else, so the line number is built
    // into the function: each line of the table gets its own instance.
    runOperation(session, OpsTable[Line]);
}

// Expands to one entry per table line in the same order, so entry n of the menu always describes
// line n of OpsTable.
template <std::size_t... Line>
constexpr std::array<MenuEntry, sizeof...(Line)> menuOf(std::index_sequence<Line...>) {
    // Submenus and separators compute nothing and get a null command; only real operations point
    // to their runLine.
    return {MenuEntry{OpsTable[Line].item, OpsTable[Line].depth, OpsTable[Line].caption, "",
                      OpsTable[Line].enabledAtStart, OpsTable[Line].isOperation() ? &runLine<Line> : nullptr}...};
}

// Built at compile time with static storage, so the spans handed out below stay valid for the
// whole run.
constexpr auto OpsMenu = menuOf(std::make_index_sequence<std::size(OpsTable)>());

}  // namespace

std::span<const MenuEntry> opsMenu() { return OpsMenu; }

// Unlike opsMenu(), this gives the full descriptors; callers going through them must test
// isOperation() before using compute.
std::span<const Operation> operations() { return OpsTable; }

const Operation& operationAt(MenuId item) {
    // Submenus have items of their own, so matching the item is not enough: OpeArithmeticItem is
    // found in the table but still ends in the exception. The reference returned points into the
    // static table and does not expire.
    for (const Operation& op : OpsTable)
        if (op.item == item && op.isOperation()) return op;
    throw std::logic_error("the ops menu runs no operation at " + std::string(item.name));
}

}  // namespace tessel2
