#pragma once

// What the walk knows of the 演算 commands, taken from their descriptors
// (the ops menu's table), so that an operation added there is followed
// without a word here.

#include <QString>
#include <vector>

#include "monkey/model.h"

namespace tessel2::monkey {

// An operation's item that asks for a point on the Plane View: enabled only
// while that view is the active window.
bool followsPlaneView(const QString& item);

// After a step that ran an operation from the menu and saved its result
// without an error: the file is a data file, of the dataset's counts unless
// the operation resizes, and it heads the recent files.
void checkOperation(const StepRecord& record, std::vector<Failure>& failures);

}  // namespace tessel2::monkey
