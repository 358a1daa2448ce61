// The light and the eye as the mouse moves them in the 3-D views: the dome
// over a picture, the one rounding of angles and coordinates, the orbit and
// the zoom, and the surface's preview from fewer corners.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "core/render/scene/light_angles.h"
#include "core/render/scene/orbit.h"
#include "core/render/scene/viewpoint_window.h"
#include "core/render/surface.h"
#include "support/fixtures.h"
#include "support/state_pictures.h"

namespace tessel2 {
namespace {

TEST(LightOnDome, AzimuthClockwiseFromUpAltitudeFromTheRim) {
    const struct {
        double dx, dy;
        double azimuth, altitude;
    } cases[] = {
        {0, 0, 0, 90},           // the centre is the zenith
        {0, 300, 0, 0},          // straight up on the rim: from the north, on the horizon
        {150, 0, 90, 60},        // halfway to the right: from the east, acos(0.5) up
        {0, -150, 180, 60},      // halfway down: from the south
        {-600, -600, 225, 0},    // beyond the rim: the horizon
        {-1, 3000, 0, 0},        // just west of north (359.98) rounds to 0.0, not 360.0
        {-300, 300, 315, 0},
        {100, 100, 45, 61.9},    // acos(141.42 / 300) = 61.874...
    };
    for (const auto& c : cases) {
        const LightAngles a = lightOnDome(c.dx, c.dy, 300);
        EXPECT_EQ(angleText(a.azimuth), angleText(c.azimuth)) << c.dx << "," << c.dy;
        EXPECT_EQ(angleText(a.altitude), angleText(c.altitude)) << c.dx << "," << c.dy;
    }
    // On a picture, the centre is its middle and the radius half its shorter side:
    // 960 x 600 gives (480, 300) and 300; 801 x 600 gives (400.5, 300).
    EXPECT_EQ(lightOnPicture(480, 300, 960, 600), (LightAngles{0, 90}));
    EXPECT_EQ(lightOnPicture(630, 300, 960, 600), (LightAngles{90, 60}));
    EXPECT_EQ(lightOnPicture(480, 600, 960, 600), (LightAngles{180, 0}));
    EXPECT_EQ(angleText(lightOnPicture(400, 300, 801, 600).azimuth), "270.0");
}

// The values the views draw from are what tessel2-cli reads from the texts
// the status line shows: --azimuth and --altitude are read by strtold in the
// C locale and rounded to a double.
TEST(LightAngles, EveryTenthIsWhatTheCommandLineReadsFromItsText) {
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    for (int tenths = 0; tenths < 3600; ++tenths) {
        const LightAngles a = roundedLightAngles(tenths / 10.0, std::min(tenths, 900) / 10.0);
        const std::string azimuth = angleText(a.azimuth), altitude = angleText(a.altitude);
        ASSERT_EQ(a.azimuth, static_cast<double>(std::strtold(azimuth.c_str(), nullptr))) << azimuth;
        ASSERT_EQ(a.altitude, static_cast<double>(std::strtold(altitude.c_str(), nullptr))) << altitude;
        ASSERT_EQ(std::lround(a.azimuth * 10), tenths);
    }
    EXPECT_EQ(angleText(roundedLightAngles(359.96, 0).azimuth), "0.0");
    EXPECT_EQ(angleText(roundedLightAngles(-0.04, 0).azimuth), "0.0");
    EXPECT_EQ(angleText(roundedLightAngles(-90, 0).azimuth), "270.0");
    EXPECT_EQ(angleText(roundedLightAngles(0, 90.04).altitude), "90.0");
    EXPECT_EQ(angleText(roundedLightAngles(0, -3).altitude), "0.0");
    EXPECT_EQ(angleText(12.25), "12.3");  // 12.25 is exact: half away from zero
}

TEST(LightAngles, TheDirectionOfALightAndItsAnglesAgree) {
    const LightAngles cases[] = {{315, 45}, {0, 10}, {90, 0.5}, {180, 89.9}, {271.3, 30}};
    for (const LightAngles& a : cases) {
        EXPECT_EQ(lightAnglesTowards(LightTowards(a.azimuth, a.altitude)), a) << a.azimuth << " " << a.altitude;
        // The surface's light points towards it, the relief's travels the other way.
        const TVector3 s = surfaceLight(a), r = reliefLight(a);
        EXPECT_EQ(s.x, -r.x);
        EXPECT_EQ(s.z, -r.z);
        EXPECT_NEAR(std::sqrt(double(s.x) * s.x + double(s.y) * s.y + double(s.z) * s.z), 1, 1e-7);
    }
    // A click 100 pixels right of the window's centre: the light 45 degrees up in the east.
    EXPECT_EQ(lightAnglesTowards(SurfaceLightFromClick(300, 200, 7)), (LightAngles{90, 45}));
}

TEST(Orbit, DragTurnsFromEastTowardsSouthAndRaisesTheEye) {
    const TVector3 target{5, 5, 0.5f};
    // The eye 10 km south of the target, 10 km up.
    const TVector3 eye{5, 15, 10.5f};
    const Orbit o = orbitOf(eye, target);
    EXPECT_NEAR(o.distance, std::sqrt(200.0), 1e-6);
    EXPECT_NEAR(o.azimuth, 90, 1e-9);
    EXPECT_NEAR(o.elevation, 45, 1e-9);
    const TVector3 back = eyeOnOrbit(o, target);
    EXPECT_NEAR(back.x, eye.x, 1e-5);
    EXPECT_NEAR(back.y, eye.y, 1e-5);
    EXPECT_NEAR(back.z, eye.z, 1e-5);

    // 180 pixels right: 90 degrees on, from the south to the west (x falls);
    // the terrain's near edge moves right with the pointer.
    const Orbit turned = orbitDragged(o, 180, 0);
    const TVector3 west = eyeOnOrbit(turned, target);
    EXPECT_NEAR(west.x, -5, 1e-5);
    EXPECT_NEAR(west.y, 5, 1e-5);
    EXPECT_NEAR(turned.distance, o.distance, 1e-12);
    // Down raises the eye, within 2..89 degrees.
    EXPECT_NEAR(orbitDragged(o, 0, 20).elevation, 55, 1e-12);
    EXPECT_EQ(orbitDragged(o, 0, 200).elevation, 89);
    EXPECT_EQ(orbitDragged(o, 0, -200).elevation, 2);
    // Every drag counts from where it started: back to the press is the start.
    EXPECT_NEAR(orbitDragged(o, 0, 0).azimuth, o.azimuth, 1e-12);
}

TEST(Orbit, WheelNotchesScaleTheDistanceWithinLimits) {
    const Orbit o{10, 30, 20};
    const double diagonal = 5;
    EXPECT_NEAR(orbitZoomed(o, 1, diagonal).distance, 9, 1e-12);
    EXPECT_NEAR(orbitZoomed(o, -1, diagonal).distance, 10 / 0.9, 1e-12);
    EXPECT_NEAR(orbitZoomed(o, 3, diagonal).distance, 10 * 0.9 * 0.9 * 0.9, 1e-12);
    EXPECT_EQ(orbitZoomed(o, 100, diagonal).distance, 0.05 * diagonal);
    EXPECT_EQ(orbitZoomed(o, -100, diagonal).distance, 20 * diagonal);
    EXPECT_EQ(orbitZoomed(o, 1, diagonal).azimuth, 30);
    EXPECT_EQ(orbitZoomed(o, 1, diagonal).elevation, 20);
}

// The dialogs may put the eye outside the drag's and the wheel's limits (an
// eye height below the target, a far eye): a click or a notch never throws
// it across them, and a drag or notch only brings it back towards them.
TEST(Orbit, AnEyeBeyondTheLimitsIsNotMovedThereByAClick) {
    const Orbit low{10, 90, -5};
    EXPECT_EQ(orbitDragged(low, 0, 0).elevation, -5);
    EXPECT_EQ(orbitDragged(low, 0, -20).elevation, -5);
    EXPECT_NEAR(orbitDragged(low, 0, 20).elevation, 5, 1e-12);
    EXPECT_EQ(orbitDragged(low, 0, 400).elevation, 89);
    const Orbit steep{10, 90, 89.5};
    EXPECT_EQ(orbitDragged(steep, 30, 0).elevation, 89.5);
    EXPECT_NEAR(orbitDragged(steep, 0, -3).elevation, 88, 1e-12);

    const double diagonal = 1;
    const Orbit far{50, 30, 20};
    EXPECT_EQ(orbitZoomed(far, -1, diagonal).distance, 50);
    EXPECT_NEAR(orbitZoomed(far, 1, diagonal).distance, 45, 1e-12);
    const Orbit near{0.01, 30, 20};
    EXPECT_EQ(orbitZoomed(near, 1, diagonal).distance, 0.01);
    EXPECT_NEAR(orbitZoomed(near, -1, diagonal).distance, 0.01 / 0.9, 1e-12);
}

TEST(Orbit, CoordinatesRoundToTheMetre) {
    const struct {
        double km;
        const char* text;
    } cases[] = {{1.2344999, "1.234"}, {1.2345001, "1.235"}, {-0.0004, "0.000"}, {-3.5, "-3.500"},
                 {12345.6789, "12345.679"}, {0, "0.000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(kmText(c.km), c.text);
        // As a dialog's field and --eye-km read it: a double, then a float.
        EXPECT_EQ(roundedKm(c.km), static_cast<float>(std::strtod(c.text, nullptr))) << c.text;
    }
    EXPECT_FALSE(std::signbit(roundedKm(-0.0004)));
    const TVector3 e = roundedEye({1.0004f, -2.0006f, 0.4999f});
    EXPECT_EQ(e.x, 1.0f);
    EXPECT_EQ(e.y, -2.001f);
    EXPECT_EQ(e.z, 0.5f);
}

// A 12 x 8 dataset seen from the south-east.
AppState sceneOfHills() {
    AppState s;
    testing::fillDataset(s, 12, 8, [](int x, int y) { return float(200 * std::sin(x * 0.7) + 150 * std::cos(y)); },
                         3, 2);
    s.Magnification = 4;
    s.FocalLength = 35;
    const CornerHeights c = testing::cornerHeightsOf(s);
    s.MeanHeight = MeanCornerHeight(c);
    s.ViewTarget = ViewTargetOf(s.XSizeKm, s.YSizeKm, s.MeanHeight);
    s.Viewpoint = {5, 4.5f, 2};
    s.LightVector = surfaceLight({315, 40});
    s.MaskData[1][1] = -1;  // the first cell of a preview's first cell: blue-grey there
    return s;
}

TEST(SurfacePreview, EveryKthCornerIsTheSurfaceOfTheCoarserGrid) {
    const AppState s = sceneOfHills();
    const CornerHeights corners = testing::cornerHeightsOf(s);
    EXPECT_EQ(testing::plainSurfaceOf(s, corners, 1).surface, testing::plainSurfaceOf(s, corners).surface);

    // Every 4th corner of 12 x 8 cells: the 3 x 2 cells of a dataset whose
    // corners are those, each coloured as the first cell it covers.
    AppState coarse;
    static_cast<StateValues&>(coarse) = s;
    coarse.XCount = 3;
    coarse.YCount = 2;
    coarse.MaskData[1][1] = -1;
    CornerHeights c;
    c.xCount = 3;
    c.yCount = 2;
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 3; ++i) c.heights.push_back(corners(4 * i, 4 * j));
    const RgbImage preview = testing::plainSurfaceOf(s, corners, 4).surface;
    EXPECT_EQ(preview, testing::plainSurfaceOf(coarse, c).surface);
    EXPECT_NE(preview, testing::plainSurfaceOf(s, corners).surface);

    // Every 5th: corners 0, 5, 10, 12 and 0, 5, 8, the last cells narrower:
    // the preview keeps the region's corners, and so, on a tilted plane (which
    // the coarser corners describe as well as all of them), its left, right and
    // near edges in the picture.
    AppState plane;
    static_cast<StateValues&>(plane) = s;
    for (int x = 0; x <= 13; ++x)
        for (int y = 0; y <= 9; ++y) plane.Data[x][y] = float(20 * x + 10 * y);
    const CornerHeights planeCorners = testing::cornerHeightsOf(plane);
    struct Extent {
        int left = 960, right = -1, bottom = -1;
    };
    auto extent = [](const RgbImage& image) {
        Extent e;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.at(x, y) != Rgb{0, 0, 0}) {
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                    e.bottom = std::max(e.bottom, y);
                }
        return e;
    };
    const RgbImage full = testing::plainSurfaceOf(plane, planeCorners).surface,
                   odd = testing::plainSurfaceOf(plane, planeCorners, 5).surface;
    const Extent a = extent(full), b = extent(odd);
    EXPECT_NEAR(b.left, a.left, 2);
    EXPECT_NEAR(b.right, a.right, 2);
    EXPECT_NEAR(b.bottom, a.bottom, 2);
}

TEST(SurfacePreview, TheStepIsTheLeastThatKeepsAFrameWithinTheBudget) {
    const struct {
        double millisPerCell;
        int xCount, yCount;
        int step;
    } cases[] = {
        {0, 1200, 1200, 1},              // nothing measured yet
        {49.0 / 1440000, 1200, 1200, 1}, // within the budget
        {100.0 / 1440000, 1200, 1200, 2},
        {155.0 / 1440000, 1200, 1200, 2},
        {201.0 / 1440000, 1200, 1200, 3},  // 400 x 400 cells: 22.3 ms; 600 x 600: 50.25 ms
        {10.0, 10, 10, 5},                 // 2 x 2 cells: 40 ms; 3 x 3: 90 ms
        {1000.0, 10, 10, 10},              // never fewer than one cell
    };
    for (const auto& c : cases)
        EXPECT_EQ(previewCornerStep(c.millisPerCell, c.xCount, c.yCount, 50), c.step) << c.millisPerCell;
}

}  // namespace
}  // namespace tessel2
