// Masks, clipboard copy and paste, file insert.
#include "commands/command_table.h"

namespace tessel2 {

void addMaskCommands(CommandTable&) {}

}  // namespace tessel2
