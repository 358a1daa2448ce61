/*
 * Copies the commands out of the main menu's entries in order, so that indexOf gives a command's
 * place.
 */
#include "commands/frame/command_table.h"

#include "commands/frame/main_menu.h"

namespace tessel2 {

CommandTable::CommandTable() {
    for (const MenuEntry& entry : mainMenu().entries()) commands_.push_back(entry.command);
}

Command CommandTable::operator[](MenuId id) const { return commands_[mainMenu().indexOf(id)]; }

}  // namespace tessel2
