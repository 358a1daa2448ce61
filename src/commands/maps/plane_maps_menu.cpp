/*
 * Holds the plane map submenu as a constant table that ties each menu item to its command, and
 * hands it out as a span.
 */
#include "commands/maps/plane_maps_menu.h"

#include "commands/maps/plane_map_commands.h"

namespace tessel2 {

namespace {

// The number after the id is the depth: 1 for the submenu itself, 2 for its groups, 3 for the
// items within a group. Entries without a function only open a submenu; the category item is a
// command directly at depth 2.
constexpr MenuEntry PlaneMapsMenu[] = {
    {menu::DrawPlaneMap0Item, 1, "平面分布図(&P)", "", true},
    {menu::DrawPlaneMapItem, 2, "通常(&N)", "", true},
    {menu::DrawPlaneMapGrayItem, 3, "グレイスケール", "", true, DrawPlaneMapGrayItemClick},
    {menu::DrawPlaneMapSColorItem, 3, "スペクトルカラー", "", true, DrawPlaneMapSColorItemClick},
    {menu::DrawPlaneMapSHColorItem, 3, "スペクトルカラー（円環）", "", true, DrawPlaneMapSHColorItemClick},
    {menu::DrawPlaneMapColorItem, 3, "ニューエイジ", "", true, DrawPlaneMapColorItemClick},
    {menu::DrawPlaneMapClassItem, 2, "階級区分(&D)", "", true},
    {menu::DrawPlaneMapClassSpeItem, 3, "スペクトルカラー(&S)", "", true, DrawPlaneMapClassSpeItemClick},
    {menu::DrawPlaneMapClassNewAgeItem, 3, "ニューエイジ(&N)", "", true, DrawPlaneMapClassNewAgeItemClick},
    {menu::DrawPlaneMapCatItem, 2, "カテゴリー(&C)", "", true, DrawPlaneMapCatItemClick},
    {menu::PlaneMapDualItem, 2, "２変数(&D)", "", true},
    {menu::PlaneMapDualRGItem, 3, "緑－赤(&G)", "", true, PlaneMapDualRGItemClick},
    {menu::PlaneMapDualSItem, 3, "明度－色相(&L)", "", true, PlaneMapDualSItemClick},
    menuSeparator("N8", 1),
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const MenuEntry> planeMapsMenu() { return PlaneMapsMenu; }

}  // namespace tessel2
