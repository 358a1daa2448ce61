#include "core/terrain/profile_sampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dataset/data_file.h"
#include "core/error.h"

namespace tessel2 {
namespace {

// A grid of the test's own: cells of value(x, y) (in cell numbers), the
// cells listed in `masked` outside the mask.
struct TestGrid {
    std::unique_ptr<Grid> cells = std::make_unique<Grid>();
    std::unique_ptr<Grid> mask = std::make_unique<Grid>();
    ProfileGrid grid;

    TestGrid(int xCount, int yCount, double xSizeKm, double ySizeKm, const std::function<float(int, int)>& value,
             const std::vector<std::pair<int, int>>& masked = {}) {
        for (int x = 1; x <= xCount; ++x)
            for (int y = 1; y <= yCount; ++y) (*cells)[x][y] = value(x, y);
        for (auto [x, y] : masked) (*mask)[x][y] = -1;
        grid = {{cells.get(), xCount, yCount}, {masked.empty() ? nullptr : mask.get()}, xSizeKm, ySizeKm};
    }
};

// The bilinear interpolation written out on its own: the four centres
// around the place (held at the border centres), their weights as products,
// in extended precision; a masked or empty cell that weighs in leaves no value.
double bilinear(const ProfileGrid& g, PointKm p) {
    if (p.x < 0 || p.y < 0 || p.x > g.xSizeKm || p.y > g.ySizeKm) return NoHeight;
    const long double u = std::clamp<long double>(p.x / (g.xSizeKm / g.cells.xCount) + 0.5L, 1, g.cells.xCount);
    const long double v = std::clamp<long double>(p.y / (g.ySizeKm / g.cells.yCount) + 0.5L, 1, g.cells.yCount);
    const int i = std::max(1, std::min(static_cast<int>(std::floor(u)), g.cells.xCount - 1));
    const int j = std::max(1, std::min(static_cast<int>(std::floor(v)), g.cells.yCount - 1));
    long double sum = 0;
    for (int di = 0; di <= 1; ++di)
        for (int dj = 0; dj <= 1; ++dj) {
            const long double w = (di ? u - i : 1 - (u - i)) * (dj ? v - j : 1 - (v - j));
            if (w == 0) continue;
            const int x = i + di, y = j + dj;
            if (!g.mask.takesPart(x, y) || !std::isfinite(g.cells.at(x, y))) return NoHeight;
            sum += w * g.cells.at(x, y);
        }
    return static_cast<double>(sum);
}

// Every sample's height against the expected one, gaps included.
void expectHeights(const std::vector<ProfileSample>& samples, const std::function<double(PointKm)>& expected,
                   const std::string& what) {
    for (const ProfileSample& s : samples) {
        const double e = expected(s.at);
        const std::string where = what + " at (" + std::to_string(s.at.x) + ", " + std::to_string(s.at.y) + ")";
        if (std::isnan(e))
            EXPECT_FALSE(s.hasHeight()) << where << ": " << s.height;
        else
            EXPECT_NEAR(s.height, e, 1e-9) << where;
    }
}

TEST(ProfileSampling, HeightsAlongLinesOverSmallGrids) {
    // A plane of whole and half metres in cells of 1 x 0.5 km.
    auto plane = [](double xKm, double yKm) { return 3 * xKm - 2 * yKm + 100; };
    const TestGrid planeGrid(5, 4, 5, 2,
                             [&](int x, int y) { return static_cast<float>(plane(x - 0.5, (y - 0.5) / 2)); });
    // A pyramid of 5 x 5 cells of 1 km, its apex 10 m on cell [3][3].
    const TestGrid pyramid(5, 5, 5, 5,
                           [](int x, int y) { return 10.0f - 2 * std::max(std::abs(x - 3), std::abs(y - 3)); });
    // Row 2 of 6 x 3 cells of 1 km; [3][2] masked, [5][2] without a value,
    // [2][3] masked beside the line: on the line through the row's centres it
    // has no weight.
    const TestGrid holes(6, 3, 6, 3,
                         [](int x, int y) { return x == 5 && y == 2 ? NAN : static_cast<float>(10 * x + y); },
                         {{3, 2}, {2, 3}});
    const TestGrid oneCell(1, 1, 0.01, 0.02, [](int, int) { return 42.5f; });

    struct Case {
        const char* what;
        const ProfileGrid& grid;
        std::vector<PointKm> line;
        double step;
        std::function<double(PointKm)> expected;
    };
    const Case cases[] = {
        {"the plane between the outer centres, with a bend",
         planeGrid.grid,
         {{0.5, 0.25}, {4.5, 1.75}, {1.2, 1.0}},
         0.137,
         [&](PointKm p) { return plane(p.x, p.y); }},
        {"the plane along a row of centres",
         planeGrid.grid,
         {{0.5, 0.75}, {4.5, 0.75}},
         0.25,
         [&](PointKm p) { return plane(p.x, p.y); }},
        {"the pyramid over its apex",
         pyramid.grid,
         {{0.5, 0.5}, {4.5, 4.5}, {0.2, 4.8}},
         0.1,
         [&](PointKm p) { return bilinear(pyramid.grid, p); }},
        {"the pyramid's ridge along row 3",
         pyramid.grid,
         {{0.5, 2.5}, {4.5, 2.5}},
         0.3,
         [](PointKm p) { return 10 - 2 * std::fabs(p.x + 0.5 - 3); }},
        {"masked and empty cells on the line",
         holes.grid,
         {{0.5, 1.5}, {5.5, 1.5}},
         0.25,
         [](PointKm p) {
             const double u = p.x + 0.5;  // the cell coordinate along row 2
             return (u > 2 && u < 4) || (u > 4 && u < 6) ? NoHeight : 10 * u + 2;
         }},
        {"a line leaving the grid: held within half a cell of the border, no value beyond",
         planeGrid.grid,
         {{2.5, 1.0}, {7, 1.0}, {7, -1}, {2.5, 0.1}},
         0.2,
         [&](PointKm p) {
             if (p.x < 0 || p.x > 5 || p.y < 0 || p.y > 2) return NoHeight;
             return plane(std::clamp(p.x, 0.5, 4.5), std::clamp(p.y, 0.25, 1.75));
         }},
        {"a one-cell grid",
         oneCell.grid,
         {{-0.005, 0.01}, {0.02, 0.01}},
         0.001,
         [](PointKm p) { return p.x < 0 || p.x > 0.01 ? NoHeight : 42.5; }},
    };
    for (const Case& c : cases) {
        const std::vector<ProfileSample> samples = sampleLine(c.grid, c.line, c.step);
        expectHeights(samples, c.expected, c.what);
        EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](const ProfileSample& s) { return s.hasHeight(); }))
            << c.what;
    }
}

