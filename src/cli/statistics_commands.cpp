// The histogram and the scattergram.
#include "cli/cli_support.h"

namespace tessel2::cli {

void addStatisticsCommands(CLI::App&) {}

}  // namespace tessel2::cli
