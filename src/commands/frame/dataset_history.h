#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/history/history.h"

namespace tessel2 {

struct Session;

// The undo history of the session's dataset, with what it is about to take.
// Every command that changes the dataset records its change here as a step
// (changeDataset); 編集 > 元に戻す and やり直し take the steps back and forth.
struct DatasetHistory {
    History steps;

    // A header field being edited: its keystrokes make one step, recorded
    // when the edit ends (the field is left, or another step comes).
    struct FieldEdit {
        int field;  // as DataViewFocus numbers the fields
        std::string name;
        Header before;
        PendingStep step;
    };
    std::optional<FieldEdit> fieldEdit;

    // A dataset took the place of the one before (or none is left): the
    // history starts afresh once the command has set Modified.
    bool freshStartDue = false;

    // Goes up with every change of the dataset (steps, undo, redo,
    // keystrokes in a header field, a dataset replaced): what the recovery
    // file follows.
    std::uint64_t revision = 0;
    // A change runs (changeDataset), perhaps waiting on a dialog: the dataset
    // is between two states and is not written for recovery.
    bool changing = false;
};

// Runs `change` as one step of the history named `name`, which changes no
// more of the dataset than `parts`. A step that is larger than the history
// can hold is done without undo after the question "この操作は元に戻せません。
// 続けますか？"; false, and nothing run, when the user declines. A change
// that fails on the way is recorded as far as it went, so that it can be
// undone, and its error goes on. Modified follows the history.
bool changeDataset(Session& session, std::string name, DatasetParts parts, const std::function<void()>& change);

// A keystroke (or a paste) in header field `field`: the change joins the edit
// of that field under way, or begins one.
void editHeaderField(Session& session, int field, std::string name, const std::function<void()>& change);
// The edit of a header field ends: it becomes a step.
void finishHeaderFieldEdit(Session& session);

// OpenDataView and the closing of a dataset: the history starts afresh once
// the command is over (startFreshIfDue), with the state it left as saved
// unless Modified.
void datasetReplaced(Session& session);
void startFreshIfDue(Session& session);
// The dataset was saved as it is now.
void datasetSaved(Session& session);
// Brings the history up to date: a fresh start that is due, a field edit under way.
void settleHistory(Session& session);

// Whether 元に戻す and やり直し have a step to take (a field edit under way
// that changed its field counts), and their menu texts ("元に戻す: 貼り付け").
bool canUndoDataset(const Session& session);
bool canRedoDataset(const Session& session);
std::string undoStepCaption(const Session& session);
std::string redoStepCaption(const Session& session);
// The menu after every command: 元に戻す and やり直し enabled when they have
// a step to take, their captions naming it. A field edit under way stays
// open: its keystrokes are not steps of their own.
void HistoryMenuStep(Session& session);

}  // namespace tessel2
