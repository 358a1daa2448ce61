#include "core/ops/neighbourhood.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <numbers>

#include "core/error.h"
#include "core/ops/geometry.h"
#include "core/ops/neighbourhood_driver.h"
#include "support/fixtures.h"

namespace tessel2 {
namespace {

// Takes the sizes before f so that a lambda can close the call. f gets the same 1-based cell
// numbers that index Data.
void fill(AppState& s, int xCount, int yCount, float xSizeKm, float ySizeKm,
          const std::function<float(int, int)>& f) {
    testing::fillDataset(s, xCount, yCount, f, xSizeKm, ySizeKm);
}

// Each operation on the dataset's Data into its WorkData, as the commands run them.
void smoothed(AppState& s) { smooth(s.dataView(), s.WorkData); }
void reliefEnergyOf(AppState& s) { reliefEnergy(s.dataView(), s.WorkData); }
void laplacianOf(AppState& s) { laplacian(s.dataView(), s.WorkData); }
void gradientOf(AppState& s) { gradient(s.dataView(), cellSpacingMetres(s), s.WorkData); }
void aspectOf(AppState& s) { aspect(s.dataView(), cellSpacingMetres(s), s.WorkData); }

TEST(ExtendBorders, ContinuesRowsColumnsAndDiagonals) {
    AppState s;
    // The square term tells extrapolation from evaluation: d[0][2] must be 2 * 21 - 24 = 18, while
    // the formula at x = 0 would give 20.
    fill(s, 3, 4, 1, 1, [](int x, int y) { return static_cast<float>(x * x + 10 * y); });
    ExtendBorders(s);
    const Grid& d = s.Data;
    EXPECT_EQ(d[0][2], 2 * d[1][2] - d[2][2]);
    EXPECT_EQ(d[4][2], 2 * d[3][2] - d[2][2]);
    EXPECT_EQ(d[2][0], 2 * d[2][1] - d[2][2]);
    EXPECT_EQ(d[2][5], 2 * d[2][4] - d[2][3]);
    EXPECT_EQ(d[0][0], 2 * d[1][1] - d[2][2]);
    EXPECT_EQ(d[4][0], 2 * d[3][1] - d[2][2]);
    EXPECT_EQ(d[0][5], 2 * d[1][4] - d[2][3]);
    EXPECT_EQ(d[4][5], 2 * d[3][4] - d[2][3]);
}

// A kernel that tells every cell of its window apart: each of the nine
// weighted by a power of two, so a wrong border cell shows in the sum.
struct NineCells {
    static float cell(const kernel::Window& w, int y) {
        double sum = 0, weight = 1;
        for (int j = y - 1; j <= y + 1; ++j)
            for (const float v : {w.west[j], w.col[j], w.east[j]}) {
                sum += weight * v;
                weight *= 2;
            }
        return static_cast<float>(sum);
    }
};

TEST(NeighbourhoodDriver, ReadsTheBorderTheBorderRuleMakesWithoutWritingTheGrid) {
    for (auto [xCount, yCount] : {std::pair{3, 3}, {3, 7}, {8, 3}, {37, 41}}) {
        AppState s;
        unsigned seed = 7;
        fill(s, xCount, yCount, 1, 1, [&seed](int, int) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) % 100000) / 7.0f;
        });
        Grid driven;
        forEachWindow(s.dataView(), NineCells{}, [&driven](int x) { return driven[x].data(); });
        EXPECT_EQ(s.Data[0][0], 0) << "the grid's border stays unwritten";
        ExtendBorders(s);
        for (int x = 1; x <= xCount; ++x) {
            const kernel::Window w{s.Data[x - 1].data(), s.Data[x].data(), s.Data[x + 1].data()};
            for (int y = 1; y <= yCount; ++y)
                ASSERT_EQ(driven[x][y], NineCells::cell(w, y)) << xCount << " x " << yCount << " at " << x << "," << y;
        }
    }
}

