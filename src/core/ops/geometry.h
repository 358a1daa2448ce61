#pragma once

#include "core/dataset/grid.h"
#include "core/geometry/normals.h"

namespace tessel2 {

// Fills the one-cell border of a grid (index 0 and count + 1 on both axes) by
// linear extrapolation of the first and last two cells of every row and
// column; the corners continue the diagonals. Needs at least 2 cells along
// each axis to mean anything (with 1 it reads the stale border).
void ExtendBorders(Grid& grid, int xCount, int yCount);
}  // namespace tessel2
