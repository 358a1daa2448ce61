// The shaded relief and the perspective surface.
#include "cli/cli_support.h"

namespace tessel2::cli {

void addViews3dCommands(CLI::App&) {}

}  // namespace tessel2::cli
