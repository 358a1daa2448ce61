/*
 * Holds the cross-section item and the separator before it in a constant table, whose span stays
 * valid throughout the run.
 */
#include "commands/profile/profile_menu.h"

#include "commands/profile/profile_commands.h"

namespace tessel2 {

namespace {

constexpr MenuEntry ProfileMenu[] = {
    menuSeparator("DrawProfileSeparator", 1),
    {menu::DrawProfileItem, 1, "断面図(&X)", "", false, DrawProfileItemClick},
};

}  // namespace

std::span<const MenuEntry> profileMenu() { return ProfileMenu; }

}  // namespace tessel2
