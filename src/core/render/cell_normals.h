#pragma once

#include <vector>

#include "core/dataset/grid_view.h"
#include "core/geometry/normals.h"
#include "core/ops/neighbourhood_driver.h"

namespace tessel2 {

// The cell normals of a grid of heights, a column of cells at a time, as the
// relief and the mask picture shade them: CellNormal of every cell (the
// normalised sum of the Newell normals of the four triangles around it, by
// Gouraud's rule) on the heights x magnification, through the neighbourhood
// loop, which makes the heights beyond the grid's edges. Only the columns
// asked for are computed: a picture shows at most one column a pixel.
class ColumnNormals {
public:
    // A normal as CellNormal gives it: each component a float.
    struct Normal {
        float x, y, z;
        TVector3 vector() const { return {x, y, z}; }
    };

    // The heights have at least 2 cells along each axis (the border is
    // extrapolated from the two beside each edge).
    ColumnNormals(const GridView& heights, CellSpacing spacing, float magnification = 1);

    // The normals of the cells (x, 1..yCount), at index 1..yCount.
    const Normal* column(int x);

private:
    GridView heights_;
    kernel::OuterColumns outer_;
    CellSpacing spacing_;
    float magnification_;
    std::vector<Normal> normals_;
};

}  // namespace tessel2
