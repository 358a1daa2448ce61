#pragma once

#include <span>

#include "commands/frame/menu_items.h"

namespace tessel2 {

namespace menu {
inline constexpr MenuId DrawProfileItem{"DrawProfileItem"};
}  // namespace menu

// 描画 > 断面図(&X), after the surfaces.
std::span<const MenuEntry> profileMenu();

}  // namespace tessel2
