#pragma once

#include <array>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/render/rgb_image.h"
#include "core/stats/statistics_picture.h"

namespace tessel2 {

// What the scattergram dialog sets: the horizontal axis (Data) and the
// vertical axis (WorkData, the second variable) with their divisions.
struct ScattergramAxes {
    float AxisXMin = 0, AxisXMax = 0;
    float AxisYMin = 0, AxisYMax = 0;
    int XDivisions = 2;  // 2, 3 or 4
    int YDivisions = 2;
    bool operator==(const ScattergramAxes&) const = default;
};

// Refuses (with an Error) bounds that are not finite.
void checkScattergramAxes(const ScattergramAxes& axes);

// The density counts: how many value pairs fall into each pixel of the plot.
struct DensityCounts {
    std::vector<int> counts = std::vector<int>(PlotSize * PlotSize);  // [py * 400 + px]
    long long pairs = 0;  // the pairs plotted
    int M = 0;            // the largest count (0 when none)

    int at(int px, int py) const { return counts[static_cast<size_t>(py) * PlotSize + px]; }
};

// Counts the cells that take part (no mask in force, or inside it) whose
// pair a = Data, b = WorkData lies strictly between AxisXMin and AxisXMax and
// strictly between AxisYMin and AxisYMax, into pixel
//   px = trunc((a - AxisXMin) / (AxisXMax - AxisXMin) * 400),
//   py = 399 - trunc((b - AxisYMin) / (AxisYMax - AxisYMin) * 400),
// computed in extended precision.
DensityCounts countDensity(const AppState& s);

// DensityPalette: blue (entry 0) through cyan, green and yellow to red (255).
const std::array<Rgb, 256>& DensityPalette();

// The palette entry of a pixel with count n (1..M): 255 for n = M, otherwise
// trunc(ln n / ln M * 256) in extended precision.
int densityPaletteIndex(long long n, long long M);

// The Scattergram window: the labels (names and units of both variables,
// the axis bounds and divisions), the dotted navy grid lines and every
// counted pixel in its palette colour; as its numbers, the pairs plotted
// ("点の数") and the largest count of a pixel ("1画素の最大度数").
StatisticsPicture drawScattergramWindow(const AppState& s, const DensityCounts& counts);

}  // namespace tessel2
