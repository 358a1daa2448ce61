#include "commands/frame/dataset_history.h"

#include <exception>
#include <utility>

#include "commands/frame/session.h"
#include "commands/masks/masks_menu.h"

namespace tessel2 {

namespace {

// A field edit under way that has changed its field.
bool fieldEditChanges(const Session& session) {
    const auto& edit = session.History.fieldEdit;
    return edit && !sameBits(edit->before, session.s.header());
}

}  // namespace

void startFreshIfDue(Session& session) {
    DatasetHistory& h = session.History;
    if (!h.freshStartDue) return;
    h.freshStartDue = false;
    h.steps.startFresh(session.s);
}

void finishHeaderFieldEdit(Session& session) {
    DatasetHistory& h = session.History;
    if (!h.fieldEdit) return;
    PendingStep step = std::move(h.fieldEdit->step);
    h.fieldEdit.reset();
    // Keystrokes that gave the field its text again make no step; they marked
    // the dataset modified all the same, as every change of a field does.
    h.steps.commit(session.s, std::move(step));
}

void settleHistory(Session& session) {
    startFreshIfDue(session);
    finishHeaderFieldEdit(session);
}

bool changeDataset(Session& session, std::string name, DatasetParts parts, const std::function<void()>& change) {
    settleHistory(session);
    DatasetHistory& h = session.History;
    PendingStep step = h.steps.begin(std::move(name), session.s, std::move(parts));
    if (!h.steps.fits(step) && !session.ui.askYesNo("この操作は元に戻せません。続けますか？")) return false;
    const auto record = [&] {
        h.changing = false;
        h.steps.commit(session.s, std::move(step));
        ++h.revision;
    };
    h.changing = true;
    try {
        change();
    } catch (...) {
        record();
        throw;
    }
    record();
    return true;
}

void editHeaderField(Session& session, int field, std::string name, const std::function<void()>& change) {
    DatasetHistory& h = session.History;
    startFreshIfDue(session);
    if (h.fieldEdit && h.fieldEdit->field != field) finishHeaderFieldEdit(session);
    if (!h.fieldEdit) {
        PendingStep step = h.steps.begin(name, session.s, {.header = true});
        h.fieldEdit.emplace(DatasetHistory::FieldEdit{field, std::move(name), session.s.header(), std::move(step)});
    }
    change();
    ++h.revision;
}

void datasetReplaced(Session& session) {
    DatasetHistory& h = session.History;
    // What a field edit under way changed goes with its dataset.
    h.fieldEdit.reset();
    h.freshStartDue = true;
    ++h.revision;
}

void datasetSaved(Session& session) {
    settleHistory(session);
    session.History.steps.markSaved(session.s);
}

bool canUndoDataset(const Session& session) {
    return fieldEditChanges(session) || (!session.History.freshStartDue && session.History.steps.canUndo());
}

bool canRedoDataset(const Session& session) {
    // A field edit that changed its field drops the steps that could be redone.
    return !fieldEditChanges(session) && !session.History.freshStartDue && session.History.steps.canRedo();
}

std::string undoStepCaption(const Session& session) {
    if (fieldEditChanges(session)) return "元に戻す: " + session.History.fieldEdit->name;
    return canUndoDataset(session) ? session.History.steps.undoCaption() : "元に戻す";
}

std::string redoStepCaption(const Session& session) {
    return canRedoDataset(session) ? session.History.steps.redoCaption() : "やり直し";
}

void HistoryMenuStep(Session& session) {
    MenuState& m = session.Menu;
    const bool undo = canUndoDataset(session), redo = canRedoDataset(session);
    m.set(menu::UndoItem, undo);
    m.set(menu::RedoItem, redo);
    // Without a step, the menu's own text.
    m.setCaption(menu::UndoItem, undo ? undoStepCaption(session) + "(&U)" : "");
    m.setCaption(menu::RedoItem, redo ? redoStepCaption(session) + "(&R)" : "");
}

}  // namespace tessel2
