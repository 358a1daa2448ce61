#include "commands/command_table.h"

namespace tessel2 {

CommandTable::CommandTable() {
    addFileCommands(*this);
    addOpsCommands(*this);
}

}  // namespace tessel2
