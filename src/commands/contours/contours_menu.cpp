/*
 * Supplies the contour family's menu rows as a constant table: a separator, then one item bound to
 * DrawContourItemClick.
 */
#include "commands/contours/contours_menu.h"

#include "commands/contours/contour_commands.h"

namespace tessel2 {

namespace {

constexpr MenuEntry ContoursMenu[] = {
    menuSeparator("N11", 1),
    {menu::DrawContourItem, 1, "等高線(&C)…", "", false, DrawContourItemClick},
};

}  // namespace

std::span<const MenuEntry> contoursMenu() { return ContoursMenu; }

}  // namespace tessel2
