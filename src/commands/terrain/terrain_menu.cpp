/*
 * Holds the viewshed and panorama items, after a separator, in a constant table that terrainMenu
 * hands out as a span.
 */
#include "commands/terrain/terrain_menu.h"

#include "commands/terrain/terrain_commands.h"

namespace tessel2 {

namespace {

constexpr MenuEntry TerrainMenu[] = {
    menuSeparator("NTerrainViews", 1),
    {menu::DrawViewshedItem, 1, "可視域(&V)…", "", true, DrawViewshedItemClick},
    {menu::DrawPanoramaItem, 1, "展望図(&A)…", "", true, DrawPanoramaItemClick},
};

}  // namespace

std::span<const MenuEntry> terrainMenu() { return TerrainMenu; }

}  // namespace tessel2
