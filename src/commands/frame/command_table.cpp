#include "commands/frame/command_table.h"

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
    addOpenFileCommands(*this);
}

}  // namespace tessel2
