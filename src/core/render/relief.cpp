/*
 * Turns terrain heights into shade levels and grey pictures. drawPlainRelief hands drawRelief a
 * colouring for each column, and ReliefShading::column supplies the levels: a kernel fills values_
 * with 255 N . L in double, and only rows whose truncation is in doubt are worked out again from
 * normals_ in extended precision. values_ is overwritten by each call, so one ReliefShading cannot
 * shade two columns at once. The small map skips the shading and colours sampled heights directly.
 */
#include "core/render/relief.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "core/ops/fast_normal.h"
#include "core/render/canvas.h"
#include "core/render/color_scales.h"
#include "core/render/scene/viewpoint_window.h"

namespace tessel2 {

namespace {

using LD = long double;

int clampedLevel(LD v) {
    // Written as a negation so that NaN lands here as well and never reaches the cast, which is
    // undefined for it.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<int>(v);
}

// Trunc(255 N . L) in extended precision.
int shadeLevel(const ColumnNormals::Normal& n, TVector3 L) {
    return clampedLevel(255 * (LD(n.x) * L.x + LD(n.y) * L.y + LD(n.z) * L.z));
}

// 255 N . L in double: the products of two floats are exact, so the double
// sum is within 2^-50 of the extended one, and the truncation differs only
// for a value that close to a whole number.
template <bool Magnified>
struct ShadeValueKernel {
    kernel::MagnifiedNormal<Magnified> normal;
    double lx, ly, lz;
    double cell(const kernel::Window& w, int y) const {
        const kernel::Normal n = normal(w, y);
        return 255 * (n.x * lx + n.y * ly + n.z * lz);
    }
};
// Values that the clamp settles either way (0 and below, 256 and up) need no second look; NaN
// passes too and becomes level 0. In between, a fraction within 1e-9 of a whole number is in
// doubt: 127.5 passes, 127.9999999999 does not, as extended precision might give 128.
bool truncatesAsExtended(double v) {
    const double fraction = v - std::floor(v);
    return !(v > 0) || v >= 256 || (fraction > 1e-9 && fraction < 1 - 1e-9);
}

}  // namespace

void requireDrawableTerrain(const MapCells& heights) {
    if (!hasNeighbourhoods(heights.values)) {
        const int x = heights.values.xCount, y = heights.values.yCount;
        const std::string size = std::to_string(x) + " × " + std::to_string(y);
        throw Error("要素数が " + size + " のデータはレリーフやサーフェスに描けません。縦横とも 3 以上の要素数が必要です。",
                    "cannot draw a relief or a surface of a grid of " + std::to_string(x) + " x " + std::to_string(y) +
                        " cells: both need at least 3 cells along each axis");
    }
    checkPlaneMapExtents(heights.grid, "レリーフやサーフェス", "a relief or a surface");
}

// normals_ is built from spacing_, so spacing_ has to stay declared before it. values_ has one
// extra element because rows count from 1.
ReliefShading::ReliefShading(const MapCells& heights, const ReliefParams& params)
    : heights_(heights.values),
      outer_(heights.values),
      spacing_(cellSpacingMetres(heights.grid)),
      params_(params),
      values_(static_cast<size_t>(heights.values.yCount) + 1),
      normals_(heights.values, spacing_, params.magnification) {}

TESSEL2_VECTOR_VERSIONS void ReliefShading::column(int x, std::uint8_t* levels) {
    const kernel::FastNormal normal(spacing_);
    const TVector3 L = params_.lightTravels;
    const double m = params_.magnification;
    if (m == 1)
        windowsOfColumn(heights_, outer_, x, ShadeValueKernel<false>{{normal, 1}, L.x, L.y, L.z}, values_.data());
    else
        windowsOfColumn(heights_, outer_, x, ShadeValueKernel<true>{{normal, m}, L.x, L.y, L.z}, values_.data());
    const ColumnNormals::Normal* exact = nullptr;  // the column's normals, once a cell needs them
    for (int y = 1; y <= heights_.yCount; ++y) {
        const double v = values_[static_cast<size_t>(y)];
        if (truncatesAsExtended(v)) {
            levels[y] = static_cast<std::uint8_t>(clampedLevel(v));
            continue;
        }
        if (!exact) exact = normals_.column(x);
        levels[y] = static_cast<std::uint8_t>(shadeLevel(exact[y], L));
    }
}

Rgb plainReliefColour(int shade, bool inside) {
    const auto g = static_cast<std::uint8_t>(shade);
    const Rgb c{g, g, g};
    return inside ? c : HalfMaskedColor(c);
}

RgbImage ReliefSmallMap(const MapCells& heights, float lower, float upper) {
    const MapGrid& g = heights.grid;
    const WindowRect place = SmallMapRect(g.XSizeKm, g.YSizeKm);
    RgbImage map(std::max(place.width, 0), place.height);
    // 240 rows give step 4, fewer than 100 give 1; the columns are sampled with the same step.
    const int step = std::max(g.YCount / 50, 1);
    const LD r = LD(g.XSizeKm) / g.YSizeKm;
    for (int y = 1; y <= g.YCount; y += step)
        for (int x = 1; x <= g.XCount; x += step) {
            const auto grey = static_cast<std::uint8_t>(ScaleIndex(heights.values.at(x, y), lower, upper));
            // A block's right edge is computed just as the next one's left edge, so truncation
            // opens no gap: with 256 columns, step 4 and r = 1, x = 65 runs from 25 to 26 and x =
            // 69 starts at 26.
            fillRect(map, static_cast<int>(r * (x - 1) / g.XCount * 100), static_cast<int>(LD(y - 1) / g.YCount * 100),
                     static_cast<int>(r * (x + step - 1) / g.XCount * 100),
                     static_cast<int>(LD(y + step - 1) / g.YCount * 100), {grey, grey, grey});
        }
    return map;
}

ReliefPicture drawPlainRelief(const MapCells& heights, const ReliefParams& params) {
    const CellColumns cells(heights.values, heights.mask);
    return drawRelief(heights, params, [&cells](int x) {
        return [column = cells(x)](int y, int level) { return plainReliefColour(level, column.inside(y)); };
    });
}

}  // namespace tessel2
