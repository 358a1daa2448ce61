#pragma once

#include <span>

#include "commands/frame/menu_items.h"

namespace tessel2 {

namespace menu {
inline constexpr MenuId DrawOverlayItem{"DrawOverlayItem"};
inline constexpr MenuId DrawOverlayListItem{"DrawOverlayListItem"};
inline constexpr MenuId DrawMapLayoutItem{"DrawMapLayoutItem"};
}  // namespace menu

// 描画's vector layers and map layout, after the contours: 重ね合わせ(&L)…,
// 重ね合わせの一覧 and 地図の体裁….
std::span<const MenuEntry> overlaysMenu();

}  // namespace tessel2