TEST(SurfaceNormal, FollowsTheOrderOfThePoints) {
    // Points that run counterclockwise seen from +z give a normal towards +z; exchanging the last
    // two turns it over.
    const TVector3 up = SurfaceNormal({TVector3{0, 0, 0}, TVector3{1, 0, 0}, TVector3{0, 1, 0}});
    EXPECT_EQ(up.x, 0);
    EXPECT_EQ(up.y, 0);
    EXPECT_EQ(up.z, 1);
    const TVector3 down = SurfaceNormal({TVector3{0, 0, 0}, TVector3{0, 1, 0}, TVector3{1, 0, 0}});
    EXPECT_EQ(down.z, -1);
    // The plane z = x leans away from +x.
    const TVector3 n = SurfaceNormal({TVector3{0, 0, 0}, TVector3{1, 0, 1}, TVector3{0, 1, 0}});
    EXPECT_FLOAT_EQ(n.x, -1 / std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(n.z, 1 / std::sqrt(2.0f));
}

TEST(CellNormal, PointsDownAndUphill) {
    AppState s;
    fill(s, 3, 3, 0.03f, 0.03f, [](int x, int) { return static_cast<float>(x); });  // 10 m cells, 1:10 along x
    ExtendBorders(s);
    const TVector3 n = CellNormal(s, 2, 2);
    // The height rises 1 m per 10 m, so the normal is (0.1, 0, -1) divided by its length,
    // sqrt(1.01).
    EXPECT_NEAR(n.x, 0.1 / std::sqrt(1.01), 1e-6);  // uphill is +x
    EXPECT_EQ(n.y, 0);
    EXPECT_NEAR(n.z, -1 / std::sqrt(1.01), 1e-6);
    fill(s, 3, 3, 0.03f, 0.03f, [](int, int) { return 5.0f; });
    ExtendBorders(s);
    const TVector3 flat = CellNormal(s, 2, 2);
    EXPECT_EQ(flat.x, 0);
    EXPECT_EQ(flat.y, 0);
    EXPECT_EQ(flat.z, -1);
}

// Every value of WorkData over the dataset equals `expected`, border cells included.
void expectEverywhere(const AppState& s, float expected, float tolerance = 0) {
    // A failing ASSERT leaves only this function, so the caller still goes on to its next check.
    for (int y = 1; y <= s.YCount; ++y)
        for (int x = 1; x <= s.XCount; ++x) {
            if (tolerance == 0)
                ASSERT_EQ(s.WorkData[x][y], expected) << "cell " << x << "," << y;
            else
                ASSERT_NEAR(s.WorkData[x][y], expected, tolerance) << "cell " << x << "," << y;
        }
}

TEST(Neighbourhood, PlanesGiveTheirSlopeAndDirection) {
    const float slope = static_cast<float>(std::acos(1 / std::sqrt(1.01L)) * 180 / std::numbers::pi_v<long double>);
    struct Case {
        const char* name;
        std::function<float(int, int)> height;  // on 10 m cells
        float aspect;
    };
    const Case cases[] = {
        {"rising towards +x", [](int x, int) { return static_cast<float>(x); }, 270},
        {"rising towards -x", [](int x, int) { return static_cast<float>(-x); }, 90},
        {"rising towards +y", [](int, int y) { return static_cast<float>(y); }, 0},
        {"rising towards -y", [](int, int y) { return static_cast<float>(-y); }, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState s;
        fill(s, 6, 5, 0.06f, 0.05f, c.height);
        gradientOf(s);
        expectEverywhere(s, slope, 2e-5f);
        EXPECT_NEAR(s.WorkData[1][1], 5.7106, 5e-5);
        aspectOf(s);
        expectEverywhere(s, c.aspect, 1e-4f);
    }
}

TEST(Neighbourhood, FlatGridGivesZeroEverywhere) {
    for (auto op : {gradientOf, aspectOf, laplacianOf, reliefEnergyOf}) {
        AppState s;
        fill(s, 4, 3, 1, 1, [](int, int) { return 250.0f; });
        op(s);
        expectEverywhere(s, 0);
    }
}

TEST(Neighbourhood, SmoothingKeepsALinearRise) {
    AppState s;
    fill(s, 5, 4, 1, 1, [](int x, int y) { return static_cast<float>(3 * x + 0.5 * y); });
    smoothed(s);
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 5; ++x) EXPECT_FLOAT_EQ(s.WorkData[x][y], s.Data[x][y]) << x << "," << y;
}

TEST(Neighbourhood, SinglePeak) {
    AppState s;
    fill(s, 5, 5, 1, 1, [](int x, int y) { return x == 3 && y == 3 ? 1.0f : 0.0f; });
    laplacianOf(s);
    EXPECT_EQ(s.WorkData[3][3], 4);
    for (auto [x, y] : {std::pair{3, 2}, {2, 3}, {4, 3}, {3, 4}}) EXPECT_EQ(s.WorkData[x][y], -1);
    EXPECT_EQ(s.WorkData[2][2], 0);

    reliefEnergyOf(s);
    EXPECT_EQ(s.WorkData[2][2], 1);
    EXPECT_EQ(s.WorkData[1][1], 0);

    smoothed(s);
    EXPECT_FLOAT_EQ(s.WorkData[4][4], 1.0f / 9);
    EXPECT_EQ(s.WorkData[5][5], 0);
}

// The slope stores what the cell normal gives with the arithmetic done in
// extended precision, on rough terrain; the aspect, wherever it points,
// lies in 0 <= a < 360.
TEST(Neighbourhood, SlopeFollowsTheCellNormal) {
    AppState s;
    unsigned seed = 12345;
    fill(s, 60, 50, 1.7f, 1.1f, [&seed](int x, int y) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>(std::sin(x * 0.3) * 80 + y * 2.5 + (seed >> 16) % 1000 / 37.0);
    });
    gradientOf(s);
    Grid slope;
    slope.array() = s.WorkData.array();
    aspectOf(s);
    // The reference normals read the border of Data, which the operations
    // make for themselves without writing it.
    ExtendBorders(s);
    const long double degrees = 180 / std::numbers::pi_v<long double>;
    for (int y = 1; y <= 50; ++y)
        for (int x = 1; x <= 60; ++x) {
            const TVector3 n = CellNormal(s, x, y);
            ASSERT_EQ(slope[x][y], static_cast<float>(std::acos(-static_cast<long double>(n.z)) * degrees))
                << x << "," << y;
            ASSERT_GE(s.WorkData[x][y], 0) << x << "," << y;
            ASSERT_LT(s.WorkData[x][y], 360) << x << "," << y;
        }
}

