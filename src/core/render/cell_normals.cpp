/*
 * Computes normals one column at a time: column() picks a kernel by magnification, and
 * windowsOfColumn runs it over the column's windows into normals_.
 */
#include "core/render/cell_normals.h"

namespace tessel2 {

namespace {

template <bool Magnified>
struct NormalKernel {
    kernel::MagnifiedNormal<Magnified> normal;
    ColumnNormals::Normal cell(const kernel::Window& w, int y) const {
        const kernel::Normal n = normal(w, y);
        return {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
    }
};

}  // namespace

// One entry more than yCount, since rows are indexed from 1.
ColumnNormals::ColumnNormals(const GridView& heights, CellSpacing spacing, float magnification)
    : heights_(heights),
      outer_(heights),
      spacing_(spacing),
      magnification_(magnification),
      normals_(static_cast<size_t>(heights.yCount) + 1) {}

// Each call fills the same buffer, so the pointer from an earlier call then shows the new column;
// copy what must outlast it.
TESSEL2_VECTOR_VERSIONS const ColumnNormals::Normal* ColumnNormals::column(int x) {
    const kernel::FastNormal normal(spacing_);
    if (magnification_ == 1)
        windowsOfColumn(heights_, outer_, x, NormalKernel<false>{{normal, 1}}, normals_.data());
    else
        windowsOfColumn(heights_, outer_, x, NormalKernel<true>{{normal, magnification_}}, normals_.data());
    return normals_.data();
}

}  // namespace tessel2
