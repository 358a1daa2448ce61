/*
 * Pastes a second file's values into the open dataset, starting at the selected cell.
 * LoadInsertFile leaves them in WorkData, and changeDataset then runs the copy.
 */
#include "commands/files/file_insert_command.h"

#include <algorithm>

#include "commands/files/file_commands.h"

namespace tessel2 {

void FileInsertItemClick(Session& session) {
    AppState& s = session.s;
    if (!s.DataViewOpen) return;
    session.ui.showMessage("貼り込むファイルを開いてください。");
    s.DialogCancelled = false;
    if (!LoadInsertFile(session)) {
        // LoadInsertFile sets this flag on a cancel; it is cleared so that it does not outlast the
        // command.
        s.DialogCancelled = false;
        return;
    }
    BusyCursor busy(session.ui);
    const CellBlock at = session.ui.dataGridSelection();
    // The file's cells that land inside the dataset; its header is not used.
    const int columns = std::min(s.XCount2, s.XCount - at.left + 1);
    // With YCount 100, top 98 and a file of 10 rows, only 3 rows land, 98 to 100.
    const int rows = std::min(s.YCount2, s.YCount - at.top + 1);
    const CellBlock landed{at.left, at.top, at.left + columns - 1, at.top + rows - 1};
    if (!changeDataset(session, "ファイル貼り込み", {.cells = {landed}}, [&] {
            for (int y = 1; y <= rows; ++y)
                for (int x = 1; x <= columns; ++x) s.Data[at.left + x - 1][at.top + y - 1] = s.WorkData[x][y];
        }))
        return;
    session.ui.showAllDataCells();
    InsertMenuStep(session.Menu);
    s.Modified = true;
}

}  // namespace tessel2
