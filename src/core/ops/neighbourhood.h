#pragma once

#include "core/dataset/grid_view.h"
#include "core/ops/geometry.h"

namespace tessel2 {

// The operations on each cell's 3 by 3 neighbourhood. Each computes every
// cell 1..xCount by 1..yCount of `grid` into the same cells of `result` (a
// grid of its own, not the one viewed), the cells beyond the grid's edges
// made by the neighbourhood driver as the border rule makes them; the grid
// is only read. The grid has at least 3 cells along each axis
// (requireNeighbourhoods, which the commands run first to tell the user);
// a smaller one is a std::invalid_argument.

// Mean of the nine values.
void smooth(const GridView& grid, Grid& result);
// Largest minus smallest of the nine values.
void reliefEnergy(const GridView& grid, Grid& result);
// 4 h minus the four edge neighbours (a peak is positive).
void laplacian(const GridView& grid, Grid& result);
// Slope in degrees from the cell normal of heights in m on cells `spacing`
// apart: 0 flat, towards 90 vertical.
void gradient(const GridView& heights, CellSpacing spacing, Grid& result);
// Direction of fall in degrees clockwise from decreasing y (the top of the
// views), 0 <= a < 360; 0 for a flat cell.
void aspect(const GridView& heights, CellSpacing spacing, Grid& result);

}  // namespace tessel2
