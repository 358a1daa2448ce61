// The camera of the surface views: the viewpoint window's formulas, the
// perspective projection and the painter's order.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/render/scene/light_angles.h"
#include "core/render/scene/painters_order.h"
#include "core/render/scene/projection.h"
#include "core/render/scene/viewpoint_window.h"

namespace tessel2 {
namespace {

TEST(ViewpointWindow, ClickFormulas) {
    // A 10 x 10 km region: the map spans x = 150 ... 249 and y = 150 ... 249.
    EXPECT_EQ(SmallMapRect(10, 10), (WindowRect{150, 150, 100, 100}));
    // Just right of the map, level with its centre: the eye at the east edge.
    const TVector3 eye = ViewpointFromClick(250, 200, 10, 10);
    EXPECT_EQ(eye.x, 10);
    EXPECT_EQ(eye.y, 5);
    const TVector3 target = ViewTargetOf(10, 10, 0.75);
    EXPECT_EQ(target.x, 5);
    EXPECT_EQ(target.y, 5);
    EXPECT_EQ(target.z, 0.75f);
    EXPECT_EQ(ProposedEyeHeight(eye, target, 0.75), 3.25f);
    // 10 km from the target horizontally, mean height 0.5: 5.5 km.
    EXPECT_EQ(ProposedEyeHeight({5, 15, 0}, ViewTargetOf(10, 10, 0.5), 0.5), 5.5f);
    // Stage 2: 100 pixels right of the centre is a light 45 degrees up towards +x.
    const TVector3 light = SurfaceLightFromClick(300, 200, 10);
    EXPECT_EQ(light.x, 10);
    EXPECT_EQ(light.y, 0);
    EXPECT_EQ(light.z, 10);
    // The relief's light travels from above the click towards the region.
    const TVector3 relief = ReliefLightFromClick(100, 250, 4);
    EXPECT_EQ(relief.x, 4);
    EXPECT_EQ(relief.y, -2);
    EXPECT_EQ(relief.z, -4);
    // Four times as wide as high: 400 pixels from x = 0.
    EXPECT_EQ(SmallMapRect(40, 10), (WindowRect{0, 150, 400, 100}));
    // The ground position under a click keeps the untruncated origin
    // (200 - 50 * 1.5 = 125 exactly; 200 - 50 / 3 = 183.33...).
    EXPECT_FLOAT_EQ(ViewpointFromClick(180, 150, 1, 3).x, static_cast<float>((180 - (200 - 50.0L / 3)) / 100 * 3));
}

TEST(ViewpointWindow, ClicksTheWindowTakes) {
    const struct {
        int X, Y;
        bool taken;
    } cases[] = {
        {250, 200, true},  {149, 200, true},  {150, 200, false}, {249, 249, false}, {249, 250, true},
        {200, 149, true},  {20, 10, false},   {384, 20, false},  {385, 20, true},   {20, 21, true},
        {-1, 200, false},  {400, 200, false}, {399, 399, true},
    };
    for (const auto& c : cases) EXPECT_EQ(windowTakesClick(c.X, c.Y, 10, 10), c.taken) << c.X << "," << c.Y;
}

TEST(ViewpointWindow, LightFromAzimuthAndAltitude) {
    // From the north-west, 45 degrees up: towards -x (west) and -y (north).
    const TVector3 nw = LightTowards(315, 45);
    EXPECT_NEAR(nw.x, -0.5, 1e-7);
    EXPECT_NEAR(nw.y, -0.5, 1e-7);
    EXPECT_NEAR(nw.z, std::sqrt(0.5), 1e-7);
    const TVector3 south = LightTowards(180, 0);
    EXPECT_NEAR(south.y, 1, 1e-7);
    EXPECT_NEAR(south.z, 0, 1e-7);
    const TVector3 n = normalised({3, 0, -4});
    EXPECT_EQ(n.x, 0.6f);
    EXPECT_EQ(n.z, -0.8f);
}

TEST(Projection, TheTargetIsThePictureCentreAndNorthIsUp) {
    // Eye south of the target, looking north.
    const TVector3 eye{5, 20, 3}, target{5, 5, 0.5f};
    const float f = 35.0f / 18;
    float sx = 1, sy = 1;
    ASSERT_TRUE(ProjectPoint(eye, target, target, f, sx, sy));
    EXPECT_EQ(ScreenX(sx), 480);
    EXPECT_EQ(ScreenY(sy), 300);
    // East is on the right, the near (south) edge lower in the picture, a
    // higher point higher.
    float ex, ey, nx, ny, hx, hy;
    ASSERT_TRUE(ProjectPoint(eye, target, {9, 5, 0.5f}, f, ex, ey));
    ASSERT_TRUE(ProjectPoint(eye, target, {5, 9, 0.5f}, f, nx, ny));
    ASSERT_TRUE(ProjectPoint(eye, target, {5, 5, 1.5f}, f, hx, hy));
    EXPECT_GT(ex, 0);
    EXPECT_GT(ny, 0);
    EXPECT_LT(hy, 0);
    // From elsewhere, the target still lands in the middle.
    ASSERT_TRUE(ProjectPoint({-3.5f, 12.25f, 4}, target, target, f, sx, sy));
    EXPECT_NEAR(sx, 0, 1e-6);
    EXPECT_NEAR(sy, 0, 1e-6);
    // A point beside the eye, on the plane through it across the view, and
    // one behind it are not projected.
    EXPECT_FALSE(ProjectPoint(eye, target, {7, 20, 3}, f, sx, sy));
    EXPECT_FALSE(ProjectPoint(eye, target, {5, 25, 1}, f, sx, sy));
    EXPECT_FALSE(ProjectPoint(eye, target, eye, f, sx, sy));
    // An eye straight above the target has no horizon.
    EXPECT_FALSE(Camera({5, 5, 9}, target, f).valid());
}

TEST(Projection, IntermediatesAreKeptAsFloats) {
    // Points whose pixel depends on the stored 32-bit intermediates: the same
    // formulas carried through in double put them one pixel over (816 and 291).
    const TVector3 eye{-3.5f, 12.25f, 4}, target{5, 5, 0.5f};
    const float f = 35.0f / 18;
    float sx, sy;
    ASSERT_TRUE(ProjectPoint(eye, target, {4.82f, 9.34f, 0.638f}, f, sx, sy));
    EXPECT_EQ(ScreenX(sx), 815);
    EXPECT_EQ(ScreenY(sy), 379);
    ASSERT_TRUE(ProjectPoint(eye, target, {1.76f, 5.33f, 0.362f}, f, sx, sy));
    EXPECT_EQ(ScreenX(sx), 292);
}

TEST(Projection, RowsInDoubleEqualTheExtendedComputation) {
    // Rows of points everywhere, including the picture's vertical centre line
    // (sx near 0), the eye's plane and points close to the eye.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> ground(-2, 12), height(-1, 3);
    for (const TVector3 eye : {TVector3{5, 20, 3}, TVector3{-3.5f, 12.25f, 4}, TVector3{11, -4, 0.6f},
                               TVector3{5, 5.5f, 0.2f}, TVector3{5, 20, 0.5f}}) {
        const Camera camera(eye, {5, 5, 0.5f}, 28.0f / 18);
        int projected = 0;
        for (int row = 0; row < 400; ++row) {
            const int n = 1 + row % 97;
            std::vector<float> xs(n), zs(n), sx(n), sy(n);
            std::vector<std::uint8_t> drawn(n);
            const float y = row % 9 == 0 ? eye.y : ground(random);  // the eye's own row
            for (int i = 0; i < n; ++i) {
                xs[i] = i % 7 == 0 ? 5 : ground(random);
                zs[i] = i % 11 == 0 ? eye.z + 1e-4f : height(random);
            }
            camera.projectRow(xs.data(), y, zs.data(), n, sx.data(), sy.data(), drawn.data());
            for (int i = 0; i < n; ++i) {
                float ex = 0, ey = 0;
                const bool extended = camera.project({xs[i], y, zs[i]}, ex, ey);
                ASSERT_EQ(drawn[i] != 0, extended) << xs[i] << "," << y << "," << zs[i];
                if (!extended) continue;
                ++projected;
                ASSERT_EQ(sx[i], ex) << xs[i] << "," << y << "," << zs[i];
                ASSERT_EQ(sy[i], ey) << xs[i] << "," << y << "," << zs[i];
            }
        }
        EXPECT_GT(projected, 1000);
    }
}

TEST(Projection, ScreenPixelsAreTruncatedTowardsZeroAndBounded) {
    EXPECT_EQ(ScreenX(0.5f), 720);
    EXPECT_EQ(ScreenX(-1.0f), 0);
    EXPECT_EQ(ScreenX(-1.001f), 0);    // -0.48 truncates to 0
    EXPECT_EQ(ScreenX(-1.003f), -1);
    EXPECT_EQ(ScreenY(0.25f), 420);
    // Just left of the centre: 479, where a double sum would round to 480.
    EXPECT_EQ(ScreenX(-1e-17f), 479);
    EXPECT_EQ(ScreenX(1e-17f), 480);
    EXPECT_EQ(ScreenX(1e30f), 1 << 28);
    EXPECT_EQ(ScreenY(-1e30f), -(1 << 28));
}

// The corner (i, j) order of a 2 x 2 grid's triangles, by case.
std::vector<std::vector<Corner>> drawingOrder(PaintersCase c) {
    std::vector<std::vector<Corner>> order;
    forEachTriangleInPaintersOrder(2, 2, c, [&](const CellTriangle& t) {
        order.push_back({t.corners.begin(), t.corners.end()});
        EXPECT_EQ(t.cx, std::max(t.corners[0].i, std::max(t.corners[1].i, t.corners[2].i)));
        EXPECT_EQ(t.cy, std::max(t.corners[0].j, std::max(t.corners[1].j, t.corners[2].j)));
    });
    return order;
}

TEST(PaintersOrder, FourCasesByTheSideOfTheTarget) {
    const TVector3 target{5, 5, 0};
    EXPECT_EQ(paintersCase({9, 9, 0}, target), PaintersCase::HighXHighY);
    EXPECT_EQ(paintersCase({1, 9, 0}, target), PaintersCase::LowXHighY);
    EXPECT_EQ(paintersCase({9, 1, 0}, target), PaintersCase::HighXLowY);
    EXPECT_EQ(paintersCase({1, 1, 0}, target), PaintersCase::LowXLowY);
    // Equal x counts as the low side; so does equal y.
    EXPECT_EQ(paintersCase({5, 9, 0}, target), PaintersCase::LowXHighY);
    EXPECT_EQ(paintersCase({9, 5, 0}, target), PaintersCase::HighXLowY);
    EXPECT_EQ(paintersCase({5, 5, 3}, target), PaintersCase::LowXLowY);

    // Case 1 (eye beyond the high-x, high-y corner): from cell (1, 1),
    // diagonals cx + cy = 2, 3, 4 with cx falling; far triangles c00 c10 c01,
    // near ones c10 c11 c01.
    using C = std::vector<Corner>;
    EXPECT_EQ(drawingOrder(PaintersCase::HighXHighY),
              (std::vector<C>{C{{0, 0}, {1, 0}, {0, 1}}, C{{1, 0}, {1, 1}, {0, 1}},      // (1, 1)
                              C{{1, 0}, {2, 0}, {1, 1}}, C{{0, 1}, {1, 1}, {0, 2}},      // far: (2, 1), (1, 2)
                              C{{2, 0}, {2, 1}, {1, 1}}, C{{1, 1}, {1, 2}, {0, 2}},      // near: (2, 1), (1, 2)
                              C{{1, 1}, {2, 1}, {1, 2}}, C{{2, 1}, {2, 2}, {1, 2}}}));  // (2, 2)
    // Case 2: from (2, 1); (2 - cx) + cy = 1, 2, 3 with cx rising; c10 c11 c00, then c11 c01 c00.
    EXPECT_EQ(drawingOrder(PaintersCase::LowXHighY),
              (std::vector<C>{C{{2, 0}, {2, 1}, {1, 0}}, C{{2, 1}, {1, 1}, {1, 0}},      // (2, 1)
                              C{{1, 0}, {1, 1}, {0, 0}}, C{{2, 1}, {2, 2}, {1, 1}},      // far: (1, 1), (2, 2)
                              C{{1, 1}, {0, 1}, {0, 0}}, C{{2, 2}, {1, 2}, {1, 1}},      // near: (1, 1), (2, 2)
                              C{{1, 1}, {1, 2}, {0, 1}}, C{{1, 2}, {0, 2}, {0, 1}}}));  // (1, 2)
    // Case 3: from (1, 2); cx + (2 - cy) = 1, 2, 3 with cx rising; c01 c00 c11, then c00 c10 c11.
    EXPECT_EQ(drawingOrder(PaintersCase::HighXLowY),
              (std::vector<C>{C{{0, 2}, {0, 1}, {1, 2}}, C{{0, 1}, {1, 1}, {1, 2}},      // (1, 2)
                              C{{0, 1}, {0, 0}, {1, 1}}, C{{1, 2}, {1, 1}, {2, 2}},      // far: (1, 1), (2, 2)
                              C{{0, 0}, {1, 0}, {1, 1}}, C{{1, 1}, {2, 1}, {2, 2}},      // near: (1, 1), (2, 2)
                              C{{1, 1}, {1, 0}, {2, 1}}, C{{1, 0}, {2, 0}, {2, 1}}}));  // (2, 1)
    // Case 4: from (2, 2); cx + cy = 4, 3, 2 with cx rising; c11 c01 c10, then c01 c00 c10.
    EXPECT_EQ(drawingOrder(PaintersCase::LowXLowY),
              (std::vector<C>{C{{2, 2}, {1, 2}, {2, 1}}, C{{1, 2}, {1, 1}, {2, 1}},      // (2, 2)
                              C{{1, 2}, {0, 2}, {1, 1}}, C{{2, 1}, {1, 1}, {2, 0}},      // far: (1, 2), (2, 1)
                              C{{0, 2}, {0, 1}, {1, 1}}, C{{1, 1}, {1, 0}, {2, 0}},      // near: (1, 2), (2, 1)
                              C{{1, 1}, {0, 1}, {1, 0}}, C{{0, 1}, {0, 0}, {1, 0}}}));  // (1, 1)
}

TEST(PaintersOrder, VisitsEveryTriangleOnceOnRectangularGrids) {
    for (const PaintersCase c : {PaintersCase::HighXHighY, PaintersCase::LowXHighY, PaintersCase::HighXLowY,
                                 PaintersCase::LowXLowY}) {
        std::vector<int> seen(7 * 4, 0);
        int previousDiagonal = -1;
        forEachTriangleInPaintersOrder(7, 4, c, [&](const CellTriangle& t) {
            ++seen[(t.cy - 1) * 7 + (t.cx - 1)];
            // Diagonals are drawn from the far corner cell to the near one.
            const int u = (c == PaintersCase::LowXHighY || c == PaintersCase::LowXLowY) ? 8 - t.cx : t.cx;
            const int v = (c == PaintersCase::HighXLowY || c == PaintersCase::LowXLowY) ? 5 - t.cy : t.cy;
            EXPECT_GE(u + v, previousDiagonal);
            previousDiagonal = u + v;
        });
        for (const int n : seen) EXPECT_EQ(n, 2);
    }
}

}  // namespace
}  // namespace tessel2
