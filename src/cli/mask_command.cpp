// Masks drawn as polygons.
#include "cli/cli_support.h"

namespace tessel2::cli {

void addMaskCommand(CLI::App&) {}

}  // namespace tessel2::cli