TEST(ProfileSampling, PointsEveryStepAlongTheLineAndAtEveryVertex) {
    const TestGrid flat(4, 4, 4, 4, [](int, int) { return 1.0f; });
    struct Case {
        std::vector<PointKm> line;
        double step;
        std::vector<PointKm> points;
        std::vector<bool> vertex;
    };
    const Case cases[] = {
        // The steps run on over the bend; the repeated vertex adds nothing.
        {{{0, 0}, {3, 0}, {3, 0}, {3, 2}},
         0.8,
         {{0, 0}, {0.8, 0}, {1.6, 0}, {2.4, 0}, {3, 0}, {3, 0.2}, {3, 1.0}, {3, 1.8}, {3, 2}},
         {true, false, false, false, true, false, false, false, true}},
        // A step that falls on a vertex gives one point there.
        {{{0, 0}, {2, 0}, {2, 1}}, 1, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, {true, false, true, true}},
        // Three steps that fall short of the vertex by a rounding (3 x 0.15 < 0.45).
        {{{0, 0}, {0, 0.45}}, 0.15, {{0, 0}, {0, 0.15}, {0, 0.3}, {0, 0.45}}, {true, false, false, true}},
        // A segment shorter than the step.
        {{{1, 1}, {1.5, 1}, {1.5, 3}},
         1,
         {{1, 1}, {1.5, 1}, {1.5, 1.5}, {1.5, 2.5}, {1.5, 3}},
         {true, true, false, false, true}},
    };
    for (const Case& c : cases) {
        const std::vector<ProfileSample> samples = sampleLine(flat.grid, c.line, c.step);
        ASSERT_EQ(samples.size(), c.points.size()) << c.step;
        for (size_t i = 0; i < samples.size(); ++i) {
            EXPECT_NEAR(samples[i].at.x, c.points[i].x, 1e-12) << c.step << " point " << i;
            EXPECT_NEAR(samples[i].at.y, c.points[i].y, 1e-12) << c.step << " point " << i;
            EXPECT_EQ(samples[i].vertex, c.vertex[i]) << c.step << " point " << i;
        }
    }
    EXPECT_DOUBLE_EQ(defaultStepKm(TestGrid(4, 8, 2, 2, [](int, int) { return 0.0f; }).grid), 0.125);
}

