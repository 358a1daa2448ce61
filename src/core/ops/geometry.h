#pragma once

#include <array>

#include "core/dataset/app_state.h"

namespace tessel2 {

// Fills the one-cell border of a grid (index 0 and count + 1 on both axes) by
// linear extrapolation of the first and last two cells of every row and
// column; the corners continue the diagonals. Needs at least 2 cells along
// each axis to mean anything (with 1 it reads the stale border).
void ExtendBorders(Grid& grid, int xCount, int yCount);
// The border of the dataset's Data.
void ExtendBorders(AppState& s);

// Unit normal of the triangle through three points (Newell's method). It
// points up (z > 0) when the points run clockwise on a screen whose y grows
// downwards. Undefined for collinear points.
TVector3 SurfaceNormal(const std::array<TVector3, 3>& points);

// Cell spacing in metres of the dataset: XSizeKm / XCount * 1000 and the same along y.
struct CellSpacing {
    float dx = 0;
    float dy = 0;
};
CellSpacing cellSpacingMetres(const AppState& s);

// The unit normal of the surface at cell [x][y]: the normalised sum of the
// normals of its four neighbour triangles, or (0, 0, -1) when they cancel.
// With this order of points a flat cell's normal is (0, 0, -1): the normal
// points down and its horizontal part uphill. Reads the border cells, so the
// caller runs ExtendBorders first.
TVector3 CellNormal(const Grid& grid, int x, int y, CellSpacing spacing);
// The same from the heights of the cell and of its four edge neighbours
// (north: y - 1, west: x - 1, east: x + 1, south: y + 1).
TVector3 CellNormal(float centre, float north, float west, float east, float south, CellSpacing spacing);
// The same on the dataset's Data with its spacing.
TVector3 CellNormal(const AppState& s, int x, int y);

}  // namespace tessel2
