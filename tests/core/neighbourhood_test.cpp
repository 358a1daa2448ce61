#include "core/ops/neighbourhood.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "core/error.h"
#include "core/ops/geometry.h"
#include "core/ops/neighbourhood_driver.h"
#include "support/fixtures.h"

namespace tessel2 {
namespace {

void fill(AppState& s, int xCount, int yCount, float xSizeKm, float ySizeKm,
          const std::function<float(int, int)>& f) {
    testing::fillDataset(s, xCount, yCount, f, xSizeKm, ySizeKm);
}

TEST(ExtendBorders, ContinuesRowsColumnsAndDiagonals) {
    AppState s;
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
        gradient(s);
        expectEverywhere(s, slope, 2e-5f);
        EXPECT_NEAR(s.WorkData[1][1], 5.7106, 5e-5);
        aspect(s);
        expectEverywhere(s, c.aspect, 1e-4f);
    }
}

TEST(Neighbourhood, FlatGridGivesZeroEverywhere) {
    for (auto op : {gradient, aspect, laplacian, reliefEnergy}) {
        AppState s;
        fill(s, 4, 3, 1, 1, [](int, int) { return 250.0f; });
        op(s);
        expectEverywhere(s, 0);
    }
}

TEST(Neighbourhood, SmoothingKeepsALinearRise) {
    AppState s;
    fill(s, 5, 4, 1, 1, [](int x, int y) { return static_cast<float>(3 * x + 0.5 * y); });
    smooth(s);
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 5; ++x) EXPECT_FLOAT_EQ(s.WorkData[x][y], s.Data[x][y]) << x << "," << y;
    EXPECT_EQ(s.VariableName2, "標高・平滑");
    EXPECT_EQ(s.UnitName2, "m");
}

TEST(Neighbourhood, SinglePeak) {
    AppState s;
    fill(s, 5, 5, 1, 1, [](int x, int y) { return x == 3 && y == 3 ? 1.0f : 0.0f; });
    laplacian(s);
    EXPECT_EQ(s.WorkData[3][3], 4);
    for (auto [x, y] : {std::pair{3, 2}, {2, 3}, {4, 3}, {3, 4}}) EXPECT_EQ(s.WorkData[x][y], -1);
    EXPECT_EQ(s.WorkData[2][2], 0);
    EXPECT_EQ(s.VariableName2, "標高・ラプラシアン");

    reliefEnergy(s);
    EXPECT_EQ(s.WorkData[2][2], 1);
    EXPECT_EQ(s.WorkData[1][1], 0);
    EXPECT_EQ(s.VariableName2, "標高・起伏");

    smooth(s);
    EXPECT_FLOAT_EQ(s.WorkData[4][4], 1.0f / 9);
    EXPECT_EQ(s.WorkData[5][5], 0);
}

TEST(Neighbourhood, NamesOfSlopeAndAspect) {
    AppState s;
    fill(s, 3, 3, 1, 1, [](int, int) { return 0.0f; });
    gradient(s);
    EXPECT_EQ(s.VariableName2, "標高・傾斜");
    EXPECT_EQ(s.UnitName2, "度");
    aspect(s);
    EXPECT_EQ(s.VariableName2, "標高・斜面方位");
    EXPECT_EQ(s.UnitName2, "度");
}

// The kernels store what the cell normal gives with the arithmetic done in
// extended precision, on rough terrain.
TEST(Neighbourhood, SlopeAndAspectFollowTheCellNormal) {
    AppState s;
    unsigned seed = 12345;
    fill(s, 60, 50, 1.7f, 1.1f, [&seed](int x, int y) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>(std::sin(x * 0.3) * 80 + y * 2.5 + (seed >> 16) % 1000 / 37.0);
    });
    gradient(s);
    Grid slope;
    slope.array() = s.WorkData.array();
    aspect(s);
    // The reference normals read the border of Data, which the operations
    // make for themselves without writing it.
    ExtendBorders(s);
    const long double degrees = 180 / std::numbers::pi_v<long double>;
    for (int y = 1; y <= 50; ++y)
        for (int x = 1; x <= 60; ++x) {
            const TVector3 n = CellNormal(s, x, y);
            ASSERT_EQ(slope[x][y], static_cast<float>(std::acos(-static_cast<long double>(n.z)) * degrees))
                << x << "," << y;
            const long double a = std::atan2(static_cast<long double>(n.y), n.x) * degrees;
            const float expected = static_cast<float>(a >= 90 ? a - 90 : a + 270);
            ASSERT_EQ(s.WorkData[x][y], expected == 360 ? 0 : expected) << x << "," << y;
        }
}

TEST(Neighbourhood, GridsNarrowerThanThreeAreRefusedUntouched) {
    for (auto [xCount, yCount] : {std::pair{2, 5}, {5, 2}, {1, 1}}) {
        AppState s;
        fill(s, xCount, yCount, 1, 1, [](int, int) { return 7.0f; });
        s.WorkData[1][1] = 42;
        s.VariableName2 = "前";
        try {
            gradient(s);
            FAIL() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(e.english().find("a.ts2: the grid has " + std::to_string(xCount) + " x " +
                                       std::to_string(yCount)),
                      std::string::npos)
                << e.english();
            EXPECT_NE(e.japanese().find("3 以上"), std::string::npos);
        }
        EXPECT_EQ(s.WorkData[1][1], 42);
        EXPECT_EQ(s.Data[0][1], 0);  // the border was not touched
        EXPECT_EQ(s.VariableName2, "前");
    }
}

}  // namespace
}  // namespace tessel2
