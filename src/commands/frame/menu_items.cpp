/*
 * Flattens the menu sections into one list and derives each entry's parent from its depth alone.
 * Later lookups go from name to index, and parents are stored as indices into the same list. The
 * name index keeps views, not copies, so the text of the names must outlive the list.
 */
#include "commands/frame/menu_items.h"

#include <stdexcept>
#include <string>

namespace tessel2 {

MenuList::MenuList(std::initializer_list<std::span<const MenuEntry>> sections) {
    for (std::span<const MenuEntry> section : sections) entries_.insert(entries_.end(), section.begin(), section.end());
    // above[d]: the latest entry of depth d so far.
    std::vector<std::size_t> above;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const MenuEntry& entry = entries_[i];
        const std::string name(entry.name());
        if (entry.depth < 0 || static_cast<std::size_t>(entry.depth) > above.size())
            throw std::logic_error("the menu item " + name + " lies more than one level below the item before it");
        if (!indices_.emplace(entry.name(), i).second) throw std::logic_error("the menu names " + name + " twice");
        // Drops the entries at this depth or deeper, leaving the parent last. For depths 0, 1, 1,
        // 2 the fourth entry finds indices 0 and 2 here and gets parent 2.
        above.resize(static_cast<std::size_t>(entry.depth));
        parents_.push_back(above.empty() ? std::nullopt : std::optional(above.back()));
        above.push_back(i);
    }
}

std::size_t MenuList::indexOf(MenuId id) const {
    const auto found = indices_.find(id.name);
    if (found == indices_.end()) throw std::logic_error("the menu has no item " + std::string(id.name));
    return found->second;
}

std::optional<MenuId> MenuList::parentOf(MenuId id) const {
    const auto parent = parents_[indexOf(id)];
    if (!parent) return std::nullopt;
    return entries_[*parent].id;
}

}  // namespace tessel2
