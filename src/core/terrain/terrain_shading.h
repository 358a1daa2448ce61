#pragma once

#include "core/dataset/grid.h"
#include "core/dataset/grid_view.h"
#include "core/ops/geometry.h"
#include "core/render/scene/light_angles.h"

namespace tessel2 {

// The terrain as the panorama looks at it: the heights, and how bright the
// relief's light makes every cell, both with the one-cell border that
// ExtendBorders gives, so that an interpolation at the grid's last row or
// column reads defined values.
struct ShadedTerrain {
    Grid heights;
    Grid brightness;  // N . L in 0..1, as the shaded relief computes it before it scales to 0..255
    int xCount = 0, yCount = 0;
};

// The brightness of every cell is the relief's: the cell normal of the four
// neighbour triangles (the Newell normals that CellNormal sums) on the
// heights, lit by the relief's light at these angles. Needs at least 2 cells
// along each axis (the border is extrapolated from two).
ShadedTerrain shadeTerrain(const GridView& view, CellSpacing spacing, LightAngles light);

}  // namespace tessel2
