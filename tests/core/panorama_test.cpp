#include "core/terrain/panorama.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "core/error.h"

namespace tessel2 {
namespace {

constexpr double DegreesPerRadian = 180 / std::numbers::pi;

struct Terrain {
    Grid heights;
    int count = 201;
    CellSpacing spacing{10, 10};
    GridView view() const { return {&heights, count, count}; }
};

void fill(Terrain& t, const std::function<double(int, int)>& height) {
    for (int x = 1; x <= t.count; ++x)
        for (int y = 1; y <= t.count; ++y) t.heights[x][y] = static_cast<float>(height(x, y));
}

// A cone 300 m high and 50 cells across its foot on a plain at 0 m.
double cone(int x, int y) { return std::max(0.0, 300 * (1 - std::hypot(x - 130, y - 80) / 50)); }
// One ridge along the diagonal x + y = 220, its crest rising and falling.
double ridge(int x, int y) {
    const double crest = 150 + 60 * std::sin((x - y) / 25.0);
    return std::max(0.0, crest - 12 * std::fabs(x + y - 220));
}

// The bilinear surface at (x, y) in cells.
double bilinear(const Terrain& t, double x, double y) {
    const int i = std::min(static_cast<int>(x), t.count - 1), j = std::min(static_cast<int>(y), t.count - 1);
    const double fx = x - i, fy = y - j;
    const auto h = [&](int a, int b) -> double { return t.heights[a][b]; };
    const double top = h(i, j) + fx * (h(i + 1, j) - h(i, j)),
                 bottom = h(i, j + 1) + fx * (h(i + 1, j + 1) - h(i, j + 1));
    return top + fy * (bottom - top);
}

// The largest elevation angle along the ray of an azimuth, found without
// the crossings the picture uses: the ground sampled every 1 / 20 of a cell
// to the grid's edge (lowered by the curvature), then every 1 / 2000 of a
// cell around every local peak of the samples near the highest.
double largestElevation(const Terrain& t, const PanoramaParams& p, double azimuth) {
    const double a = azimuth / DegreesPerRadian, east = std::sin(a), north = std::cos(a);
    const double eye = t.heights[p.eye.x][p.eye.y] + p.eye.height;
    const double drop = p.eye.curvature.coefficient / EarthDiameterMetres;
    const auto elevation = [&](double d) {
        const double x = p.eye.x + d * east / t.spacing.dx, y = p.eye.y - d * north / t.spacing.dy;
        if (!(d > 0) || x < 1 || y < 1 || x > t.count || y > t.count) return -90.0;
        return std::atan((bilinear(t, x, y) - eye - drop * d * d) / d) * DegreesPerRadian;
    };
    const double step = std::min(t.spacing.dx, t.spacing.dy) / 20.0;
    std::vector<double> coarse;
    for (int k = 1; elevation(k * step) > -90; ++k) coarse.push_back(elevation(k * step));
    double largest = *std::max_element(coarse.begin(), coarse.end());
    const double nearTop = largest - 0.05;
    for (std::size_t k = 0; k < coarse.size(); ++k)
        if (coarse[k] >= nearTop && (k == 0 || coarse[k] >= coarse[k - 1]) &&
            (k + 1 == coarse.size() || coarse[k] >= coarse[k + 1]))
            for (int i = -100; i <= 100; ++i) largest = std::max(largest, elevation((k + 1 + i / 100.0) * step));
    return largest;
}

PanoramaParams eyeAt(int x, int y) {
    PanoramaParams p;
    p.eye.x = x;
    p.eye.y = y;
    return p;
}

// In every column the skyline lies within half a pixel of the largest
// elevation angle along the column's ray, and the picture shows sky above
// it and ground from the first row whose middle lies below it.
TEST(Panorama, SkylineIsTheLargestElevationAlongEveryRay) {
    struct Case {
        const char* name;
        double (*height)(int, int);
        int x, y;
        double azimuth, fieldOfView, exaggeration;
        CellSpacing spacing{10, 10};
    };
    const Case cases[] = {
        {"a cone seen from the south-west, all round", cone, 60, 170, 0, 360, 1},
        {"a cone, 60 degrees towards it, exaggerated 2 times", cone, 60, 170, 38, 60, 2},
        {"a ridge seen from the south-west, all round", ridge, 40, 150, 0, 360, 1},
        {"a ridge, 90 degrees across it, exaggerated 3 times", ridge, 40, 150, 45, 90, 3},
        {"a ridge on cells of 10 x 16 m, all round", ridge, 40, 150, 0, 360, 1, {10, 16}},
    };
    static Terrain t;
    for (const Case& c : cases) {
        fill(t, c.height);
        t.spacing = c.spacing;
        PanoramaParams p = eyeAt(c.x, c.y);
        p.azimuth = c.azimuth;
        p.fieldOfView = c.fieldOfView;
        p.exaggeration = c.exaggeration;
        const Panorama pan = drawPanorama(t.view(), {}, t.spacing, p);
        const double halfPixel = 0.5 / pan.frame.rowsPerDegree;
        int offSkyline = 0, offPicture = 0;
        for (int column = 0; column < PanoramaWidth; ++column) {
            const double expected = largestElevation(t, p, pan.frame.azimuthOf(column));
            offSkyline += std::fabs(pan.skyline[static_cast<std::size_t>(column)] - expected) > halfPixel;
            int firstGround = 0;
            while (firstGround < PanoramaHeight && pan.picture.at(column, firstGround) == panoramaSky(firstGround))
                ++firstGround;
            // Below the picture's bottom the column shows no ground at all.
            offPicture += std::fabs(firstGround - std::min(pan.frame.yOf(expected), double{PanoramaHeight})) > 1;
        }
        EXPECT_EQ(offSkyline, 0) << c.name;
        EXPECT_EQ(offPicture, 0) << c.name;
    }
}

// Azimuths run clockwise from north, north up the grid (-y): from due south
// of the cone's top, its top stands in the middle of a view towards 0, a
// quarter of the way across a 180-degree view towards 45, three quarters
// across one towards -45, at the left edge of one all round towards 180.
TEST(Panorama, AzimuthsRunClockwiseFromNorth) {
    static Terrain t;
    fill(t, cone);
    struct Row {
        double azimuth, fieldOfView, expectedX;
    };
    for (const Row row : {Row{0, 360, 900}, Row{45, 180, 450}, Row{-45, 180, 1350}, Row{180, 360, 0}}) {
        PanoramaParams p = eyeAt(130, 180);
        p.azimuth = row.azimuth;
        p.fieldOfView = row.fieldOfView;
        const Panorama pan = drawPanorama(t.view(), {}, t.spacing, p);
        const auto top = std::max_element(pan.skyline.begin(), pan.skyline.end());
        const double x = static_cast<double>(top - pan.skyline.begin()) + 0.5;
        const double apart = std::fabs(std::remainder(x - row.expectedX, PanoramaWidth * 360 / row.fieldOfView));
        EXPECT_LE(apart, 1) << "towards " << row.azimuth;
        EXPECT_NEAR(pan.frame.xOf(0), row.expectedX, 1e-9) << "towards " << row.azimuth;
    }
}

double brightness(Rgb c) { return c.r + c.g + c.b; }

// The relief's light falls on the slopes facing it: lit from the west, the
// cone's west flank (left of its top, seen from the south) is brighter than
// its east flank, and the other way round when lit from the east.
TEST(Panorama, GroundIsShadedWithTheReliefsLight) {
    static Terrain t;
    fill(t, cone);
    for (const double light : {270.0, 90.0}) {
        PanoramaParams p = eyeAt(130, 180);
        p.fieldOfView = 60;
        p.light = {light, 30};
        const Panorama pan = drawPanorama(t.view(), {}, t.spacing, p);
        const int row = static_cast<int>(pan.frame.yOf(std::min(pan.skyline[750], pan.skyline[1050]) - 2));
        const Rgb west = pan.picture.at(750, row), east = pan.picture.at(1050, row);
        if (light == 270)
            EXPECT_GT(brightness(west), brightness(east) + 60);
        else
            EXPECT_GT(brightness(east), brightness(west) + 60);
    }
}

// Two ridges alike but for their distance and height, the farther one
// higher so that it rises above the nearer: the farther is drawn lighter.
TEST(Panorama, FartherRidgesAreLighter) {
    static Terrain t;
    fill(t, [](int, int y) {
        const double near = 120 - 8 * std::abs(y - 150), far = 600 - 8 * std::abs(y - 40);
        return std::max({0.0, near, far});
    });
    PanoramaParams p = eyeAt(100, 195);
    p.fieldOfView = 90;
    p.light = {90, 45};  // both ridges lit alike, from the side
    const Panorama pan = drawPanorama(t.view(), {}, t.spacing, p);
    // On the faces turned to the eye, some cells below each crest.
    const int farRow = static_cast<int>(pan.frame.yOf(pan.skyline[900])) + 15;
    const double nearElevation = std::atan((120 - 1.6 - t.heights[100][195]) / 450.0) * DegreesPerRadian;
    const int nearRow = static_cast<int>(pan.frame.yOf(nearElevation)) + 15;
    ASSERT_GT(nearRow, farRow + 10);
    EXPECT_GT(brightness(pan.picture.at(900, farRow)), brightness(pan.picture.at(900, nearRow)) + 30);
}

TEST(Panorama, RefusesWhatItCannotDraw) {
    static Terrain t;
    fill(t, cone);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Row {
        std::function<void(PanoramaParams&, int&)> change;
        const char* english;
    };
    const Row table[] = {
        {[](PanoramaParams& p, int&) { p.fieldOfView = 29.9; }, "the field of view must lie in 30..360 degrees"},
        {[](PanoramaParams& p, int&) { p.fieldOfView = 360.1; }, "the field of view must lie in 30..360 degrees"},
        {[&](PanoramaParams& p, int&) { p.fieldOfView = nan; }, "the field of view must lie in 30..360 degrees"},
        {[&](PanoramaParams& p, int&) { p.azimuth = inf; }, "the azimuth must be a finite number"},
        {[](PanoramaParams& p, int&) { p.exaggeration = 0; }, "the vertical exaggeration must be a positive number"},
        {[&](PanoramaParams& p, int&) { p.exaggeration = inf; }, "the vertical exaggeration must be a positive number"},
        {[](PanoramaParams& p, int&) { p.eye.x = 202; },
         "the observer (202, 100) lies outside the grid of 201 x 201 cells"},
        {[](PanoramaParams& p, int&) { p.eye.height = -1; }, "the observer's height must be a number of 0 or more"},
        {[](PanoramaParams& p, int& rows) { p.eye.x = 1, rows = 1; },
         "cannot draw a panorama of a grid of 201 x 1 cells: it needs at least 2 cells along each axis"},
    };
    for (const Row& row : table) {
        PanoramaParams p = eyeAt(100, 100);
        int rows = t.count;
        row.change(p, rows);
        if (rows == 1) p.eye.y = 1;
        try {
            drawPanorama({&t.heights, t.count, rows}, {}, t.spacing, p);
            ADD_FAILURE() << row.english;
        } catch (const Error& e) {
            EXPECT_EQ(e.english(), row.english);
            EXPECT_FALSE(e.japanese().empty());
        }
    }
}

}  // namespace
}  // namespace tessel2
