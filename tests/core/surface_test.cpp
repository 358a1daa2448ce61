#include "core/render/surface.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <tuple>
#include "core/render/color_scales.h"

#include "core/ops/geometry.h"
#include "core/render/canvas.h"
#include "core/render/scene/painters_order.h"
#include "core/render/scene/projection.h"
#include "core/render/scene/triangle_raster.h"
#include "core/render/scene/viewpoint_window.h"
#include "support/fixtures.h"
#include "support/state_pictures.h"

namespace tessel2 {
namespace {

TEST(CornerHeight, MeansExtrapolationsAndTheirRange) {
    AppState s;
    // Values in metres: x^2 + 10 y, so the extrapolated corners differ from the means.
    testing::fillDataset(s, 4, 3, [](int x, int y) { return float(1000 * (x * x + 10 * y)); });
    s.Magnification = 1;
    const CornerHeights c = testing::cornerHeightsOf(s);
    ASSERT_EQ(c.heights.size(), 5u * 4u);
    // Inner corner (1, 1): cells (1, 1), (2, 1), (1, 2), (2, 2) in km.
    EXPECT_EQ(c(1, 1), (11 + 14 + 21 + 24) / 4.0f);
    EXPECT_EQ(c(2, 1), (14 + 19 + 24 + 29) / 4.0f);
    // Edge corners continue the two next corners inwards...
    EXPECT_EQ(c(0, 1), 2 * c(1, 1) - c(2, 1));
    EXPECT_EQ(c(4, 2), 2 * c(3, 2) - c(2, 2));
    EXPECT_EQ(c(2, 0), 2 * c(2, 1) - c(2, 2));
    EXPECT_EQ(c(1, 3), 2 * c(1, 2) - c(1, 1));
    // ...and the outer ones the diagonal.
    EXPECT_EQ(c(0, 0), 2 * c(1, 1) - c(2, 2));
    EXPECT_EQ(c(4, 0), 2 * c(3, 1) - c(2, 2));
    EXPECT_EQ(c(0, 3), 2 * c(1, 2) - c(2, 1));
    EXPECT_EQ(c(4, 3), 2 * c(3, 2) - c(2, 1));
    double sum = 0;
    float lo = c(0, 0), hi = c(0, 0);
    for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= 4; ++i) {
            sum += c(i, j);
            lo = std::min(lo, c(i, j));
            hi = std::max(hi, c(i, j));
        }
    EXPECT_EQ(c.hmin, lo);
    EXPECT_EQ(c.hmax, hi);
    EXPECT_EQ(MeanCornerHeight(c), sum / 20);

    // Magnification 2 doubles every corner and the mean.
    s.Magnification = 2;
    const CornerHeights doubled = testing::cornerHeightsOf(s);
    for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= 4; ++i) EXPECT_EQ(doubled(i, j), 2 * c(i, j)) << i << "," << j;
    EXPECT_EQ(MeanCornerHeight(doubled), 2 * MeanCornerHeight(c));
}

TEST(TriangleBrightness, FromTheNormalAndTheLight) {
    const TVector3 up{0, 0, 1};
    EXPECT_EQ(TriangleBrightness(up, normalised({10, 0, 10})), 181);  // 45 degrees
    EXPECT_EQ(TriangleBrightness(up, {0, 0, 1}), 255);                // 256 clamped
    EXPECT_EQ(TriangleBrightness(up, normalised({0, 1, -1})), 0);     // turned away
    EXPECT_EQ(TriangleBrightness(normalised({1, 0, 1}), normalised({1, 0, 1})), 255);
    EXPECT_EQ(plainSurfaceColour(181, true), (Rgb{181, 181, 181}));
    EXPECT_EQ(plainSurfaceColour(181, false), (Rgb{90, 90, 153}));
}

