#pragma once

#include "commands/frame/session.h"
#include "core/render/range_scan.h"

namespace tessel2 {

// The colour questions the plane maps and the drapes share: the range scan
// behind them, the Range dialog and the class division.

// Scans a grid into the given bounds; they keep their values when no cell passes.
void scanInto(const AppState& s, const Grid& grid, ScanTests tests, float& lowest, float& highest);

// The Range dialog's texts; a null text keeps the dialog's default.
RangeDialogRequest rangeTexts(const char* prompt, const char* lowerLabel, const char* upperLabel);

// ChooseRange: the Range dialog showing lowest and highest; on OK the bounds
// go to RangeMin and RangeMax. False when the user cancelled (the command
// then ends, DialogCancelled cleared).
bool ChooseRange(Session& session, RangeDialogRequest request, float lowest, float highest);

// The class division: the Dividing Values dialog showing "lowest ～ highest";
// on OK the boxes go to DividerValues. False when the user cancelled.
bool chooseClassDivision(Session& session, float lowest, float highest);

}  // namespace tessel2
