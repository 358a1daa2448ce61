/*
 * Joins the menu bar's own entries and the families' item tables into the one MenuList that menu
 * state and lookups share. The order of the sections carries the structure: an item belongs to the
 * nearest earlier entry one level up, so each bar entry must stand directly before its families'
 * sections.
 */
#include "commands/frame/main_menu.h"

#include "commands/contours/contours_menu.h"
#include "commands/files/files_menu.h"
#include "commands/frame/help_menu.h"
#include "commands/imports/imports_menu.h"
#include "commands/maps/plane_maps_menu.h"
#include "commands/masks/masks_menu.h"
#include "commands/ops/ops_menu.h"
#include "commands/overlays/overlays_menu.h"
#include "commands/profile/profile_menu.h"
#include "commands/stats/stats_menu.h"
#include "commands/terrain/terrain_menu.h"
#include "commands/views3d/views3d_menu.h"

namespace tessel2 {

namespace {

// File and Help start enabled because they work without a dataset; the other four wait for one.
constexpr MenuEntry FileMenu[] = {{menu::FileItem, 0, "ﾌｧｲﾙ(&F)", "", true}};
constexpr MenuEntry EditMenu[] = {{menu::EditItem, 0, "編集(&E)", "", false}};
constexpr MenuEntry DrawMenu[] = {{menu::DrawItem, 0, "描画(&D)", "", false}};
constexpr MenuEntry OpeMenu[] = {{menu::OpeItem, 0, "演算(&O)", "", false}};
constexpr MenuEntry StatMenu[] = {{menu::StatItem, 0, "統計(&S)", "", false}};
constexpr MenuEntry HelpMenu[] = {{menu::HelpItem, 0, "ﾍﾙﾌﾟ(&H)", "", true}};

}  // namespace

// Each menu of the bar, then its families' sections in the order the menu shows them.
const MenuList& mainMenu() {
    // Built once, on the first call. The file items come in a head and a tail so that the import
    // and mask sections fall between them.
    static const MenuList list{
        FileMenu, filesMenuHead(), importsMenu(), masksMenu(), filesMenuTail(),
        EditMenu, editMenu(),
        DrawMenu, planeMapsMenu(), reliefMenu(), surfaceMenu(), contoursMenu(), overlaysMenu(), terrainMenu(), profileMenu(),
        OpeMenu,  opsMenu(),
        StatMenu, statsMenu(),
        HelpMenu, helpMenu(),
    };
    return list;
}

}  // namespace tessel2
