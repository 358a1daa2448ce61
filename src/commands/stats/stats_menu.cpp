/*
 * Holds the histogram and scattergram items with their click commands in a constant table that
 * statsMenu hands out as a span.
 */
#include "commands/stats/stats_menu.h"

#include "commands/stats/statistics_commands.h"

namespace tessel2 {

namespace {

constexpr MenuEntry StatsMenu[] = {
    {menu::HistogramItem, 1, "ﾋｽﾄｸﾞﾗﾑ(&H)", "", true, HistogramItemClick},
    {menu::ScattergramItem, 1, "散布図(&S)", "", true, ScattergramItemClick},
};

}  // namespace

std::span<const MenuEntry> statsMenu() { return StatsMenu; }

}  // namespace tessel2
