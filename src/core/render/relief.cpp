#include "core/render/relief.h"

#include <algorithm>
#include <cmath>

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

// The same, in double where that truncates alike: the products of two floats
// are exact, so the double sum is within 2^-50 of the extended one, and only
// a value that close to a whole number needs the extended sum.
int fastShadeLevel(const kernel::Normal& n, TVector3 L) {
    const double v = 255 * (n.x * L.x + n.y * L.y + n.z * L.z);
    if (!(v > 0)) return 0;
    if (v >= 256) return 255;
    const double fraction = v - std::floor(v);
    if (fraction > 1e-9 && fraction < 1 - 1e-9) return std::min(static_cast<int>(v), 255);
    return shadeLevel(n.x, n.y, n.z, L);
}

}  // namespace

int ReliefShadeLevel(const AppState& s, int x, int y) {
    const Grid& d = s.Data;
    const float m = s.Magnification;
    const TVector3 n = CellNormal(magnified(d[x][y], m), magnified(d[x][y - 1], m), magnified(d[x - 1][y], m),
                                  magnified(d[x + 1][y], m), magnified(d[x][y + 1], m), cellSpacingMetres(s));
    return shadeLevel(n.x, n.y, n.z, s.LightVector);
}

ShadeLevels reliefShadeLevels(const AppState& s) {
    const int n = s.XCount, m = s.YCount;
    ShadeLevels shade(n, m);
    const kernel::FastNormal normal(cellSpacingMetres(s));
    const float M = s.Magnification;
    // Columns x - 1, x and x + 1 of the magnified heights, rolled along x.
    std::vector<float> columns[3];
    auto fill = [&](std::vector<float>& column, int x) {
        column.resize(static_cast<size_t>(m) + 2);
        const float* h = s.Data[x].data();
        for (int y = 0; y <= m + 1; ++y) column[y] = magnified(h[y], M);
    };
    fill(columns[0], 0);
    fill(columns[1], 1);
    for (int x = 1; x <= n; ++x) {
        std::vector<float>& west = columns[(x - 1) % 3];
        std::vector<float>& col = columns[x % 3];
        std::vector<float>& east = columns[(x + 1) % 3];
        fill(east, x + 1);
        const kernel::Window w{west.data(), col.data(), east.data()};
        for (int y = 1; y <= m; ++y) shade.at(x, y) = static_cast<std::uint8_t>(fastShadeLevel(normal(w, y), s.LightVector));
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

ReliefPicture drawPlainRelief(const AppState& s) {
    ReliefPicture p;
    const ShadeLevels shade = reliefShadeLevels(s);
    p.relief = paintRelief(s, shade, [&](int x, int y, int level) { return plainReliefColour(level, s.insideMask(x, y)); });
    p.clientWidth = p.relief.width() + 16;
    p.clientHeight = 616;
    return p;
}

}  // namespace tessel2
