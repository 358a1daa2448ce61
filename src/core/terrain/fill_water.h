#pragma once

#include "core/terrain/fill_missing.h"

namespace tessel2 {

// The survey's heights stop well below 4000 m: values from there up are taken
// for faults and never fill a cell.
inline constexpr float SurveyFillCeiling = 4000;

struct WaterFillParams {
    int radius = DefaultFillRadius;  // cells, 1..MaxFillRadius
    // Values at or above it never fill a cell (they keep their own); infinity
    // lets every finite value fill.
    float ceiling = SurveyFillCeiling;
};

// The fill of a lake, a river or the sea: a flat water surface at the height
// of its lowest shore nearby. A cell may fill others when it lies inside the
// mask and its value is below the ceiling. Each missing cell (x, y) searches
// the squares x - r..x + r by y - r..y + r for r = 1..radius, clipped to the
// grid; in the smallest square that holds such a cell it scans the rows from
// the top and takes the lowest value of the first row that holds one (among
// equal values the leftmost). With none within the radius it gets 0
// (unfilled). Refuses a radius outside 1..MaxFillRadius.
//
// The square is found from each cell's distance to the nearest cell that
// may fill, in the larger of the column and row steps (two passes over the
// grid), so a missing cell costs a scan of at most two rows and two columns
// of its square however far it looks: the sea over half of the largest
// grid costs little more than a river.
FilledGrid fillWater(const GridView& raw, const MaskView& mask, const WaterFillParams& p = {});

}  // namespace tessel2
