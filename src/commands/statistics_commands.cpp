// Histogram and scattergram.
#include "commands/command_table.h"

namespace tessel2 {

void addStatisticsCommands(CommandTable&) {}

}  // namespace tessel2
