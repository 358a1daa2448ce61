#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessel2 {

struct Session;

// A menu item, named as its action and submenu are named in the window
// ("FileOpenItem"). The family that owns an item declares its name in
// namespace menu beside its table (commands/ops/ops_menu.h: menu::OpeSmoothItem).
struct MenuId {
    std::string_view name;
    constexpr bool operator==(const MenuId&) const = default;
};

// A menu command: runs on the session, takes no other input.
using Command = void (*)(Session&);

struct MenuEntry {
    MenuId id;
    int depth;                  // 0 for the menu bar's menus, 1 for their items, ...
    std::string_view caption;   // "-" for a separator; "&" marks the mnemonic
    std::string_view shortcut;  // e.g. "Ctrl+C", several separated by "; ", or empty
    bool enabledAtStart;
    Command command = nullptr;  // none for submenus and separators

    std::string_view name() const { return id.name; }
    bool isSeparator() const { return caption == "-"; }
};

// A separator among the items of `depth`; the name is its action's.
constexpr MenuEntry menuSeparator(std::string_view name, int depth) { return {{name}, depth, "-", "", true}; }

// A whole menu: sections of entries laid one after the other. An entry's
// parent is the nearest earlier entry one level up.
class MenuList {
public:
    // Throws std::logic_error naming the entry when two entries share a name,
    // or when one lies more than one level below the entry before it (the
    // first lies at the menu bar).
    MenuList(std::initializer_list<std::span<const MenuEntry>> sections);

    std::span<const MenuEntry> entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

    // The place of an item in the menu; std::logic_error for a name the menu lacks.
    std::size_t indexOf(MenuId id) const;
    const MenuEntry& entry(MenuId id) const { return entries_[indexOf(id)]; }
    // The submenu that holds the entry at `index`; none for the menu bar's menus.
    std::optional<std::size_t> parentIndex(std::size_t index) const { return parents_[index]; }
    std::optional<MenuId> parentOf(MenuId id) const;

private:
    std::vector<MenuEntry> entries_;
    std::vector<std::optional<std::size_t>> parents_;
    std::unordered_map<std::string_view, std::size_t> indices_;
};

}  // namespace tessel2
