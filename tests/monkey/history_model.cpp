#include "monkey/history_model.h"

#include <algorithm>

#include "monkey/model.h"

namespace tessel2::monkey {

void HistoryModel::fresh(const DatasetState& state, bool modified) {
    origin_ = state;
    originModified_ = modified;
    savedSinceFresh_ = false;
    recorded_ = 0;
    canUndo_ = canRedo_ = false;
}

void HistoryModel::recorded(int steps) {
    recorded_ += steps;
    canUndo_ = true;
    canRedo_ = false;
}

void HistoryModel::take(bool canUndo, bool canRedo, int steps) {
    recorded_ += steps;
    canUndo_ = canUndo;
    canRedo_ = canRedo;
}

std::optional<DatasetState> HistoryModel::origin() const {
    if (recorded_ > MostSteps) return std::nullopt;
    return origin_;
}

std::optional<bool> HistoryModel::originModified() const {
    // A save moves the state saved: the one at the origin may or may not be it.
    if (recorded_ > MostSteps || savedSinceFresh_) return std::nullopt;
    return originModified_;
}

}  // namespace tessel2::monkey

// --- the model's part: the history along each step ---

namespace tessel2::monkey {

namespace {

DatasetState stateOf(const Observation& o) { return {o.content, o.mask}; }

// The steps a step may have recorded: each value the Edit Value dialog
// stored, else one; and one more for the edit of a header field it ended.
int stepsRecorded(const StepRecord& record) {
    int stored = 0;
    for (const DialogEvent& e : record.dialogs) stored += e.className == "TfrmEditDialog" && e.accepted;
    return std::max(stored, 1) + 1;
}

}  // namespace

void Model::followHistory(const StepRecord& record, bool created, bool has, const QString& action,
                          std::vector<Failure>& failures) {
    auto fail = [&](const std::string& id, const std::string& message) { failures.push_back({id, message}); };
    const Observation& a = record.after;
    const DatasetState before = stateOf(record.before), after = stateOf(a);
    if (!has) return history_.fresh({}, false);
    if (created) return history_.fresh(after, a.modified);

    if (action == "UndoItem" || action == "RedoItem") {
        if (after == before) fail("undo-nothing", action.toStdString() + " changed nothing of the dataset");
        return history_.take(a.canUndo, a.canRedo, 1);
    }
    if (record.step.kind == "history" && record.undoneAll) {
        const Observation& undone = *record.undoneAll;
        if (undone.canUndo)
            fail("undo-all", "元に戻す was still there after " + std::to_string(record.undone) + " steps");
        if (const auto origin = history_.origin(); origin && stateOf(undone) != *origin)
            fail("undo-all", "undoing every step (" + std::to_string(record.undone) +
                                 ") did not give back the dataset as it was when it opened");
        if (const auto modified = history_.originModified(); modified && undone.modified != *modified)
            fail("undo-all", std::string("undone to the dataset as it opened, Modified is ") +
                                 (undone.modified ? "true" : "false"));
        if (record.redone != record.undone || after != before || (a.modified && !record.before.modified) ||
            a.canRedo != record.before.canRedo)
            fail("redo-all", "redoing every step (" + std::to_string(record.redone) + " of " +
                                 std::to_string(record.undone) + ") did not give back the latest dataset");
        return history_.take(a.canUndo, a.canRedo, 1);
    }
    // Typing in a header field: its edit may be under way, a step only once it changed the field.
    if (record.step.kind == "field" || record.step.kind == "key")
        return history_.take(a.canUndo, a.canRedo, stepsRecorded(record));
    if (after != before) history_.recorded(stepsRecorded(record));
}

}  // namespace tessel2::monkey
