// Masks, clipboard copy and paste, file insert.
#include "commands/masks/mask_commands.h"

#include <memory>

#include "commands/files/file_insert_command.h"
#include "commands/masks/clipboard_commands.h"
#include "core/dataset/dataset_files.h"
#include "core/mask/mask_drawing.h"
#include "core/mask/mask_file.h"

namespace tessel2 {

namespace {

// The Data View greys the cells outside the mask in force.
void maskOn(Session& session) {
    // Callers set the mask before calling this, since the cells are redrawn from it.
    MaskMenuStep(session.Menu, true);
    session.Caption += " -masked";
    session.ui.showAllDataCells();
}

}  // namespace

void NewMaskItemClick(Session& session) {
    AppState& s = session.s;
    std::unique_ptr<MaskDrawing> drawing;
    {
        // The block ends the busy cursor before the window opens; drawing is declared outside
        // because the window still needs it.
        BusyCursor busy(session.ui);
        // The picture first: extents that give none leave the mask as it was.
        drawing = std::make_unique<MaskDrawing>(s);
    }
    // Starts false, so maskOn runs only when the window reported a drawn mask.
    bool drawn = false;
    changeDataset(session, "マスクの新規作成", {.mask = true}, [&] {
        // Negative means outside, so every cell starts masked out before the window runs. A cancel
        // fills with 0 instead, which masks out nothing.
        s.MaskData.fill(s.XCount, s.YCount, -1);
        s.DialogCancelled = false;
        drawn = session.ui.runNewMaskWindow(*drawing);
        if (drawn)
            s.MaskActive = true;
        else
            s.MaskData.fill(s.XCount, s.YCount, 0);
    });
    s.DialogCancelled = false;
    if (drawn) maskOn(session);
}

void OpenMaskItemClick(Session& session) {
    AppState& s = session.s;
    // The name chosen last time stays proposed.
    session.OpenDialog.filter = DataFileFilter;
    const auto path = session.ui.runOpenDialog(session.OpenDialog);
    // Returning before fileName is assigned keeps the earlier proposal after a cancel.
    if (!path) return;
    session.OpenDialog.fileName = *path;
    BusyCursor busy(session.ui);
    // The file is read before the change begins, so a read that throws leaves the mask alone.
    const DataFile file = readDataFile(*path);
    bool fits = false;
    // Two outcomes stop here: a change that did not go through returns silently, while a file of
    // other counts gets the message. Only a fitting mask reaches maskOn.
    if (!changeDataset(session, "マスクを開く", {.mask = true}, [&] { fits = applyMaskFile(s, file); })) return;
    if (!fits) return session.ui.showMessage("要素数が一致しません。");
    maskOn(session);
}

void SaveMaskItemClick(Session& session) {
    session.SaveDialog.filter = DataFileFilter;
    session.SaveDialog.defaultExt = "ts2";
    // Unlike opening, saving proposes no earlier name.
    session.SaveDialog.fileName.clear();
    const auto path = session.ui.runSaveDialog(session.SaveDialog);
    if (!path) return;
    BusyCursor busy(session.ui);
    saveMask(*path, session.s);
}

void RemoveMaskItemClick(Session& session) {
    AppState& s = session.s;
    BusyCursor busy(session.ui);
    if (!changeDataset(session, "マスクをはずす", {.mask = true}, [&] {
            s.MaskData.fill(0);
            s.MaskActive = false;
        }))
        return;
    // The caption is rebuilt after MaskActive is cleared, so that it describes the unmasked
    // dataset.
    session.Caption = datasetCaption(s);
    MaskMenuStep(session.Menu, false);
    session.ui.showAllDataCells();
}

}  // namespace tessel2
