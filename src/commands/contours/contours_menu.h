#pragma once

#include <span>

#include "commands/frame/menu_items.h"

namespace tessel2 {

// The names of the family's items, for the code that refers to them; the
// items themselves, in order, are its table (the .cpp beside this header).
// Its file item, 等高線書き出し, stands in the File menu's table.
namespace menu {
inline constexpr MenuId DrawContourItem{"DrawContourItem"};
}  // namespace menu

// 描画(&D) > 等高線(&C)…, after the views it draws over.
std::span<const MenuEntry> contoursMenu();

}  // namespace tessel2
