#include "core/ops/neighbourhood.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/error.h"
#include "core/ops/geometry.h"

namespace tessel2 {

namespace {

// The 3 by 3 window of a cell: rows y - 1, y and y + 1, each contiguous along
// x, so a kernel reads above[x - 1 .. x + 1] and the loop over x vectorises.
struct Window {
    const float* above;
    const float* row;
    const float* below;
};

// The one loop of the neighbourhood operations. It owns the border (extended
// before the first cell), the order (y outer, x inner) and the layout: the
// grid is x-major, so each row is first gathered into a contiguous buffer.
// A kernel has two steps: cell(window, x), free of calls so that it
// vectorises, and finish(cell result) -> the stored float, which may call
// the maths library.
template <typename Kernel>
void forEachCell(AppState& s, const Kernel& kernel) {
    requireNeighbourhoods(s);
    ExtendBorders(s);
    const Grid& d = s.Data;
    const int n = s.XCount, m = s.YCount;

    using Row = std::array<float, GridDim>;
    std::array<Row, 3> rows;
    const auto load = [&](Row& r, int y) {
        for (int x = 0; x <= n + 1; ++x) r[x] = d[x][y];
    };
    using Cell = decltype(kernel.cell(Window{}, 1));
    std::array<Cell, GridDim> cells;

    load(rows[0], 0);
    load(rows[1], 1);
    for (int y = 1; y <= m; ++y) {
        Row& below = rows[(y + 1) % 3];
        load(below, y + 1);
        const Window w{rows[(y - 1) % 3].data(), rows[y % 3].data(), below.data()};
        for (int x = 1; x <= n; ++x) cells[x] = kernel.cell(w, x);
        for (int x = 1; x <= n; ++x) s.WorkData[x][y] = kernel.finish(cells[x]);
    }
}

struct Identity {
    static float finish(float v) { return v; }
};

struct SmoothKernel : Identity {
    static float cell(const Window& w, int x) {
        double sum = 0;
        for (const float* r : {w.above, w.row, w.below})
            sum += static_cast<double>(r[x - 1]) + r[x] + r[x + 1];
        return static_cast<float>(sum / 9);
    }
};

struct ReliefEnergyKernel : Identity {
    static float cell(const Window& w, int x) {
        float lo = w.row[x], hi = w.row[x];
        for (const float* r : {w.above, w.row, w.below})
            for (int i = x - 1; i <= x + 1; ++i) {
                lo = std::min(lo, r[i]);
                hi = std::max(hi, r[i]);
            }
        return hi - lo;
    }
};

struct LaplacianKernel : Identity {
    static float cell(const Window& w, int x) {
        const double around = static_cast<double>(w.above[x]) + w.row[x - 1] + w.row[x + 1] + w.below[x];
        return static_cast<float>(4.0 * w.row[x] - around);
    }
};

// CellNormal for the rows of a window, written out for speed: the Newell sums
// of the four triangles reduce to the products below, which are exact in
// double, so every float equals the one CellNormal stores.
struct FastNormal {
    float dx, dy;
    float nz;  // the z component of every triangle's unnormalised normal: -dx dy

    explicit FastNormal(CellSpacing c)
        : dx(c.dx), dy(c.dy), nz(static_cast<float>(-static_cast<double>(c.dx) * c.dy)) {}

    static float length(float a, float b, float c) {
        return static_cast<float>(
            std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b + static_cast<double>(c) * c));
    }

    TVector3 operator()(const Window& w, int x) const {
        const double h = w.row[x];
        const float pw = static_cast<float>(dy * (h - w.row[x - 1]));
        const float pe = static_cast<float>(dy * (w.row[x + 1] - h));
        const float pn = static_cast<float>(dx * (h - w.above[x]));
        const float ps = static_cast<float>(dx * (w.below[x] - h));
        // Triangles 1..4: (west, north), (east, north), (east, south), (west, south).
        const float l1 = length(pw, pn, nz), l2 = length(pe, pn, nz);
        const float l3 = length(pe, ps, nz), l4 = length(pw, ps, nz);
        const float sx = static_cast<float>(static_cast<double>(pw / l1) + pe / l2 + pe / l3 + pw / l4);
        const float sy = static_cast<float>(static_cast<double>(pn / l1) + pn / l2 + ps / l3 + ps / l4);
        const float sz = static_cast<float>(static_cast<double>(nz / l1) + nz / l2 + nz / l3 + nz / l4);
        const float l = length(sx, sy, sz);
        // A zero length divides into NaNs that the select drops.
        return l != 0 ? TVector3{sx / l, sy / l, sz / l} : TVector3{0, 0, -1};
    }
};

constexpr double DegreesPerRadian = 180 / std::numbers::pi;

struct GradientKernel {
    FastNormal normal;
    float cell(const Window& w, int x) const { return normal(w, x).z; }
    static float finish(float nz) { return static_cast<float>(std::acos(-static_cast<double>(nz)) * DegreesPerRadian); }
};

struct Direction {
    float x, y;
};

struct AspectKernel {
    FastNormal normal;
    Direction cell(const Window& w, int x) const {
        const TVector3 n = normal(w, x);
        return {n.x, n.y};
    }
    static float finish(Direction n) {
        if (n.x == 0 && n.y == 0) return 0;
        const double a = std::atan2(static_cast<double>(n.y), n.x) * DegreesPerRadian;
        const float result = static_cast<float>(a >= 90 ? a - 90 : a + 270);
        // Just below 90 degrees the sum rounds up to 360: the same direction as 0.
        return result == 360 ? 0 : result;
    }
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

void smooth(AppState& s) {
    forEachCell(s, SmoothKernel{});
    s.VariableName2 = s.VariableName + "・平滑";
    s.UnitName2 = s.UnitName;
}

void reliefEnergy(AppState& s) {
    forEachCell(s, ReliefEnergyKernel{});
    s.VariableName2 = s.VariableName + "・起伏";
    s.UnitName2 = s.UnitName;
}

void laplacian(AppState& s) {
    forEachCell(s, LaplacianKernel{});
    s.VariableName2 = s.VariableName + "・ラプラシアン";
    s.UnitName2 = s.UnitName;
}

void gradient(AppState& s) {
    forEachCell(s, GradientKernel{FastNormal(cellSpacingMetres(s))});
    s.VariableName2 = s.VariableName + "・傾斜";
    s.UnitName2 = "度";
}

void aspect(AppState& s) {
    forEachCell(s, AspectKernel{FastNormal(cellSpacingMetres(s))});
    s.VariableName2 = s.VariableName + "・斜面方位";
    s.UnitName2 = "度";
}

}  // namespace tessel2
