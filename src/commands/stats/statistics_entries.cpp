/*
 * Turns the texts of the statistics dialogs into axis settings, throwing before anything is
 * returned when an entry is refused.
 */
#include "commands/stats/statistics_entries.h"

#include "commands/frame/dialog_entries.h"
#include "core/error.h"
#include "core/text/numbers.h"

namespace tessel2 {

HistogramAxis readHistogramAxisEntries(const std::string& hmin, const std::string& hmax,
                                       const std::string& interval, int xDivisions) {
    // Braced initialisers run from left to right, so with several bad entries the error concerns
    // the first: lower bound, upper bound, then class width. The check of the three together
    // follows once all have been read.
    const HistogramAxis axis{readFloatEntry(hmin), readFloatEntry(hmax), readFloatEntry(interval), xDivisions};
    checkHistogramAxis(axis.AxisXMin, axis.AxisXMax, axis.ClassWidth);
    return axis;
}

FrequencyAxis readFrequencyAxisEntries(const std::string& vmax, int yDivisions) {
    const auto limit = parseInteger(vmax);
    // Zero is refused as well as text that is no integer: "0" and "-3" both end in the error.
    if (!limit || *limit <= 0)
        throw Error("グラフ表示の上限には正の整数を入力してください。",
                    "'" + vmax + "' is no positive whole number for the frequency limit");
    return {*limit, yDivisions};
}

ScattergramAxes readScattergramEntries(const std::string& hmin, const std::string& hmax, const std::string& vmin,
                                       const std::string& vmax, int xDivisions, int yDivisions) {
    return {readFloatEntry(hmin), readFloatEntry(hmax), readFloatEntry(vmin), readFloatEntry(vmax), xDivisions,
            yDivisions};
}

}  // namespace tessel2
