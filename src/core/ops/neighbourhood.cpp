#include "core/ops/neighbourhood.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/error.h"
#include "core/ops/fast_atan.h"
#include "core/ops/fast_normal.h"
#include "core/ops/geometry.h"

namespace tessel2 {

namespace {

using kernel::FastNormal;
using kernel::Normal;
using kernel::single;
using kernel::Window;

// The one loop of the neighbourhood operations. It owns the border (extended
// before the first cell) and the order. Every result depends on Data alone,
// so the order cannot be seen in the result; the loop follows the memory
// (the grid is x-major: y runs along a column), which lets the kernels
// vectorise and keeps the pages in the TLB. A kernel is a call-free function
// cell(window, y) -> the stored float.
template <typename Kernel>
[[gnu::always_inline]] inline void forEachCell(AppState& s, const Kernel& kernel) {
    requireNeighbourhoods(s);
    ExtendBorders(s);
    const Grid& d = s.Data;
    const int n = s.XCount, m = s.YCount;
    for (int x = 1; x <= n; ++x) {
        const Window w{d[x - 1].data(), d[x].data(), d[x + 1].data()};
        float* __restrict out = s.WorkData[x].data();  // Data and WorkData never overlap
#pragma GCC ivdep
        for (int y = 1; y <= m; ++y) out[y] = kernel.cell(w, y);
    }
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

void requireNeighbourhoods(const AppState& s) {
    if (s.XCount >= 3 && s.YCount >= 3) return;
    const std::string size = std::to_string(s.XCount) + " × " + std::to_string(s.YCount);
    throw Error("\"" + s.FileTitle + "\" の要素数は " + size +
                    " です。この演算には縦横とも 3 以上の要素数が必要です。何も保存していません。",
                s.FileTitle + ": the grid has " + std::to_string(s.XCount) + " x " + std::to_string(s.YCount) +
                    " cells; this operation needs at least 3 along each axis");
}

TESSEL2_VECTOR_VERSIONS void smooth(AppState& s) {
    forEachCell(s, SmoothKernel{});
    s.VariableName2 = s.VariableName + "・平滑";
    s.UnitName2 = s.UnitName;
}

TESSEL2_VECTOR_VERSIONS void reliefEnergy(AppState& s) {
    forEachCell(s, ReliefEnergyKernel{});
    s.VariableName2 = s.VariableName + "・起伏";
    s.UnitName2 = s.UnitName;
}

TESSEL2_VECTOR_VERSIONS void laplacian(AppState& s) {
    forEachCell(s, LaplacianKernel{});
    s.VariableName2 = s.VariableName + "・ラプラシアン";
    s.UnitName2 = s.UnitName;
}

TESSEL2_VECTOR_VERSIONS void gradient(AppState& s) {
    forEachCell(s, GradientKernel{FastNormal(cellSpacingMetres(s))});
    s.VariableName2 = s.VariableName + "・傾斜";
    s.UnitName2 = "度";
}

TESSEL2_VECTOR_VERSIONS void aspect(AppState& s) {
    forEachCell(s, AspectKernel{FastNormal(cellSpacingMetres(s))});
    s.VariableName2 = s.VariableName + "・斜面方位";
    s.UnitName2 = "度";
}

}  // namespace tessel2
