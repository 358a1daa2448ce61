#include "core/terrain/surface_contours.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/render/picture_inputs.h"
#include "core/render/scene/projection.h"
#include "core/terrain/contour_overlay.h"
#include "support/fixtures.h"

namespace tessel2 {
namespace {

constexpr Rgb Red{255, 0, 0};

// A cone 1000 m high in the middle of 4 x 4 km (40 x 40 cells), falling to
// 0 at 1.8 km from its top: the ring at 200 m runs 1.44 km from the top.
float cone(int x, int y) {
    const double d = std::hypot((x - 0.5) * 0.1 - 2, (y - 0.5) * 0.1 - 2);
    return static_cast<float>(std::max(0.0, 1000 * (1 - d / 1.8)));
}

// Whether the picture holds the contours' red within two pixels of where
// the scene point p is seen.
bool redNear(const RgbImage& picture, const AppState& s, TVector3 p) {
    float sx = 0, sy = 0;
    if (!ProjectPoint(s.Viewpoint, s.ViewTarget, p, static_cast<float>(s.FocalLength / 18.0), sx, sy)) return false;
    const int px = ScreenX(sx), py = ScreenY(sy);
    for (int y = py - 2; y <= py + 2; ++y)
        for (int x = px - 2; x <= px + 2; ++x)
            if (picture.contains(x, y) && picture.at(x, y) == Red) return true;
    return false;
}

TEST(SurfaceContours, ARingShowsWhereTheHillDoesNotHideIt) {
    // The eye south of the cone: low, the cone's top hides the far side of
    // the ring at 200 m (the one level); high above, it shows all round.
    const struct {
        const char* name;
        TVector3 eye;
        bool farSideShows;
    } cases[] = {
        {"low in the south", {2, 5, 0.35f}, false},
        {"high in the south", {2, 6, 6}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppState s;
        testing::fillDataset(s, 40, 40, cone, 4, 4);
        s.Magnification = 1;
        s.Viewpoint = c.eye;
        s.ViewTarget = {2, 2, 0.3f};
        s.FocalLength = 35;
        s.LightVector = {0, 0, 1};  // every face lit: black is the sky
        const CornerHeights corners = CornerHeight(s.dataView(), s.Magnification);
        RgbImage picture = drawPlainSurface(mapGridOf(s), s.maskAsDrawn(), corners, surfaceParams(s)).surface;
        ContourStyle style;
        style.colour = Red;
        drawSurfaceContours(picture, mapGridOf(s), corners, surfaceParams(s), datasetContours(s, {10000, 200, 0}), style);

        // The ring's nearest and farthest points, south and north of the top.
        EXPECT_TRUE(redNear(picture, s, {2, 2 + 1.44f, 0.2f}));
        EXPECT_EQ(redNear(picture, s, {2, 2 - 1.44f, 0.2f}), c.farSideShows);
    }
}

TEST(SurfaceContours, NoLineIsDrawnOverTheSkyBesideTheTerrain) {
    // Seen level from the south, the ring's west and east ends stand against
    // the sky: nothing red is outside the terrain's pixels.
    AppState s;
    testing::fillDataset(s, 40, 40, cone, 4, 4);
    s.Magnification = 1;
    s.Viewpoint = {2, 9, 0.6f};
    s.ViewTarget = {2, 2, 0.3f};
    s.FocalLength = 35;
    s.LightVector = {0, 0, 1};  // every face lit: black is the sky
    const CornerHeights corners = CornerHeight(s.dataView(), s.Magnification);
    const RgbImage plain = drawPlainSurface(mapGridOf(s), s.maskAsDrawn(), corners, surfaceParams(s)).surface;
    RgbImage picture = plain;
    ContourStyle style;
    style.colour = Red;
    drawSurfaceContours(picture, mapGridOf(s), corners, surfaceParams(s), datasetContours(s, {100, 0, 0}), style);
    int red = 0, overSky = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.at(x, y) == Red) {
                ++red;
                if (plain.at(x, y) == Rgb{}) ++overSky;
            }
    EXPECT_GT(red, 1000);
    EXPECT_EQ(overSky, 0);
}

}  // namespace
}  // namespace tessel2
