#pragma once

#include "core/dataset/grid.h"
#include "core/terrain/viewshed_params.h"

namespace tessel2 {

// The viewshed by the exact test of every cell's own sight line
// (sightLineClear): the reference that the sweep is measured against, and
// the answer for one cell where speed does not matter. Cells 1..xCount by
// 1..yCount of the result hold VisibleCell, HiddenCell or UnconsideredCell;
// the observer's own cell is seen. Refusals as viewshedFrame.
Grid exactViewshed(const GridView& view, const MaskView& mask, CellSpacing spacing, const ViewshedParams& p);

}  // namespace tessel2
