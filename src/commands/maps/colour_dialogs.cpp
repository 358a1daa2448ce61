/*
 * Prepares the range and class dialogs and stores their answers in the session's AppState. Limits
 * found by scanInto can be passed on to either dialog, which shows them as formatted text.
 */
#include "commands/maps/colour_dialogs.h"

#include "core/dataset/format_value.h"

namespace tessel2 {

// Without a scan result both limits keep the caller's values, so set them beforehand.
void scanInto(const AppState& s, const Grid& grid, ScanTests tests, float& lowest, float& highest) {
    if (const auto r = scanRange(s, grid, tests)) {
        lowest = r->lowest;
        highest = r->highest;
    }
}

// A null text leaves the request's default in place.
RangeDialogRequest rangeTexts(const char* prompt, const char* lowerLabel, const char* upperLabel) {
    RangeDialogRequest r;
    if (prompt) r.prompt = prompt;
    if (lowerLabel) r.lowerLabel = lowerLabel;
    if (upperLabel) r.upperLabel = upperLabel;
    return r;
}

bool ChooseRange(Session& session, RangeDialogRequest request, float lowest, float highest) {
    request.lowest = FormatValue(lowest);
    request.highest = FormatValue(highest);
    const auto bounds = session.ui.chooseRange(request);
    // A cancel leaves the stored range untouched.
    if (!bounds) return false;
    session.s.RangeMin = bounds->lower;
    session.s.RangeMax = bounds->upper;
    return true;
}

bool chooseClassDivision(Session& session, float lowest, float highest) {
    const auto values = session.ui.chooseDividingValues(FormatValue(lowest) + " ～ " + FormatValue(highest));
    if (!values) return false;
    session.s.DividerValues = *values;
    return true;
}

}  // namespace tessel2
