#pragma once

#include <vector>

#include "commands/frame/menu_items.h"

namespace tessel2 {

// The command of every item of the program's menu (mainMenu), as the
// families' tables give them: none for submenus and separators. The window
// connects each action to it and runs it through runCommand.
class CommandTable {
public:
    CommandTable();

    Command operator[](MenuId id) const;

private:
    std::vector<Command> commands_;  // by the items' places in the menu
};

}  // namespace tessel2