// A flat 6 x 6 km grid of 12 x 12 cells seen from the south, lit at 45
// degrees by a click 100 pixels right of the window's centre.
void flatScene(AppState& s) {
    testing::fillDataset(s, 12, 12, [](int, int) { return 200.0f; }, 6, 6);
    s.Magnification = 1;
    const CornerHeights c = testing::cornerHeightsOf(s);
    s.MeanHeight = MeanCornerHeight(c);
    testing::placeEyeByClick(s, 200, 260);
    s.FocalLength = 35;
    s.LightVector = normalised(SurfaceLightFromClick(300, 200, s.YSizeKm));
}

TEST(SurfacePicture, FlatGroundLitAt45DegreesIsGrey181) {
    AppState s;
    flatScene(s);
    s.MaskData[3][1] = -1;  // a cell on the far edge, outside the mask
    const SurfacePicture p = testing::plainSurfaceOf(s, testing::cornerHeightsOf(s));
    EXPECT_EQ(p.clientWidth, 976);
    EXPECT_EQ(p.clientHeight, 616);
    ASSERT_EQ(p.surface.width(), 960);
    ASSERT_EQ(p.surface.height(), 600);
    std::map<std::uint32_t, int> colours;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 960; ++x) ++colours[colorCode(p.surface.at(x, y))];
    // Black sky, the grey ground and the blue-grey masked cell; the silver
    // base outline, 200 m under the ground, is hidden by it.
    EXPECT_EQ(colours.size(), 3u);
    EXPECT_GT(colours[colorCode({181, 181, 181})], 300000);
    EXPECT_GT(colours[colorCode({90, 90, 153})], 100);
    EXPECT_GT(colours[colorCode({0, 0, 0})], 50000);
    // The target is in the middle of the ground.
    EXPECT_EQ(p.surface.at(480, 300), (Rgb{181, 181, 181}));
}

TEST(SurfacePicture, TrianglesReachingBehindTheEyeAreLeftOut) {
    AppState s;
    flatScene(s);
    // The eye 50 m over the ground at y = 5 km, looking north at the target:
    // the cells from y = 5.5 km on (cy >= 11) reach behind it and are not
    // drawn, where they would otherwise be mirrored into the picture.
    s.Viewpoint = {3, 5, 0.25f};
    const SurfaceColouring byRow{[](int, int cy) { return std::uint32_t(cy); },
                                 [](std::uint32_t cy, int) { return cy >= 11 ? Rgb{255, 0, 0} : Rgb{0, 255, 0}; }};
    const RgbImage picture = drawSurface(mapGridOf(s), testing::cornerHeightsOf(s), surfaceParams(s), byRow);
    int behind = 0, ahead = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 960; ++x) {
            behind += picture.at(x, y) == Rgb{255, 0, 0};
            ahead += picture.at(x, y) == Rgb{0, 255, 0};
        }
    EXPECT_EQ(behind, 0);
    EXPECT_GT(ahead, 10000);
}

// The surface drawn the plain way: every triangle in painter's order,
// projected, shaded and coloured with the extended computations.
RgbImage referenceSurface(const AppState& s, const CornerHeights& c) {
    RgbImage image(960, 600, {0, 0, 0});
    const Camera camera(s.Viewpoint, s.ViewTarget, static_cast<float>(static_cast<long double>(s.FocalLength) / 18));
    Pen pen(image, {192, 192, 192});
    const TVector3 base[] = {{0, 0, 0}, {s.XSizeKm, 0, 0}, {s.XSizeKm, s.YSizeKm, 0}, {0, s.YSizeKm, 0}, {0, 0, 0}};
    // Each side whose ends are both in front of the eye.
    for (int k = 1; k < 5; ++k) {
        float x0, y0, x1, y1;
        if (!camera.project(base[k - 1], x0, y0) || !camera.project(base[k], x1, y1)) continue;
        pen.moveTo(ScreenX(x0), ScreenY(y0));
        pen.lineTo(ScreenX(x1), ScreenY(y1));
    }
    forEachTriangleInPaintersOrder(c.xCount, c.yCount, paintersCase(s.Viewpoint, s.ViewTarget), [&](const CellTriangle& t) {
        std::array<TVector3, 3> p;
        Point at[3];
        for (int n = 0; n < 3; ++n) {
            p[n] = cornerPosition(mapGridOf(s), c, t.corners[n].i, t.corners[n].j);
            float sx, sy;
            if (!camera.project(p[n], sx, sy)) return;
            at[n] = {ScreenX(sx), ScreenY(sy)};
        }
        const int b = TriangleBrightness(SurfaceNormal(p), s.LightVector);
        fillTriangle(image, at[0], at[1], at[2], plainSurfaceColour(b, s.insideMask(t.cx, t.cy)));
    });
    return image;
}

