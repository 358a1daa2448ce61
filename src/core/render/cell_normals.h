#pragma once

#include <vector>

#include "core/dataset/grid_view.h"
#include "core/geometry/normals.h"
#include "core/ops/fast_normal.h"
#include "core/ops/neighbourhood_driver.h"

namespace tessel2 {

// The cell normals of a grid of heights as the relief and the mask picture
// shade them: CellNormal of every cell (the normalised sum of the Newell
// normals of the four triangles around it, by Gouraud's rule) on the heights
// x magnification, through the neighbourhood loop, which makes the heights
// beyond the grid's edges.

namespace kernel {

// CellNormal of a window written out for speed (FastNormal), every height
// of the window, the border's too, magnified as it is read: a cell beyond
// the edge is the magnified extrapolation of the heights inside. The product
// of two floats is exact in double, so its float is the one rounded from
// extended precision; unmagnified, the heights are read as they are.
template <bool Magnified>
struct MagnifiedNormal {
    FastNormal normal;
    double magnification;

    float magnified(float h) const { return static_cast<float>(h * magnification); }
    Normal operator()(const Window& w, int y) const {
        if constexpr (!Magnified) {
            return normal(w, y);
        } else {
            const float west[2] = {0, magnified(w.west[y])}, east[2] = {0, magnified(w.east[y])};
            const float col[3] = {magnified(w.col[y - 1]), magnified(w.col[y]), magnified(w.col[y + 1])};
            return normal({west, col, east}, 1);
        }
    }
};

}  // namespace kernel

// The normals a column of cells at a time. Only the columns asked for are
// computed: a picture shows at most one column a pixel.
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
