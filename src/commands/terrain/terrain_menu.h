#pragma once

#include <span>

#include "commands/frame/menu_items.h"

namespace tessel2 {

namespace menu {
inline constexpr MenuId DrawViewshedItem{"DrawViewshedItem"};
inline constexpr MenuId DrawPanoramaItem{"DrawPanoramaItem"};
}  // namespace menu

// 描画(&D) > 可視域(&V)… and 展望図(&A)…, after the surfaces, with their commands.
std::span<const MenuEntry> terrainMenu();

}  // namespace tessel2