void expectSamePicture(const RgbImage& a, const RgbImage& b, int X, int Y) {
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.at(x, y) == b.at(x, y)) && differ++ == 0) {
                firstX = x;
                firstY = y;
            }
    EXPECT_EQ(differ, 0) << "click " << X << "," << Y << ": first at " << firstX << "," << firstY;
}

TEST(SurfacePicture, EqualsThePlainDrawingFromEverySide) {
    AppState s;
    std::mt19937 random(23);
    std::uniform_real_distribution<float> noise(-20, 20);
    testing::fillDataset(s, 70, 50, [&](int x, int y) {
        return std::round((300 + 200 * std::sin(x / 9.0) * std::cos(y / 7.0) + noise(random)) * 10) / 10;
    }, 3.5f, 2.5f);
    for (int x = 20; x <= 30; ++x) s.MaskData[x][10] = -1;
    s.Magnification = 3;
    const CornerHeights c = testing::cornerHeightsOf(s);
    s.MeanHeight = MeanCornerHeight(c);
    s.FocalLength = 35;
    s.LightVector = normalised(SurfaceLightFromClick(130, 90, s.YSizeKm));
    // Clicks on every side of the small map, the eye at the proposed height.
    for (const auto& [X, Y] : {std::pair{200, 300}, {380, 120}, {60, 60}, {330, 290}, {200, 120}, {20, 200}}) {
        testing::placeEyeByClick(s, X, Y);
        expectSamePicture(testing::plainSurfaceOf(s, c).surface, referenceSurface(s, c), X, Y);
    }
    // An eye low inside the region, with triangles behind it left out.
    s.Viewpoint = {1.2f, 2.1f, 0.8f};
    expectSamePicture(testing::plainSurfaceOf(s, c).surface, referenceSurface(s, c), 0, 0);

    // Whole metres on cells of a quarter km: many sums fall on ties between
    // two floats, which double leaves to the extended computation.
    testing::fillDataset(s, 40, 40, [&](int x, int y) { return std::round(300 + 150 * std::sin(x * y / 40.0)); }, 10,
                         10);
    const CornerHeights ties = testing::cornerHeightsOf(s);
    s.MeanHeight = MeanCornerHeight(ties);
    for (const auto& [X, Y] : {std::pair{200, 300}, {20, 20}}) {
        testing::placeEyeByClick(s, X, Y);
        expectSamePicture(testing::plainSurfaceOf(s, ties).surface, referenceSurface(s, ties), X, Y);
    }
}

TEST(SurfaceSmallMap, GreysFromLowestToHighestCorner) {
    AppState s;
    testing::fillDataset(s, 99, 49, [](int x, int) { return float(10 * x); }, 20, 10);
    s.Magnification = 1;
    const CornerHeights c = testing::cornerHeightsOf(s);
    const RgbImage map = SurfaceSmallMap(mapGridOf(s), c);
    ASSERT_EQ(map.width(), 200);
    ASSERT_EQ(map.height(), 100);
    EXPECT_EQ(map.at(0, 0), (Rgb{0, 0, 0}));          // corner column 0: hmin
    EXPECT_EQ(map.at(199, 99), (Rgb{255, 255, 255}));  // the last: hmax, 256 clamped
    EXPECT_LT(map.at(60, 50).r, map.at(140, 50).r);
    // Constant data: grey 0, no division by zero.
    testing::fillDataset(s, 10, 10, [](int, int) { return 3.0f; });
    const RgbImage flat = SurfaceSmallMap(mapGridOf(s), testing::cornerHeightsOf(s));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(flat.at(x, y), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace tessel2
