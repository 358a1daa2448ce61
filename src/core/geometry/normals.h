#pragma once

#include <array>

#include "core/dataset/grid.h"

namespace tessel2 {

// The vectors of the 3-D views and the normals of the terrain: one place for
// the scene's geometry, which the relief, the surface, the mask picture and
// the neighbourhood operations share.

// A point or direction in the scene frame: x along the columns, y along the
// rows, z up, all in km.
struct TVector3 {
    float x = 0, y = 0, z = 0;
};

// v / |v|, in extended precision, stored as floats.
TVector3 normalised(TVector3 v);
// (x, y, z) scaled to length 1, each component rounded to a float.
TVector3 unitVector(long double x, long double y, long double z);

// Unit normal of the triangle through three points (Newell's method). It
// points up (z > 0) when the points run clockwise on a screen whose y grows
// downwards. Undefined for collinear points.
TVector3 SurfaceNormal(const std::array<TVector3, 3>& points);

// The horizontal distance between cell centres in metres, along x and y.
struct CellSpacing {
    float dx = 0;
    float dy = 0;
};
// xSizeKm / xCount * 1000 and the same along y.
CellSpacing cellSpacingMetres(float xSizeKm, int xCount, float ySizeKm, int yCount);

// The unit normal of the surface at a cell, by Gouraud's rule for a vertex
// of a mesh: the normalised sum of the unit (Newell) normals of the four
// triangles the cell shares with its edge neighbours, or (0, 0, -1) when
// they cancel. From the heights of the cell and of its four edge neighbours
// (north: y - 1, west: x - 1, east: x + 1, south: y + 1). With this order of
// points a flat cell's normal is (0, 0, -1): the normal points down and its
// horizontal part uphill.
TVector3 CellNormal(float centre, float north, float west, float east, float south, CellSpacing spacing);
// The same at cell [x][y] of a grid, reading the border cells beside an edge.
TVector3 CellNormal(const Grid& grid, int x, int y, CellSpacing spacing);

}  // namespace tessel2
