#include "core/render/relief.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "core/ops/fast_normal.h"
#include "core/ops/geometry.h"
#include "core/render/canvas.h"
#include "core/render/color_scales.h"
#include "core/render/plane_maps.h"
#include "core/render/scene/viewpoint_window.h"

namespace tessel2 {

namespace {

using LD = long double;

float magnified(float h, float m) { return static_cast<float>(LD(h) * m); }

int clampedLevel(LD v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<int>(v);
}

// Trunc(255 N . L) in extended precision.
int shadeLevel(double nx, double ny, double nz, TVector3 L) {
    return clampedLevel(255 * (LD(nx) * L.x + LD(ny) * L.y + LD(nz) * L.z));
}

// 255 N . L in double: the products of two floats are exact, so the double
// sum is within 2^-50 of the extended one, and the truncation differs only
// for a value that close to a whole number.
double shadeValue(const kernel::Normal& n, TVector3 L) { return 255 * (n.x * L.x + n.y * L.y + n.z * L.z); }
bool truncatesAsExtended(double v) {
    const double fraction = v - std::floor(v);
    return !(v > 0) || v >= 256 || (fraction > 1e-9 && fraction < 1 - 1e-9);
}

}  // namespace

void requireDrawableTerrain(const AppState& s) {
    if (s.XCount < 3 || s.YCount < 3) {
        const std::string size = std::to_string(s.XCount) + " × " + std::to_string(s.YCount);
        throw Error("要素数が " + size + " のデータはレリーフやサーフェスに描けません。縦横とも 3 以上の要素数が必要です。",
                    "cannot draw a relief or a surface of a grid of " + std::to_string(s.XCount) + " x " +
                        std::to_string(s.YCount) + " cells: both need at least 3 cells along each axis");
    }
    checkPlaneMapExtents(s, "レリーフやサーフェス", "a relief or a surface");
}

int ReliefShadeLevel(const AppState& s, int x, int y) {
    const Grid& d = s.Data;
    const float m = s.Magnification;
    const TVector3 n = CellNormal(magnified(d[x][y], m), magnified(d[x][y - 1], m), magnified(d[x - 1][y], m),
                                  magnified(d[x + 1][y], m), magnified(d[x][y + 1], m), cellSpacingMetres(s));
    return shadeLevel(n.x, n.y, n.z, s.LightVector);
}

TESSEL2_VECTOR_VERSIONS ShadeLevels reliefShadeLevels(const AppState& s) {
    const int n = s.XCount, m = s.YCount;
    ShadeLevels shade(n, m);
    const kernel::FastNormal normal(cellSpacingMetres(s));
    const float M = s.Magnification;
    const TVector3 L = s.LightVector;
    // Columns x - 1, x and x + 1 of the magnified heights, rolled along x
    // (Data's own columns when nothing is magnified).
    std::vector<float> magnifiedColumns[3];
    auto column = [&](int x) -> const float* {
        const float* h = s.Data[x].data();
        if (M == 1) return h;
        std::vector<float>& c = magnifiedColumns[x % 3];
        c.resize(static_cast<size_t>(m) + 2);
        for (int y = 0; y <= m + 1; ++y) c[y] = magnified(h[y], M);
        return c.data();
    };
    std::vector<double> values(static_cast<size_t>(m) + 1);
    const float* west = column(0);
    const float* col = column(1);
    for (int x = 1; x <= n; ++x) {
        const float* east = column(x + 1);
        const kernel::Window w{west, col, east};
        double* __restrict v = values.data();
#pragma GCC ivdep
        for (int y = 1; y <= m; ++y) v[y] = shadeValue(normal(w, y), L);
        for (int y = 1; y <= m; ++y) {
            int level;
            if (truncatesAsExtended(v[y])) {
                level = clampedLevel(v[y]);
            } else {
                const kernel::Normal c = normal(w, y);
                level = shadeLevel(c.x, c.y, c.z, L);
            }
            shade.at(x, y) = static_cast<std::uint8_t>(level);
        }
        west = col;
        col = east;
    }
    return shade;
}

Rgb plainReliefColour(int shade, bool inside) {
    const auto g = static_cast<std::uint8_t>(shade);
    const Rgb c{g, g, g};
    return inside ? c : HalfMaskedColor(c);
}

RgbImage ReliefSmallMap(const AppState& s) {
    const WindowRect place = SmallMapRect(s.XSizeKm, s.YSizeKm);
    RgbImage map(std::max(place.width, 0), place.height);
    const int step = std::max(s.YCount / 50, 1);
    const LD r = LD(s.XSizeKm) / s.YSizeKm;
    for (int y = 1; y <= s.YCount; y += step)
        for (int x = 1; x <= s.XCount; x += step) {
            const auto g = static_cast<std::uint8_t>(ScaleIndex(s.Data[x][y], s.RangeMin, s.RangeMax));
            fillRect(map, static_cast<int>(r * (x - 1) / s.XCount * 100), static_cast<int>(LD(y - 1) / s.YCount * 100),
                     static_cast<int>(r * (x + step - 1) / s.XCount * 100),
                     static_cast<int>(LD(y + step - 1) / s.YCount * 100), {g, g, g});
        }
    return map;
}

namespace {

// The relief picture, each cell coloured by colourOf(x, y, shade level).
template <typename ColourOf>
ReliefPicture paintRelief(const AppState& s, ColourOf colourOf) {
    ReliefPicture p;
    const ShadeLevels shade = reliefShadeLevels(s);
    p.relief = paintCells(s, cellColours(s, [&](int x, int y) { return colourOf(x, y, shade(x, y)); }));
    p.clientWidth = p.relief.width() + 16;
    p.clientHeight = 616;
    return p;
}

}  // namespace

ReliefPicture drawRelief(const AppState& s, const ReliefColour& colourOf) { return paintRelief(s, colourOf); }

ReliefPicture drawPlainRelief(const AppState& s) {
    return paintRelief(s, [&s](int x, int y, int level) { return plainReliefColour(level, s.insideMask(x, y)); });
}

}  // namespace tessel2
