#include "commands/command_table.h"

namespace tessel2 {

CommandTable::CommandTable() {
    addFileCommands(*this);
    addOpsCommands(*this);
    addFrameCommands(*this);
}

}  // namespace tessel2
