#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/stats/statistics_picture.h"

namespace tessel2 {

// The counter table holds classes 1..200.
inline constexpr int MaxHistogramClasses = 200;

// What the first histogram dialog sets: the value axis and its classes.
struct HistogramAxis {
    float AxisXMin = 0, AxisXMax = 0;
    float ClassWidth = 0;
    int XDivisions = 2;  // 2, 3 or 4
    bool operator==(const HistogramAxis&) const = default;
};
// What the second one sets: the frequency at the top and its divisions.
struct FrequencyAxis {
    int FreqLimit = 0;   // a positive whole number
    int YDivisions = 2;  // 2, 3 or 4
    bool operator==(const FrequencyAxis&) const = default;
};

// The class count C: (AxisXMax - AxisXMin) / ClassWidth truncated toward
// zero, in extended precision. Not converted to an integer, so that a huge
// count can be refused before anything is counted.
long double histogramClassCount(float axisXMin, float axisXMax, float classWidth);

// Refuses (with an Error naming the problem) bounds or a width that are not
// finite, a class width that is not positive, and more classes than the
// counter table holds.
void checkHistogramAxis(float axisXMin, float axisXMax, float classWidth);

// Edge k of the classes, AxisXMin + k * ClassWidth, in extended precision:
// class k (1..C) holds the values from edge k - 1 up to, not including, edge k.
long double histogramClassEdge(float axisXMin, float classWidth, int k);

// What the histogram gives beside its classes, over the cells it counts:
// those that take part and lie in a class (the sum of the counters).
struct HistogramFigures {
    long long cells = 0;
    // Nothing when no cell is counted.
    std::optional<long double> mean;
    // The population standard deviation: the counted cells are all the cells
    // of the grid in those classes, not a sample of them (divided by cells).
    std::optional<long double> standardDeviation;
    // The middle value; of an even count, the mean of the two middle values.
    std::optional<long double> median;
};

struct HistogramCounts {
    int classCount = 0;                                    // C, or 0 when the range holds no class
    std::array<int, MaxHistogramClasses + 1> counters{};  // classes 1..C; counters[0] stays 0
    int MaxFrequency = 0;                                  // the largest of counters 1..C
    HistogramFigures figures;                              // of the cells counted into 1..C
};

// Counts the cells that take part (no mask in force, or inside it) into the
// classes of AxisXMin, AxisXMax and ClassWidth, and gives the figures of the
// cells counted. Each value is placed as if it were compared with every class
// edge computed afresh in extended precision. Throws Error for parameters
// checkHistogramAxis refuses.
HistogramCounts countHistogram(const AppState& s);

// The figures as the Histogram window copies them and the batch tool prints
// them: a caption and a number (FormatLabel) a line; the number is nothing
// where there is none (no cell counted).
struct FigureLine {
    std::string caption;  // the window's ("平均")
    std::string key;      // tessel2-cli's ("mean")
    std::optional<std::string> number;
    bool inUnits = true;  // of the dataset's values (not the count)
};
std::vector<FigureLine> histogramFigureLines(const HistogramFigures& figures);

// Class k's line of the class table: its lower edge, its upper edge
// (FormatLabel) and its count, separated by TABs. tessel2-cli histogram prints
// these lines; the Histogram window copies them.
std::string histogramClassLine(float axisXMin, float classWidth, int k, int count);

// "度数の最大値は、" + MaxFrequency + "です。": the second dialog's lblMaxFreq.
std::string maxFrequencyText(int maxFrequency);

// The Histogram window as the counts and the state (names, RangeMin and
// RangeMax, the axis parameters, FreqLimit and the divisions) give it: the
// labels, the dotted navy grid lines and the red bars; the figures in the
// read-out under the picture; as its numbers the class table under the header
// "下限 上限 度数", an empty line and the figures; a tip for every class's column.
StatisticsPicture drawHistogramWindow(const AppState& s, const HistogramCounts& counts);

}  // namespace tessel2