TEST(ProfileSampling, RefusesLinesItCannotSample) {
    const TestGrid flat(4, 4, 4, 4, [](int, int) { return 1.0f; });
    const TestGrid noExtent(4, 4, 0, 4, [](int, int) { return 1.0f; });
    struct Case {
        const ProfileGrid& grid;
        std::vector<PointKm> line;
        double step;
        const char* english;
    };
    const Case cases[] = {
        {flat.grid, {}, 0.5, "at least two vertices"},
        {flat.grid, {{1, 1}}, 0.5, "at least two vertices"},
        {flat.grid, {{1, 1}, {NAN, 2}}, 0.5, "not a finite number"},
        {flat.grid, {{1, 1}, {2, INFINITY}}, 0.5, "not a finite number"},
        {flat.grid, {{1, 1}, {2, 2}}, 0, "positive number"},
        {flat.grid, {{1, 1}, {2, 2}}, -0.5, "positive number"},
        {flat.grid, {{1, 1}, {2, 2}}, NAN, "positive number"},
        {flat.grid, {{1, 1}, {2, 2}}, INFINITY, "positive number"},
        // 10 km in steps of a millimetre: 10 million steps plus the vertices.
        {flat.grid, {{0, 0}, {10, 0}}, 1e-6, "more than 10 million"},
        {flat.grid, {{0, 0}, {1e300, 0}}, 1, "more than 10 million"},
        {noExtent.grid, {{1, 1}, {2, 2}}, 0.5, "extents must be positive"},
    };
    for (const Case& c : cases) {
        try {
            sampleLine(c.grid, c.line, c.step);
            ADD_FAILURE() << "accepted: " << c.english;
        } catch (const Error& e) {
            EXPECT_NE(e.english().find(c.english), std::string::npos) << e.english();
            EXPECT_FALSE(e.japanese().empty());
        }
    }
}

// The sample DEM along lines that cross it, graze its borders and leave it:
// every height is the bilinear interpolation written out above.
TEST(ProfileSampling, HeightsOnTheVolcanoAreItsBilinearSurface) {
    const DataFile file = readDataFile(TESSEL2_SAMPLE_FILE);
    auto cells = std::make_unique<Grid>();
    storeValues(file, *cells);
    const Header& h = file.header;
    const ProfileGrid volcano{{cells.get(), h.XCount, h.YCount}, {}, h.XSizeKm, h.YSizeKm};
    const std::vector<PointKm> lines[] = {
        {{0, 0}, {0.61, 0.87}},
        {{0.003, 0.85}, {0.3, 0.1}, {0.6, 0.7}, {0.02, 0.44}},
        {{-0.1, 0.43}, {0.7, 0.435}},
        {{0.605, 0}, {0.607, 0.87}},
    };
    size_t compared = 0;
    for (const auto& line : lines) {
        const std::vector<ProfileSample> samples = sampleLine(volcano, line, defaultStepKm(volcano));
        expectHeights(
            samples, [&](PointKm p) { return bilinear(volcano, p); }, "volcano");
        compared += samples.size();
    }
    EXPECT_GT(compared, 400u);
}

}  // namespace
}  // namespace tessel2
