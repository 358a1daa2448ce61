/*
 * Fills the menu's handler table family by family; set overwrites, so a later family wins if two
 * name the same item.
 */
#include "commands/command_table.h"

namespace tessel2 {

CommandTable::CommandTable() {
    addFileCommands(*this);
    addOpsCommands(*this);
    addFrameCommands(*this);
    addPlaneMapCommands(*this);
    addSavePictureCommand(*this);
    addImportCommands(*this);
    addViews3dCommands(*this);
    addStatisticsCommands(*this);
    addMaskCommands(*this);
    addGisCommands(*this);
    addSurveyCommands(*this);
}

}  // namespace tessel2
