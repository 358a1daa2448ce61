#include "commands/command_table.h"

namespace tessel2 {

CommandTable::CommandTable() {
    addFileCommands(*this);
}

}  // namespace tessel2
