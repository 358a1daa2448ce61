/*
 * Lists the vector layer and map layout commands in a fixed table that ties each item and caption
 * to its handler, handed out as a span.
 */
#include "commands/overlays/overlays_menu.h"

#include "commands/overlays/overlay_commands.h"

namespace tessel2 {

namespace {

constexpr MenuEntry OverlaysMenu[] = {
    {menu::DrawOverlayItem, 1, "重ね合わせ(&L)…", "", true, DrawOverlayItemClick},
    {menu::DrawOverlayListItem, 1, "重ね合わせの一覧", "", true, DrawOverlayListItemClick},
    {menu::DrawMapLayoutItem, 1, "地図の体裁…", "", true, DrawMapLayoutItemClick},
};

}  // namespace

std::span<const MenuEntry> overlaysMenu() { return OverlaysMenu; }

}  // namespace tessel2
