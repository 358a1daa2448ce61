#pragma once

#include "core/dataset/grid.h"
#include "core/terrain/viewshed_params.h"

namespace tessel2 {

// The viewshed by a sweep of rays from the observer, the answer the program
// gives: cells 1..xCount by 1..yCount hold VisibleCell, HiddenCell or
// UnconsideredCell, as exactViewshed, which it matches on all but a few
// cells in ten thousand on real terrain, in a small part of its time.
//
// In each of the four quarters around the observer where one axis leads
// (|steps along it| >= |steps along the other|), rays leave the observer at
// evenly spaced slopes, so many that at the farthest step of the quarter
// neighbouring rays lie half a cell apart. Each ray samples the terrain as
// the exact test does (at every crossing with a column or row of cell
// centres, the ground lowered by the curvature) and keeps the steepest
// angle seen so far; a cell between two rays compares its own angle with
// the steepest angles the two saw before it, interpolated at its centre.
Grid viewshed(const GridView& view, const MaskView& mask, CellSpacing spacing, const ViewshedParams& p);

}  // namespace tessel2
