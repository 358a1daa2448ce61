// Shaded relief, perspective surface and their drapes.
#include "commands/command_table.h"

namespace tessel2 {

void addViews3dCommands(CommandTable&) {}

}  // namespace tessel2
