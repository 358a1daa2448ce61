#pragma once

#include "commands/frame/session.h"
#include "commands/ops/operation.h"

namespace tessel2 {

// The 演算(&O) menu's command, the Click handler of every operation's item
// (OpeSmoothItemClick, OpeAddVarItemClick, ...): refuses a dataset the
// operation cannot take, asks its parameters in order (a cancelled dialog
// ends the command), computes the result into WorkData and the result's
// names under the hourglass, announces the save with its message and writes
// a new data file (SaveResultFile or SaveResizedResultFile). The dataset
// stays as it was, apart from what an operation sets first (arbitrary
// resampling: HeaderFlag). An operation that asks for a point on the Plane
// View only arms the pick here (and only while that view is active).
void runOperation(Session& session, const Operation& op);

// The click in pick mode: distances in km from (xKm, yKm) (origin at the top
// left corner of cell [1][1], y downwards), the save message, then the
// result file; the cursor is not changed. Ends the pick mode, also when the
// user cancels the save.
void SaveDistanceFromPoint(Session& session, float xKm, float yKm);

// The information message before a result's save dialog: the text and, when
// it says so, the request not to save over the current file, which it names.
void announceResultSave(Session& session, const SaveMessage& message);

}  // namespace tessel2
