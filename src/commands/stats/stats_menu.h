#pragma once

#include <span>

#include "commands/frame/menu_items.h"

namespace tessel2 {

// The names of the family's items, for the code that refers to them; the
// items themselves, in order, are its table (the .cpp beside this header).
namespace menu {
inline constexpr MenuId HistogramItem{"HistogramItem"};
inline constexpr MenuId ScattergramItem{"ScattergramItem"};
}  // namespace menu

// 統計(&S)'s items, in menu order, with their commands.
std::span<const MenuEntry> statsMenu();

}  // namespace tessel2