// The direction of fall, clockwise from the top of the views, at the centre
// of a 3 x 3 window of 10 m cells (heights: row by row, west to east).
TEST(Neighbourhood, AspectIsTheDirectionOfFallClockwiseFromTheTop) {
    struct Case {
        const char* name;
        std::array<float, 9> heights;
        double aspect;
        double tolerance;
    };
    const Case cases[] = {
        {"north-east", {2, 1, 0, 3, 2, 1, 4, 3, 2}, 45, 1e-4},
        {"south-east", {4, 3, 2, 3, 2, 1, 2, 1, 0}, 135, 1e-4},
        {"south-west", {2, 3, 4, 1, 2, 3, 0, 1, 2}, 225, 1e-4},
        {"north-west", {0, 1, 2, 1, 2, 3, 2, 3, 4}, 315, 1e-4},
        // h = 2 x + y falls along (-2, -1): 270 + atan(1 / 2).
        {"west by north-west", {3, 5, 7, 4, 6, 8, 5, 7, 9}, 296.56505117707798935, 1e-4},
        // Due north but for a fall westwards of 1e-7 of the fall northwards:
        // 360 less atan(1e-7), 5.7e-6 degrees, which a float rounds to 360,
        // the same direction as 0.
        {"just short of a full turn", {-1 - 1e-7f, -1, -1 + 1e-7f, -1e-7f, 0, 1e-7f, 1 - 1e-7f, 1, 1 + 1e-7f}, 0, 0},
        // The same fall eastwards stays just past 0, at atan(1e-7).
        {"just past the top", {-1 + 1e-7f, -1, -1 - 1e-7f, 1e-7f, 0, -1e-7f, 1 + 1e-7f, 1, 1 - 1e-7f},
         5.7295779e-6, 1e-8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState s;
        fill(s, 3, 3, 0.03f, 0.03f, [&c](int x, int y) { return c.heights[(y - 1) * 3 + (x - 1)]; });
        aspectOf(s);
        if (c.tolerance == 0)
            EXPECT_EQ(s.WorkData[2][2], c.aspect);
        else
            EXPECT_NEAR(s.WorkData[2][2], c.aspect, c.tolerance);
        EXPECT_LT(s.WorkData[2][2], 360);
    }
}

TEST(Neighbourhood, GridsNarrowerThanThreeAreRefusedUntouched) {
    for (auto [xCount, yCount] : {std::pair{2, 5}, {5, 2}, {1, 1}}) {
        AppState s;
        fill(s, xCount, yCount, 1, 1, [](int, int) { return 7.0f; });
        s.WorkData[1][1] = 42;
        try {
            requireNeighbourhoods(s.dataView(), "a.ts2");
            FAIL() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(e.english().find("a.ts2: the grid has " + std::to_string(xCount) + " x " +
                                       std::to_string(yCount)),
                      std::string::npos)
                << e.english();
            EXPECT_NE(e.japanese().find("3 以上"), std::string::npos);
        }
        // The kernels themselves refuse such a grid, writing nothing.
        EXPECT_THROW(gradientOf(s), std::invalid_argument);
        EXPECT_THROW(smoothed(s), std::invalid_argument);
        EXPECT_EQ(s.WorkData[1][1], 42);
        EXPECT_EQ(s.Data[0][1], 0);  // the border was not touched
    }
}

}  // namespace
}  // namespace tessel2
