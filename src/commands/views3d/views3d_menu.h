#pragma once

#include <span>

#include "commands/frame/menu_items.h"

namespace tessel2 {

// The names of the family's items, for the code that refers to them; the
// items themselves, in order, are its table (the .cpp beside this header).
namespace menu {
inline constexpr MenuId DrawReliefItem{"DrawReliefItem"};
inline constexpr MenuId DrawReliefNormalItem{"DrawReliefNormalItem"};
inline constexpr MenuId DrawReliefDrapeImageItem{"DrawReliefDrapeImageItem"};
inline constexpr MenuId DrawReliefDrapeParentItem{"DrawReliefDrapeParentItem"};
inline constexpr MenuId DrawReliefDrapeItem{"DrawReliefDrapeItem"};
inline constexpr MenuId DrawReliefDrapeSHItem{"DrawReliefDrapeSHItem"};
inline constexpr MenuId DrawReliefDrapeNewAgeItem{"DrawReliefDrapeNewAgeItem"};
inline constexpr MenuId DrawReliefDrapeClassParentItem{"DrawReliefDrapeClassParentItem"};
inline constexpr MenuId DrawReliefDrapeClassSpeItem{"DrawReliefDrapeClassSpeItem"};
inline constexpr MenuId DrawReliefDrapeClassNewAgeItem{"DrawReliefDrapeClassNewAgeItem"};
inline constexpr MenuId DrawReliefCatDrapeItem{"DrawReliefCatDrapeItem"};
inline constexpr MenuId DrawSurface0Item{"DrawSurface0Item"};
inline constexpr MenuId DrawSurface2Item{"DrawSurface2Item"};
inline constexpr MenuId DrawSurfaceDrapeImageItem{"DrawSurfaceDrapeImageItem"};
inline constexpr MenuId DrawSurfaceDrapeParentItem{"DrawSurfaceDrapeParentItem"};
inline constexpr MenuId DrawSurfaceDrapeItem{"DrawSurfaceDrapeItem"};
inline constexpr MenuId DrawSurfaceDrapeSHItem{"DrawSurfaceDrapeSHItem"};
inline constexpr MenuId DrawSurfaceDrapeNewAgeItem{"DrawSurfaceDrapeNewAgeItem"};
inline constexpr MenuId DrawSurfaceDrapeClassParentItem{"DrawSurfaceDrapeClassParentItem"};
inline constexpr MenuId DrawSurfaceDrapeClassSpeItem{"DrawSurfaceDrapeClassSpeItem"};
inline constexpr MenuId DrawSurfaceDrapeClassNewAgeItem{"DrawSurfaceDrapeClassNewAgeItem"};
inline constexpr MenuId DrawSurfaceCatDrapeItem{"DrawSurfaceCatDrapeItem"};
}  // namespace menu

// 描画(&D) > レリーフ(&R) and its items, in menu order, with their commands.
std::span<const MenuEntry> reliefMenu();
// 描画(&D) > サーフェス(&S) and its items, in menu order, with their commands.
std::span<const MenuEntry> surfaceMenu();

}  // namespace tessel2
