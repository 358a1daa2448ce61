#include "core/render/surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/ops/fast_normal.h"  // TESSEL2_VECTOR_VERSIONS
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

CornerHeights CornerHeight(const GridView& d, float m) {
    const int X = d.xCount, Y = d.yCount;
    CornerHeights c;
    c.xCount = X;
    c.yCount = Y;
    c.heights.resize(static_cast<size_t>(X + 1) * (Y + 1));
    auto at = [&](int i, int j) -> float& { return c.heights[static_cast<size_t>(j) * (X + 1) + i]; };
    for (int i = 1; i <= X - 1; ++i) {
        const float* d0 = d.column(i);
        const float* d1 = d.column(i + 1);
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

TVector3 cornerPosition(const MapGrid& g, const CornerHeights& c, int i, int j) {
    return {static_cast<float>(LD(g.XSizeKm) * i / g.XCount), static_cast<float>(LD(g.YSizeKm) * j / g.YCount),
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

// A corner of a triangle in double.
struct P3 {
    double x, y, z;
};

// TriangleBrightness(SurfaceNormal(p0, p1, p2), L) in double, branch-free so
// that a row of cells runs side by side: the same Newell sums, each within
// 2^-50 of the sum of its terms' sizes of the exact value (as SurfaceNormal's
// extended ones are), the length the same way, the float quotients by the
// double reciprocal (see FastNormal), the dot product as TriangleBrightness
// truncates it. `settled` is false where any of these could round otherwise.
[[gnu::always_inline]] inline int brightness(P3 p0, P3 p1, P3 p2, double lx, double ly, double lz, bool& settled) {
    constexpr double Tolerance = 0x1p-50;
    double nx = 0, ny = 0, nz = 0, sx = 0, sy = 0, sz = 0;
    auto edge = [&](const P3& a, const P3& b) {
        const double tx = (a.y - b.y) * (a.z + b.z), ty = (a.z - b.z) * (a.x + b.x), tz = (a.x - b.x) * (a.y + b.y);
        nx += tx;
        ny += ty;
        nz += tz;
        sx += std::fabs(tx);
        sy += std::fabs(ty);
        sz += std::fabs(tz);
    };
    edge(p0, p1);
    edge(p1, p2);
    edge(p2, p0);
    auto oneFloat = [](double v, double error, float& out) {
        out = static_cast<float>(v);
        return (static_cast<float>(v - error) == out) & (static_cast<float>(v + error) == out);
    };
    float fx, fy, fz, l;
    bool sure = oneFloat(nx, sx * Tolerance, fx) & oneFloat(ny, sy * Tolerance, fy) & oneFloat(nz, sz * Tolerance, fz);
    const double length = std::sqrt(double(fx) * fx + double(fy) * fy + double(fz) * fz);
    sure = sure & oneFloat(length, length * Tolerance, l) & (l > 0);
    const double inverse = 1 / double(l);
    const double ux = static_cast<float>(fx * inverse), uy = static_cast<float>(fy * inverse),
                 uz = static_cast<float>(fz * inverse);
    // The products of two floats are exact, the sum within 2^-51 of the
    // extended one: only a value that close to a whole number is in doubt.
    double v = 256 * (ux * lx + uy * ly + uz * lz);
    const double fraction = v - std::floor(v);
    const bool clamped = !(v > 0) | (v >= 256);
    sure = sure & (clamped | ((fraction > 1e-9) & (fraction < 1 - 1e-9)));
    v = v > 0 ? v : 0;
    v = v < 255 ? v : 255;
    settled = sure;
    return static_cast<int>(v);
}

// The brightness of the far and the near triangle of every cell of one row:
// cells cx = 1..n of row cy between corner rows cy - 1 (heights h0, y0) and
// cy (h1, y1), xs[i] the x of corner column i. Each triangle's corners in
// the order of the drawing case.
template <PaintersCase Case>
[[gnu::always_inline]] inline void brightnessRow(const float* __restrict xs, float y0, float y1,
                                                 const float* __restrict h0, const float* __restrict h1, int n,
                                                 TVector3 L, std::uint8_t* __restrict far,
                                                 std::uint8_t* __restrict near, std::uint8_t* __restrict settled) {
    const double lx = L.x, ly = L.y, lz = L.z;
    for (int i = 0; i < n; ++i) {
        // c00, c10, c01, c11.
        const P3 c[4] = {{xs[i], y0, h0[i]}, {xs[i + 1], y0, h0[i + 1]}, {xs[i], y1, h1[i]},
                         {xs[i + 1], y1, h1[i + 1]}};
        constexpr std::array<int, 3> f = triangleCorners(Case, false), m = triangleCorners(Case, true);
        bool farSettled, nearSettled;
        const int bFar = brightness(c[f[0]], c[f[1]], c[f[2]], lx, ly, lz, farSettled);
        const int bNear = brightness(c[m[0]], c[m[1]], c[m[2]], lx, ly, lz, nearSettled);
        far[i] = static_cast<std::uint8_t>(bFar);
        near[i] = static_cast<std::uint8_t>(bNear);
        settled[i] = farSettled & nearSettled;
    }
}

TESSEL2_VECTOR_VERSIONS void brightnessRow(PaintersCase order, const float* __restrict xs, float y0, float y1,
                                           const float* __restrict h0, const float* __restrict h1, int n, TVector3 L,
                                           std::uint8_t* __restrict far, std::uint8_t* __restrict near,
                                           std::uint8_t* __restrict settled) {
    switch (order) {
        case PaintersCase::HighXHighY:
            return brightnessRow<PaintersCase::HighXHighY>(xs, y0, y1, h0, h1, n, L, far, near, settled);
        case PaintersCase::LowXHighY:
            return brightnessRow<PaintersCase::LowXHighY>(xs, y0, y1, h0, h1, n, L, far, near, settled);
        case PaintersCase::HighXLowY:
            return brightnessRow<PaintersCase::HighXLowY>(xs, y0, y1, h0, h1, n, L, far, near, settled);
        case PaintersCase::LowXLowY:
            return brightnessRow<PaintersCase::LowXLowY>(xs, y0, y1, h0, h1, n, L, far, near, settled);
    }
}

// Corners (or cells) stored in the order in which the painter's order reaches
// them: in the grid mirrored as the order's case mirrors it, diagonal by
// diagonal, so that those of the cells along a diagonal lie side by side.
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

// A corner as the drawing needs it: its pixel, x = NotDrawn when it lies on
// or behind the eye's plane.
struct DrawCorner {
    int x, y;
};
constexpr int NotDrawn = std::numeric_limits<int>::min();

// A cell as the drawing needs it: its colouring word and the brightness of
// its far and its near triangle.
struct DrawCell {
    std::uint32_t word;
    std::uint8_t far, near;
};

// The corners a drawing uses: all of them, or for a preview every step-th
// on each axis and the last one, so that the preview spans the region. A
// preview's cell covers step x step cells of the dataset (fewer at the far
// edges) and is coloured as the first of them.
struct CornerGrid {
    int X = 0, Y = 0;                // cells along each axis
    std::vector<float> xs, ys;       // the scene x of corner column i, the y of corner row j
    std::vector<int> cellX, cellY;   // the dataset cell whose colouring cell (cx, cy) takes: (cellX[cx - 1], cellY[cy - 1])
    std::vector<float> ownHeights;   // a preview's heights
    const float* heights = nullptr;  // corner (i, j) at j * (X + 1) + i

    float height(int i, int j) const { return heights[static_cast<size_t>(j) * (X + 1) + i]; }
};

// 0, step, 2 step, ... below count, then count.
std::vector<int> everyStep(int count, int step) {
    std::vector<int> at;
    for (int i = 0; i < count; i += step) at.push_back(i);
    at.push_back(count);
    return at;
}

CornerGrid cornerGrid(const MapGrid& mapGrid, const CornerHeights& corners, int step) {
    const std::vector<int> ci = everyStep(corners.xCount, step), cj = everyStep(corners.yCount, step);
    CornerGrid g;
    g.X = static_cast<int>(ci.size()) - 1;
    g.Y = static_cast<int>(cj.size()) - 1;
    for (const int i : ci) g.xs.push_back(cornerPosition(mapGrid, corners, i, 0).x);
    for (const int j : cj) g.ys.push_back(cornerPosition(mapGrid, corners, 0, j).y);
    for (int k = 0; k < g.X; ++k) g.cellX.push_back(ci[k] + 1);
    for (int k = 0; k < g.Y; ++k) g.cellY.push_back(cj[k] + 1);
    if (step == 1) {
        g.heights = corners.heights.data();
        return g;
    }
    g.ownHeights.reserve(ci.size() * cj.size());
    for (const int j : cj)
        for (const int i : ci) g.ownHeights.push_back(corners(i, j));
    g.heights = g.ownHeights.data();
    return g;
}

// The picture, each triangle coloured by colour(cell(cx, cy), b) (see SurfaceColouring).
template <typename CellWord, typename Colour>
RgbImage paintSurface(const MapGrid& g, const CornerHeights& corners, const SurfaceParams& params, int step,
                      CellWord cell, Colour colour) {
    RgbImage image(SurfacePictureWidth, SurfacePictureHeight, {0, 0, 0});
    const float f = static_cast<float>(LD(params.focalLength) / 18);
    const Camera camera(params.eye, params.target, f);
    if (!camera.valid()) return image;
    auto project = [&](TVector3 p, Point& at) {
        float sx = 0, sy = 0;
        if (!camera.project(p, sx, sy)) return false;
        at = {ScreenX(sx), ScreenY(sy)};
        return true;
    };

    // The base outline at height 0, in silver.
    Pen pen(image, {192, 192, 192});
    const TVector3 base[] = {{0, 0, 0}, {g.XSizeKm, 0, 0}, {g.XSizeKm, g.YSizeKm, 0}, {0, g.YSizeKm, 0}, {0, 0, 0}};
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

    const CornerGrid grid = cornerGrid(g, corners, step);
    const int X = grid.X, Y = grid.Y;
    const std::vector<float>& xs = grid.xs;
    const std::vector<float>& ys = grid.ys;
    auto cornerRow = [&](int j) { return grid.heights + static_cast<size_t>(j) * (X + 1); };

    // Every corner's pixel and every cell's word and brightness, row by row,
    // stored in the order in which the drawing reaches them.
    const PaintersCase order = paintersCase(params.eye, params.target);
    const DiagonalLayout cornerLayout(X, Y, order), cellLayout(X - 1, Y - 1, order);
    std::vector<DrawCorner> drawCorners(cornerLayout.size());
    std::vector<DrawCell> drawCells(cellLayout.size());
    std::vector<float> sx(static_cast<size_t>(X) + 1), sy(sx.size());
    std::vector<std::uint8_t> drawn(sx.size()), far(X), near(X), settled(X);
    const TVector3 light = params.towardsLight;
    for (int j = 0; j <= Y; ++j) {
        camera.projectRow(xs.data(), ys[j], cornerRow(j), X + 1, sx.data(), sy.data(), drawn.data());
        for (int i = 0; i <= X; ++i)
            drawCorners[cornerLayout.index(i, j)] = {drawn[i] ? ScreenX(sx[i]) : NotDrawn, ScreenY(sy[i])};
        if (j == 0) continue;
        const int cy = j;
        brightnessRow(order, xs.data(), ys[j - 1], ys[j], cornerRow(j - 1), cornerRow(j), X, light, far.data(),
                      near.data(), settled.data());
        for (int cx = 1; cx <= X; ++cx) {
            if (!settled[cx - 1]) {
                // The extended computation, for the few triangles double leaves in doubt.
                for (const bool isNear : {false, true}) {
                    const CellTriangle t = cellTriangle(cx, cy, order, isNear);
                    std::array<TVector3, 3> p;
                    for (int n = 0; n < 3; ++n) {
                        const Corner c = t.corners[n];
                        p[n] = {xs[c.i], ys[c.j], grid.height(c.i, c.j)};
                    }
                    const int b = TriangleBrightness(SurfaceNormal(p), light);
                    (isNear ? near : far)[cx - 1] = static_cast<std::uint8_t>(b);
                }
            }
            drawCells[cellLayout.index(cx - 1, cy - 1)] = {0, far[cx - 1], near[cx - 1]};
        }
    }
    for (int cx = 1; cx <= X; ++cx)
        for (int cy = 1; cy <= Y; ++cy)
            drawCells[cellLayout.index(cx - 1, cy - 1)].word = cell(grid.cellX[cx - 1], grid.cellY[cy - 1]);

    forEachTriangleInPaintersOrder(X, Y, order, [&](const CellTriangle& t) {
        Point at[3];
        for (int n = 0; n < 3; ++n) {
            const DrawCorner& c = drawCorners[cornerLayout.index(t.corners[n].i, t.corners[n].j)];
            if (c.x == NotDrawn) return;
            at[n] = {c.x, c.y};
        }
        const DrawCell& c = drawCells[cellLayout.index(t.cx - 1, t.cy - 1)];
        fillTriangle(image, at[0], at[1], at[2], colour(c.word, t.near ? c.near : c.far));
    });
    return image;
}

// The plain surface's colouring: grey, blue-grey where the cell lies outside
// the mask (MaskData alone decides).
Rgb plainTriangleColour(std::uint32_t inside, int b) { return plainSurfaceColour(b, inside != 0); }

}  // namespace

RgbImage drawSurface(const MapGrid& grid, const CornerHeights& corners, const SurfaceParams& params,
                     const SurfaceColouring& colouring, int cornerStep) {
    return paintSurface(grid, corners, params, cornerStep, colouring.cell, colouring.colour);
}

int previewCornerStep(double millisPerCell, int xCount, int yCount, double budgetMillis) {
    auto cells = [&](int k) { return double((xCount + k - 1) / k) * ((yCount + k - 1) / k); };
    int k = 1;
    while (k < std::max(xCount, yCount) && cells(k) * millisPerCell > budgetMillis) ++k;
    return k;
}

RgbImage SurfaceSmallMap(const MapGrid& g, const CornerHeights& c) {
    const WindowRect place = SmallMapRect(g.XSizeKm, g.YSizeKm);
    RgbImage map(std::max(place.width, 0), place.height);
    const int step = std::max((g.YCount + 1) / 50, 1);
    const LD r = LD(g.XSizeKm) / g.YSizeKm;
    const LD range = LD(c.hmax) - c.hmin;
    for (int y = 1; y <= g.YCount + 1; y += step)
        for (int x = 1; x <= g.XCount + 1; x += step) {
            int level = 0;
            if (range > 0) {
                const LD v = (LD(c(x - 1, y - 1)) - c.hmin) / range * 256;
                level = v >= 255 ? 255 : v > 0 ? static_cast<int>(v) : 0;
            }
            const auto grey = static_cast<std::uint8_t>(level);
            fillRect(map, static_cast<int>(r * (x - 1) / (g.XCount + 1) * 100),
                     static_cast<int>(LD(y - 1) / (g.YCount + 1) * 100),
                     static_cast<int>(r * (x + step - 1) / (g.XCount + 1) * 100),
                     static_cast<int>(LD(y + step - 1) / (g.YCount + 1) * 100), {grey, grey, grey});
        }
    return map;
}

SurfacePicture drawPlainSurface(const MapGrid& grid, const MaskView& mask, const CornerHeights& corners,
                                const SurfaceParams& params, int cornerStep) {
    SurfacePicture p;
    p.surface = paintSurface(
        grid, corners, params, cornerStep, [&mask](int cx, int cy) -> std::uint32_t { return mask.takesPart(cx, cy); },
        plainTriangleColour);
    return p;
}

}  // namespace tessel2
