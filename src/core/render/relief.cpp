/*
 * Shades terrain by multiplying each cell's normal with the light vector, and turns levels or
 * values into grey pictures. The column shader does this in double for a whole column and falls
 * back to extended precision only where truncation is in doubt; a separate function computes a
 * single cell. drawPlainRelief supplies just the colour rule, and drawRelief drives the shader.
 * Both shading paths read one cell beyond the grid on each side, so Data's border must be filled
 * first.
 */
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

// Rounded to float once, here, so that the single-cell and the column path work on identical
// heights.
float magnified(float h, float m) { return static_cast<float>(LD(h) * m); }

int clampedLevel(LD v) {
    // The negated test also sends NaN to 0, which the cast below could not convert.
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
// True when truncating the double is certain to give the extended result. 137.5 passes;
// 137.0000000001 has a fraction below 1e-9 and must be recomputed. Values up to 0 or from 256 need
// no check because the clamp settles them, and NaN counts as settled too.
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

// Heights are magnified before the normal is taken, since the magnification changes the slope. On
// flat ground a light with L.z = -0.5 gives 127.5, cut to 127.
int ReliefShadeLevel(const AppState& s, int x, int y) {
    const Grid& d = s.Data;
    const float m = s.Magnification;
    const TVector3 n = CellNormal(magnified(d[x][y], m), magnified(d[x][y - 1], m), magnified(d[x - 1][y], m),
                                  magnified(d[x + 1][y], m), magnified(d[x][y + 1], m), cellSpacingMetres(s));
    return shadeLevel(n.x, n.y, n.z, s.LightVector);
}

// Holds a reference to the state, which must outlive the shader, while the spacing is fixed here.
// The extra entry in values_ lets rows be indexed from 1.
ReliefShader::ReliefShader(const AppState& s)
    : s_(s), spacing_(cellSpacingMetres(s)), values_(static_cast<size_t>(s.YCount) + 1) {}

// Three neighbouring columns differ modulo 3, so the pointers column() holds never share a slot.
// Going from x = 5 to 6 computes only column 7, replacing column 4 in slot 1. Slots are keyed by x
// alone: Data and Magnification must not change during the shader's life.
const float* ReliefShader::heights(int x) {
    const float* h = s_.Data[x].data();
    const float M = s_.Magnification;
    if (M == 1) return h;
    const int slot = x % 3;
    std::vector<float>& c = magnified_[slot];
    if (magnifiedX_[slot] != x) {
        c.resize(static_cast<size_t>(s_.YCount) + 2);
        // Includes border rows 0 and YCount + 1, the outer neighbours of the first and last cells.
        for (int y = 0; y <= s_.YCount + 1; ++y) c[static_cast<size_t>(y)] = magnified(h[y], M);
        magnifiedX_[slot] = x;
    }
    return c.data();
}

TESSEL2_VECTOR_VERSIONS void ReliefShader::column(int x, std::uint8_t* levels) {
    const int m = s_.YCount;
    const kernel::FastNormal normal(spacing_);
    const TVector3 L = s_.LightVector;
    const kernel::Window w{heights(x - 1), heights(x), heights(x + 1)};
    double* __restrict v = values_.data();
#pragma GCC ivdep
    // Kept free of branches so that it can be vectorised; the doubtful values are sorted out in
    // the second loop.
    for (int y = 1; y <= m; ++y) v[y] = shadeValue(normal(w, y), L);
    for (int y = 1; y <= m; ++y) {
        int level;
        if (truncatesAsExtended(v[y])) {
            level = clampedLevel(v[y]);
        } else {
            // Only the product was stored, so the normal is computed again.
            const kernel::Normal c = normal(w, y);
            level = shadeLevel(c.x, c.y, c.z, L);
        }
        levels[y] = static_cast<std::uint8_t>(level);
    }
}

ShadeLevels reliefShadeLevels(const AppState& s) {
    ShadeLevels shade(s.XCount, s.YCount);
    ReliefShader shader(s);
    std::vector<std::uint8_t> levels(static_cast<size_t>(s.YCount) + 1);
    // Ascending x lets the shader reuse two of its three magnified columns at each step.
    for (int x = 1; x <= s.XCount; ++x) {
        shader.column(x, levels.data());
        for (int y = 1; y <= s.YCount; ++y) shade.at(x, y) = levels[static_cast<size_t>(y)];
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
    // A negative width would become a huge pixel count in RgbImage's size cast.
    RgbImage map(std::max(place.width, 0), place.height);
    const int step = std::max(s.YCount / 50, 1);
    const LD r = LD(s.XSizeKm) / s.YSizeKm;
    for (int y = 1; y <= s.YCount; y += step)
        for (int x = 1; x <= s.XCount; x += step) {
            // The grey comes from the unmagnified value itself; no light is involved.
            const auto g = static_cast<std::uint8_t>(ScaleIndex(s.Data[x][y], s.RangeMin, s.RangeMax));
            // Each sampled cell fills a block of step by step cells, and neighbouring blocks
            // compute their common edge from the same expression. With YCount = 128 the step is 2,
            // and y = 33 spans 25 to 26 (26.56 cut).
            fillRect(map, static_cast<int>(r * (x - 1) / s.XCount * 100), static_cast<int>(LD(y - 1) / s.YCount * 100),
                     static_cast<int>(r * (x + step - 1) / s.XCount * 100),
                     static_cast<int>(LD(y + step - 1) / s.YCount * 100), {g, g, g});
        }
    return map;
}

ReliefPicture drawPlainRelief(const AppState& s) {
    return drawRelief(s, [&s](int x, int y, int level) { return plainReliefColour(level, s.insideMask(x, y)); });
}

}  // namespace tessel2
