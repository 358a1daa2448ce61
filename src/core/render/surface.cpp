#include "core/render/surface.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ops/fast_normal.h"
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

namespace {

// TriangleBrightness in double where that truncates alike: the products of
// two floats are exact and the double sum within 2^-51 of the extended one.
int fastBrightness(TVector3 n, TVector3 L) {
    const double v = 256 * (double(n.x) * L.x + double(n.y) * L.y + double(n.z) * L.z);
    if (!(v > 0)) return 0;
    if (v >= 256) return 255;
    const double fraction = v - std::floor(v);
    if (fraction > 1e-9 && fraction < 1 - 1e-9) return std::min(static_cast<int>(v), 255);
    return TriangleBrightness(n, L);
}

// The corners stored in the order in which the painter's order reaches them:
// in the grid mirrored as the order's case mirrors it, diagonal by diagonal,
// so that the corners of the cells along a diagonal lie side by side.
class DiagonalLayout {
public:
    DiagonalLayout(int xCount, int yCount, PaintersCase order)
        : X(xCount), Y(yCount),
          flipX(order == PaintersCase::LowXHighY || order == PaintersCase::LowXLowY),
          flipY(order == PaintersCase::HighXLowY || order == PaintersCase::LowXLowY),
          offset(static_cast<size_t>(xCount + yCount) + 2) {
        for (int d = 0; d <= X + Y; ++d) offset[d + 1] = offset[d] + (std::min(X, d) - std::max(0, d - Y) + 1);
    }
    size_t size() const { return offset.back(); }
    size_t index(int i, int j) const {
        const int a = flipX ? X - i : i, b = flipY ? Y - j : j, d = a + b;
        return offset[d] + static_cast<size_t>(a - std::max(0, d - Y));
    }

private:
    int X, Y;
    bool flipX, flipY;
    std::vector<size_t> offset;
};

// A corner as the drawing needs it: its pixel (x = NotDrawn when it lies on
// or behind the eye's plane) and its height.
struct DrawCorner {
    int x, y;
    float h;
};
constexpr int NotDrawn = std::numeric_limits<int>::min();

}  // namespace

SurfaceColouring plainSurfaceColouring(const AppState& s) {
    return {[&s](int cx, int cy) { return std::uint32_t{s.insideMask(cx, cy)}; },
            [](std::uint32_t inside, int b) { return plainSurfaceColour(b, inside != 0); }};
}

RgbImage drawSurface(const AppState& s, const CornerHeights& corners, const SurfaceColouring& colouring) {
    RgbImage image(SurfacePictureWidth, SurfacePictureHeight, {0, 0, 0});
    const float f = static_cast<float>(LD(s.FocalLength) / 18);
    const Camera camera(s.Viewpoint, s.ViewTarget, f);
    if (!camera.valid()) return image;
    auto project = [&](TVector3 p, Point& at) {
        float sx = 0, sy = 0;
        if (!camera.project(p, sx, sy)) return false;
        at = {ScreenX(sx), ScreenY(sy)};
        return true;
    };

    // The base outline at height 0, in silver.
    Pen pen(image, {192, 192, 192});
    const TVector3 base[] = {{0, 0, 0}, {s.XSizeKm, 0, 0}, {s.XSizeKm, s.YSizeKm, 0}, {0, s.YSizeKm, 0}, {0, 0, 0}};
    bool previous = false;
    for (const TVector3& corner : base) {
        Point at;
        const bool drawn = project(corner, at);
        if (drawn && previous)
            pen.lineTo(at.x, at.y);
        else if (drawn)
            pen.moveTo(at.x, at.y);
        previous = drawn;
    }

    const int X = corners.xCount, Y = corners.yCount;
    std::vector<float> xs(static_cast<size_t>(X) + 1), ys(static_cast<size_t>(Y) + 1);
    for (int i = 0; i <= X; ++i) xs[i] = cornerPosition(s, corners, i, 0).x;
    for (int j = 0; j <= Y; ++j) ys[j] = cornerPosition(s, corners, 0, j).y;

    const PaintersCase order = paintersCase(s.Viewpoint, s.ViewTarget);
    const DiagonalLayout layout(X, Y, order);
    std::vector<DrawCorner> drawCorners(layout.size());
    for (int j = 0; j <= Y; ++j)
        for (int i = 0; i <= X; ++i) {
            const float h = corners(i, j);
            Point at;
            const bool drawn = project({xs[i], ys[j], h}, at);
            drawCorners[layout.index(i, j)] = {drawn ? at.x : NotDrawn, at.y, h};
        }

    // The cells' words, in the same order as the corners.
    const DiagonalLayout cellLayout(X - 1, Y - 1, order);
    std::vector<std::uint32_t> cellWords(cellLayout.size());
    for (int cx = 1; cx <= X; ++cx)
        for (int cy = 1; cy <= Y; ++cy) cellWords[cellLayout.index(cx - 1, cy - 1)] = colouring.cell(cx, cy);

    const TVector3 light = s.LightVector;
    forEachTriangleInPaintersOrder(X, Y, order, [&](const CellTriangle& t) {
        const DrawCorner* c[3];
        TVector3 p[3];
        for (int n = 0; n < 3; ++n) {
            const Corner& k = t.corners[n];
            c[n] = &drawCorners[layout.index(k.i, k.j)];
            if (c[n]->x == NotDrawn) return;
            p[n] = {xs[k.i], ys[k.j], c[n]->h};
        }
        TVector3 normal;
        if (!kernel::surfaceNormalFast(p[0], p[1], p[2], normal)) normal = SurfaceNormal({p[0], p[1], p[2]});
        const int b = fastBrightness(normal, light);
        const Rgb colour = colouring.colour(cellWords[cellLayout.index(t.cx - 1, t.cy - 1)], b);
        fillTriangle(image, {c[0]->x, c[0]->y}, {c[1]->x, c[1]->y}, {c[2]->x, c[2]->y}, colour);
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
    p.surface = drawSurface(s, corners, plainSurfaceColouring(s));
    return p;
}

}  // namespace tessel2
