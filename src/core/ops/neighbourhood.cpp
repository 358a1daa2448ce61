#include "core/ops/neighbourhood.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "core/ops/fast_atan.h"
#include "core/ops/fast_normal.h"
#include "core/ops/geometry.h"
#include "core/ops/neighbourhood_driver.h"

namespace tessel2 {

namespace {

using kernel::FastNormal;
using kernel::Normal;
using kernel::single;
using kernel::Window;

// The neighbourhood driver over `grid` into `result` (never the grid viewed).
template <typename Kernel>
[[gnu::always_inline]] inline void forEachCell(const GridView& grid, const Kernel& kernel, Grid& result) {
    if (!hasNeighbourhoods(grid) || grid.grid == &result)
        throw std::invalid_argument("a neighbourhood operation needs 3 x 3 cells or more and a grid of its own");
    forEachWindow(grid, kernel, [&result](int x) { return result[x].data(); });
}

struct SmoothKernel {
    static float cell(const Window& w, int y) {
        double sum = 0;
        for (int j = y - 1; j <= y + 1; ++j) sum += static_cast<double>(w.west[j]) + w.col[j] + w.east[j];
        return static_cast<float>(sum / 9);
    }
};

struct ReliefEnergyKernel {
    static float cell(const Window& w, int y) {
        float lo = w.col[y], hi = w.col[y];
        for (int j = y - 1; j <= y + 1; ++j)
            for (const float v : {w.west[j], w.col[j], w.east[j]}) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        return hi - lo;
    }
};

struct LaplacianKernel {
    static float cell(const Window& w, int y) {
        const double around = static_cast<double>(w.col[y - 1]) + w.west[y] + w.east[y] + w.col[y + 1];
        return static_cast<float>(4.0 * w.col[y] - around);
    }
};

constexpr double DegreesPerRadian = 180 / std::numbers::pi;

struct GradientKernel {
    FastNormal normal;
    float cell(const Window& w, int y) const {
        return static_cast<float>(fastAcos(-normal(w, y).z) * DegreesPerRadian);
    }
};

// The direction of fall of a cell normal, 0 <= a < 360; 0 for a flat cell.
inline float aspectOf(const Normal& n) {
    // The angle of (nx, ny) from +x towards +y, less 90 degrees, is the angle
    // of the vector turned by -90 degrees, (ny, -nx): computed so, directions
    // just past the top lose no digits to the subtraction.
    const double turned = fastAtan2(-n.x, n.y) * DegreesPerRadian;
    const double a = single(turned < 0 ? turned + 360 : turned);
    // Just short of a full turn the sum rounds up to 360: the same direction as 0.
    const bool zero = (n.x == 0 && n.y == 0) || a == 360;
    return static_cast<float>(zero ? 0.0 : a);
}

struct AspectKernel {
    FastNormal normal;
    float cell(const Window& w, int y) const { return aspectOf(normal(w, y)); }
};

}  // namespace

TESSEL2_VECTOR_VERSIONS void smooth(const GridView& grid, Grid& result) { forEachCell(grid, SmoothKernel{}, result); }

TESSEL2_VECTOR_VERSIONS void reliefEnergy(const GridView& grid, Grid& result) {
    forEachCell(grid, ReliefEnergyKernel{}, result);
}

TESSEL2_VECTOR_VERSIONS void laplacian(const GridView& grid, Grid& result) {
    forEachCell(grid, LaplacianKernel{}, result);
}

TESSEL2_VECTOR_VERSIONS void gradient(const GridView& heights, CellSpacing spacing, Grid& result) {
    forEachCell(heights, GradientKernel{FastNormal(spacing)}, result);
}

TESSEL2_VECTOR_VERSIONS void aspect(const GridView& heights, CellSpacing spacing, Grid& result) {
    forEachCell(heights, AspectKernel{FastNormal(spacing)}, result);
}

}  // namespace tessel2
