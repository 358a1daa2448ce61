#pragma once

#include "core/dataset/app_state.h"
#include "core/geometry/normals.h"

namespace tessel2 {

// Fills the one-cell border of a grid (index 0 and count + 1 on both axes) by
// linear extrapolation of the first and last two cells of every row and
// column; the corners continue the diagonals. Needs at least 2 cells along
// each axis to mean anything (with 1 it reads the stale border).
void ExtendBorders(Grid& grid, int xCount, int yCount);
// The border of the dataset's Data.
void ExtendBorders(AppState& s);

// Cell spacing in metres of the dataset: XSizeKm / XCount * 1000 and the same along y.
CellSpacing cellSpacingMetres(const AppState& s);

// CellNormal on the dataset's Data with its spacing. Reads the border cells,
// so the caller runs ExtendBorders first.
TVector3 CellNormal(const AppState& s, int x, int y);

}  // namespace tessel2
