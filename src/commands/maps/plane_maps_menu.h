#pragma once

#include <span>

#include "commands/frame/menu_items.h"

namespace tessel2 {

// The names of the family's items, for the code that refers to them; the
// items themselves, in order, are its table (the .cpp beside this header).
namespace menu {
inline constexpr MenuId DrawPlaneMap0Item{"DrawPlaneMap0Item"};
inline constexpr MenuId DrawPlaneMapItem{"DrawPlaneMapItem"};
inline constexpr MenuId DrawPlaneMapGrayItem{"DrawPlaneMapGrayItem"};
inline constexpr MenuId DrawPlaneMapSColorItem{"DrawPlaneMapSColorItem"};
inline constexpr MenuId DrawPlaneMapSHColorItem{"DrawPlaneMapSHColorItem"};
inline constexpr MenuId DrawPlaneMapColorItem{"DrawPlaneMapColorItem"};
inline constexpr MenuId DrawPlaneMapClassItem{"DrawPlaneMapClassItem"};
inline constexpr MenuId DrawPlaneMapClassSpeItem{"DrawPlaneMapClassSpeItem"};
inline constexpr MenuId DrawPlaneMapClassNewAgeItem{"DrawPlaneMapClassNewAgeItem"};
inline constexpr MenuId DrawPlaneMapCatItem{"DrawPlaneMapCatItem"};
inline constexpr MenuId PlaneMapDualItem{"PlaneMapDualItem"};
inline constexpr MenuId PlaneMapDualRGItem{"PlaneMapDualRGItem"};
inline constexpr MenuId PlaneMapDualSItem{"PlaneMapDualSItem"};
}  // namespace menu

// 描画(&D) > 平面分布図(&P) and its items, in menu order, with their commands.
std::span<const MenuEntry> planeMapsMenu();

}  // namespace tessel2
