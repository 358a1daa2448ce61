/*
 * Two fixed tables describe the relief and surface branches of the menu as rows of id, depth,
 * caption and, where a click runs something, its handler. A row belongs under the nearest earlier
 * row of smaller depth, so the order of the rows is the shape of the menu. The two accessors hand
 * the tables out as spans, without copying.
 */
#include "commands/views3d/views3d_menu.h"

#include "commands/views3d/drape_commands.h"
#include "commands/views3d/views3d_commands.h"

namespace tessel2 {

namespace {

// Apart from the closing separator, the rows without a handler are those that open a submenu: the
// one at depth 1 and the two drape parents at depth 2. The & letters differ within one submenu,
// though S and N return under both parents.
constexpr MenuEntry ReliefMenu[] = {
    {menu::DrawReliefItem, 1, "レリーフ(&R)", "", true},
    {menu::DrawReliefNormalItem, 2, "通常(&N)", "", true, DrawReliefNormalItemClick},
    {menu::DrawReliefDrapeImageItem, 2, "画像をドレープ(&I)", "", true, DrawReliefDrapeImageItemClick},
    {menu::DrawReliefDrapeParentItem, 2, "変数をドレープ(&D)", "", true},
    {menu::DrawReliefDrapeItem, 3, "スペクトルカラー(&S)", "", true, DrawReliefDrapeItemClick},
    {menu::DrawReliefDrapeSHItem, 3, "スペクトルカラー（円環）", "", true, DrawReliefDrapeSHItemClick},
    {menu::DrawReliefDrapeNewAgeItem, 3, "ニューエイジ(&N)", "", true, DrawReliefDrapeNewAgeItemClick},
    {menu::DrawReliefDrapeClassParentItem, 2, "変数をドレープ（階級区分）(&G)", "", true},
    {menu::DrawReliefDrapeClassSpeItem, 3, "スペクトルカラー(&S)", "", true, DrawReliefDrapeClassSpeItemClick},
    {menu::DrawReliefDrapeClassNewAgeItem, 3, "ニューエイジ(&N)", "", true, DrawReliefDrapeClassNewAgeItemClick},
    {menu::DrawReliefCatDrapeItem, 2, "カテゴリー変数をドレープ(&C)", "", true, DrawReliefCatDrapeItemClick},
    menuSeparator("N2", 1),
};

// Same layout as ReliefMenu with the surface's own handlers, but without a closing separator.
constexpr MenuEntry SurfaceMenu[] = {
    {menu::DrawSurface0Item, 1, "サーフェス(&S)", "", true},
    {menu::DrawSurface2Item, 2, "通常(&N)", "", true, DrawSurface2ItemClick},
    {menu::DrawSurfaceDrapeImageItem, 2, "画像をドレープ(&I)", "", true, DrawSurfaceDrapeImageItemClick},
    {menu::DrawSurfaceDrapeParentItem, 2, "変数をドレープ(&D)", "", true},
    {menu::DrawSurfaceDrapeItem, 3, "スペクトルカラー(&S)", "", true, DrawSurfaceDrapeItemClick},
    {menu::DrawSurfaceDrapeSHItem, 3, "スペクトルカラー（円環）", "", true, DrawSurfaceDrapeSHItemClick},
    {menu::DrawSurfaceDrapeNewAgeItem, 3, "ニューエイジ(&N)", "", true, DrawSurfaceDrapeNewAgeItemClick},
    {menu::DrawSurfaceDrapeClassParentItem, 2, "変数をドレープ（階級区分）(&G)", "", true},
    {menu::DrawSurfaceDrapeClassSpeItem, 3, "スペクトルカラー(&S)", "", true, DrawSurfaceDrapeClassSpeItemClick},
    {menu::DrawSurfaceDrapeClassNewAgeItem, 3, "ニューエイジ(&N)", "", true, DrawSurfaceDrapeClassNewAgeItemClick},
    {menu::DrawSurfaceCatDrapeItem, 2, "カテゴリー変数をドレープ(&C)", "", true, DrawSurfaceCatDrapeItemClick},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run.
std::span<const MenuEntry> reliefMenu() { return ReliefMenu; }

std::span<const MenuEntry> surfaceMenu() { return SurfaceMenu; }

}  // namespace tessel2
