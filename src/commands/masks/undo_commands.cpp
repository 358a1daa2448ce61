#include "commands/masks/undo_commands.h"

#include "core/dataset/packed_cells.h"

namespace tessel2 {

namespace {

// The window follows the parts of the dataset that came back: the Data View
// shows them, the caption and the mask's menu items follow the mask.
void showParts(Session& session, const DatasetParts& parts) {
    ++session.History.revision;
    if (parts.cells.size() == 1 && cellCount(parts.cells.front()) == 1)
        session.ui.showDataCell(parts.cells.front().left, parts.cells.front().top);
    else if (!parts.cells.empty())
        session.ui.showAllDataCells();
    if (parts.header) session.ui.showDataViewHeader();
    if (parts.mask) {
        MaskMenuStep(session.Menu, session.s.MaskActive);
        session.Caption = datasetCaption(session.s);
    }
}

}  // namespace

void UndoItemClick(Session& session) {
    settleHistory(session);
    showParts(session, session.History.steps.undo(session.s));
}

void RedoItemClick(Session& session) {
    settleHistory(session);
    showParts(session, session.History.steps.redo(session.s));
}

}  // namespace tessel2
