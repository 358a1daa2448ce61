#pragma once

#include "core/terrain/fill_missing.h"

namespace tessel2 {

// The fill of voids in hilly ground (an SRTM void): inverse-distance
// interpolation from the cells with a value around the void, as
// gdal_fillnodata does without smoothing passes.
//
// A cell may fill others when it lies inside the mask and its value is
// finite. From each missing cell eight rays leave along the row, the column
// and the two diagonals; each ends at the first cell that may fill, if that
// lies within the radius (centre to centre: a diagonal step is sqrt(2)
// cells). A line through the cell is complete when both of its rays end so.
// The cell gets the mean of the values z at the ends of its complete lines,
// weighted by 1 / d (d an end's distance): sum(z / d) / sum(1 / d). On one
// line that is the linear interpolation between its two ends, so wherever a
// line through the cell is complete the fill lies on any plane its ends lie
// on: a planar slope with a hole is restored within float rounding. A cell
// with no complete line (a void at the grid's corner, or wider than the
// radius) takes the same mean over the rays that ended; a cell where none
// did gets 0 (unfilled). Cells off the eight rays are not read, even within
// the radius.
//
// gdal_fillnodata weighs by 1 / d too but takes the nearest cell in each of
// four quadrants around the cell; those do not face each other, so even a
// single missing cell on a slope is filled off the plane. Along a single row
// or column the two agree. Refuses a radius outside 1..MaxFillRadius.
//
// The rays' ends come from one pass down the grid (north, north-west,
// north-east) and one up it (the others), so the work does not grow with
// the radius.
FilledGrid fillSmooth(const GridView& raw, const MaskView& mask, int radius = DefaultFillRadius);

}  // namespace tessel2
