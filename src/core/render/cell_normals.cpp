#include "core/render/cell_normals.h"

#include "core/ops/fast_normal.h"

namespace tessel2 {

namespace {

// CellNormal written out for speed (FastNormal) on the magnified heights.
// Every height of the window, the border's too, is magnified as it is read,
// so that a cell beyond the edge is the magnified extrapolation of the
// heights inside. The product of two floats is exact in double, so its
// float is the one rounded from extended precision; a magnification of 1
// leaves every height as it is.
struct MagnifiedNormalKernel {
    kernel::FastNormal normal;
    double magnification;

    float magnified(float h) const { return static_cast<float>(h * magnification); }
    ColumnNormals::Normal cell(const kernel::Window& w, int y) const {
        const float west[2] = {0, magnified(w.west[y])}, east[2] = {0, magnified(w.east[y])};
        const float col[3] = {magnified(w.col[y - 1]), magnified(w.col[y]), magnified(w.col[y + 1])};
        const kernel::Normal n = normal({west, col, east}, 1);
        return {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
    }
};

}  // namespace

ColumnNormals::ColumnNormals(const GridView& heights, CellSpacing spacing, float magnification)
    : heights_(heights),
      outer_(heights),
      spacing_(spacing),
      magnification_(magnification),
      normals_(static_cast<size_t>(heights.yCount) + 1) {}

TESSEL2_VECTOR_VERSIONS const ColumnNormals::Normal* ColumnNormals::column(int x) {
    windowsOfColumn(heights_, outer_, x, MagnifiedNormalKernel{kernel::FastNormal(spacing_), magnification_},
                    normals_.data());
    return normals_.data();
}

}  // namespace tessel2
