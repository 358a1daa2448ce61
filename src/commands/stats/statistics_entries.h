#pragma once

#include <string>

#include "core/stats/histogram.h"
#include "core/stats/scattergram.h"

namespace tessel2 {

// What the statistics dialogs do with the texts typed into them when the
// user presses OK. An entry they cannot take throws Error with its message;
// the dialog shows it and stays open, and nothing is stored.

// TdlgHist1: the lower and upper bound and the class width (numbers a float
// holds; a positive width; at most 200 classes) and the divisions (2, 3, 4).
HistogramAxis readHistogramAxisEntries(const std::string& hmin, const std::string& hmax,
                                       const std::string& interval, int xDivisions);

// TdlgHist2: the frequency at the top, a positive whole number.
FrequencyAxis readFrequencyAxisEntries(const std::string& vmax, int yDivisions);

// TdlgScat1: the bounds of both axes (numbers a float holds).
ScattergramAxes readScattergramEntries(const std::string& hmin, const std::string& hmax, const std::string& vmin,
                                       const std::string& vmax, int xDivisions, int yDivisions);

}  // namespace tessel2
