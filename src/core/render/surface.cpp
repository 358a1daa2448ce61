#include "core/render/surface.h"

#include <algorithm>
#include <cmath>

#include "core/ops/geometry.h"
#include "core/render/canvas.h"
#include "core/render/color_scales.h"
#include "core/render/scene/painters_order.h"
#include "core/render/scene/projection.h"
#include "core/render/scene/triangle_raster.h"
#include "core/render/scene/viewpoint_window.h"

namespace tessel2 {

namespace {

using LD = long double;

float extrapolated(float a, float b) { return static_cast<float>(2 * LD(a) - b); }

}  // namespace

CornerHeights CornerHeight(const AppState& s) {
    const int X = s.XCount, Y = s.YCount;
    CornerHeights c;
    c.xCount = X;
    c.yCount = Y;
    c.heights.resize(static_cast<size_t>(X + 1) * (Y + 1));
    auto at = [&](int i, int j) -> float& { return c.heights[static_cast<size_t>(j) * (X + 1) + i]; };
    const float m = s.Magnification;
    for (int i = 1; i <= X - 1; ++i) {
        const float* d0 = s.Data[i].data();
        const float* d1 = s.Data[i + 1].data();
        for (int j = 1; j <= Y - 1; ++j)
            at(i, j) = static_cast<float>((LD(d0[j]) + d1[j] + d0[j + 1] + d1[j + 1]) / 4 / 1000 * m);
    }
    for (int j = 1; j <= Y - 1; ++j) {
        at(0, j) = extrapolated(at(1, j), at(2, j));
        at(X, j) = extrapolated(at(X - 1, j), at(X - 2, j));
    }
    for (int i = 1; i <= X - 1; ++i) {
        at(i, 0) = extrapolated(at(i, 1), at(i, 2));
        at(i, Y) = extrapolated(at(i, Y - 1), at(i, Y - 2));
    }
    at(0, 0) = extrapolated(at(1, 1), at(2, 2));
    at(X, 0) = extrapolated(at(X - 1, 1), at(X - 2, 2));
    at(0, Y) = extrapolated(at(1, Y - 1), at(2, Y - 2));
    at(X, Y) = extrapolated(at(X - 1, Y - 1), at(X - 2, Y - 2));

    c.hmin = c.hmax = at(0, 0);
    double sum = 0;
    for (const float h : c.heights) {  // j outer, i inner
        sum += h;
        if (h < c.hmin) c.hmin = h;
        if (h > c.hmax) c.hmax = h;
    }
    c.sum = sum;
    return c;
}

double MeanCornerHeight(const CornerHeights& c) {
    return c.sum / (static_cast<double>(c.xCount + 1) * (c.yCount + 1));
}

TVector3 cornerPosition(const AppState& s, const CornerHeights& c, int i, int j) {
    return {static_cast<float>(LD(s.XSizeKm) * i / s.XCount), static_cast<float>(LD(s.YSizeKm) * j / s.YCount),
            c(i, j)};
}

int TriangleBrightness(TVector3 n, TVector3 L) {
    const LD v = 256 * (LD(n.x) * L.x + LD(n.y) * L.y + LD(n.z) * L.z);
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<int>(v);
}

Rgb plainSurfaceColour(int b, bool inside) {
    const auto g = static_cast<std::uint8_t>(b);
    const Rgb c{g, g, g};
    return inside ? c : HalfMaskedColor(c);
}

RgbImage drawSurface(const AppState& s, const CornerHeights& corners, const TriangleColour& colour) {
    RgbImage image(SurfacePictureWidth, SurfacePictureHeight, {0, 0, 0});
    const float f = static_cast<float>(LD(s.FocalLength) / 18);
    const Camera camera(s.Viewpoint, s.ViewTarget, f);
    if (!camera.valid()) return image;

    // Where each corner lands in the picture, and whether it can be drawn.
    struct Projected {
        Point at;
        bool drawn;
    };
    auto project = [&](TVector3 p) {
        float sx = 0, sy = 0;
        if (!camera.project(p, sx, sy)) return Projected{{}, false};
        return Projected{{ScreenX(sx), ScreenY(sy)}, true};
    };

    // The base outline at height 0, in silver.
    Pen pen(image, {192, 192, 192});
    const TVector3 base[] = {{0, 0, 0}, {s.XSizeKm, 0, 0}, {s.XSizeKm, s.YSizeKm, 0}, {0, s.YSizeKm, 0}, {0, 0, 0}};
    Projected previous = project(base[0]);
    pen.moveTo(previous.at.x, previous.at.y);
    for (int k = 1; k < 5; ++k) {
        const Projected p = project(base[k]);
        if (p.drawn && previous.drawn)
            pen.lineTo(p.at.x, p.at.y);
        else
            pen.moveTo(p.at.x, p.at.y);
        previous = p;
    }

    const int X = corners.xCount, Y = corners.yCount;
    std::vector<TVector3> positions(static_cast<size_t>(X + 1) * (Y + 1));
    std::vector<Projected> screen(positions.size());
    for (int j = 0; j <= Y; ++j)
        for (int i = 0; i <= X; ++i) {
            const size_t k = static_cast<size_t>(j) * (X + 1) + i;
            positions[k] = cornerPosition(s, corners, i, j);
            screen[k] = project(positions[k]);
        }

    const TVector3 light = s.LightVector;
    forEachTriangleInPaintersOrder(X, Y, paintersCase(s.Viewpoint, s.ViewTarget), [&](const CellTriangle& t) {
        size_t k[3];
        for (int n = 0; n < 3; ++n) {
            k[n] = static_cast<size_t>(t.corners[n].j) * (X + 1) + t.corners[n].i;
            if (!screen[k[n]].drawn) return;
        }
        const TVector3 normal = SurfaceNormal({positions[k[0]], positions[k[1]], positions[k[2]]});
        const int b = TriangleBrightness(normal, light);
        fillTriangle(image, screen[k[0]].at, screen[k[1]].at, screen[k[2]].at, colour(t.cx, t.cy, b));
    });
    return image;
}

RgbImage SurfaceSmallMap(const AppState& s, const CornerHeights& c) {
    const WindowRect place = SmallMapRect(s.XSizeKm, s.YSizeKm);
    RgbImage map(std::max(place.width, 0), place.height);
    const int step = std::max((s.YCount + 1) / 50, 1);
    const LD r = LD(s.XSizeKm) / s.YSizeKm;
    const LD range = LD(c.hmax) - c.hmin;
    for (int y = 1; y <= s.YCount + 1; y += step)
        for (int x = 1; x <= s.XCount + 1; x += step) {
            int g = 0;
            if (range > 0) {
                const LD v = (LD(c(x - 1, y - 1)) - c.hmin) / range * 256;
                g = v >= 255 ? 255 : v > 0 ? static_cast<int>(v) : 0;
            }
            const auto grey = static_cast<std::uint8_t>(g);
            fillRect(map, static_cast<int>(r * (x - 1) / (s.XCount + 1) * 100),
                     static_cast<int>(LD(y - 1) / (s.YCount + 1) * 100),
                     static_cast<int>(r * (x + step - 1) / (s.XCount + 1) * 100),
                     static_cast<int>(LD(y + step - 1) / (s.YCount + 1) * 100), {grey, grey, grey});
        }
    return map;
}

SurfacePicture drawPlainSurface(const AppState& s, const CornerHeights& corners) {
    SurfacePicture p;
    p.surface = drawSurface(s, corners, [&](int cx, int cy, int b) { return plainSurfaceColour(b, s.insideMask(cx, cy)); });
    return p;
}

}  // namespace tessel2
