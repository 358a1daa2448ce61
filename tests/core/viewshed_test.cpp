#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/dataset/data_file.h"
#include "core/error.h"
#include "core/terrain/sight_line.h"
#include "core/terrain/viewshed_exact.h"
#include "core/terrain/viewshed_sweep.h"
#include "support/terrains.h"

namespace tessel2 {
namespace {

using CellValue = std::function<float(int, int)>;
using Kernel = Grid (*)(const GridView&, const MaskView&, CellSpacing, const ViewshedParams&);

struct NamedKernel {
    const char* name;
    Kernel kernel;
};
const NamedKernel Kernels[] = {{"exact", exactViewshed}, {"sweep", viewshed}};

constexpr float NoHeight = std::numeric_limits<float>::quiet_NaN();

ViewshedParams observer(int x, int y, double height = 1.6) {
    ViewshedParams p;
    p.observer.x = x;
    p.observer.y = y;
    p.observer.height = height;
    return p;
}
// Without the curvature, for answers worked out by hand.
ViewshedParams straight(int x, int y, double height = 1.6) {
    ViewshedParams p = observer(x, y, height);
    p.observer.curvature.on = false;
    return p;
}

void fill(Grid& g, int nx, int ny, const CellValue& value) {
    for (int x = 1; x <= nx; ++x)
        for (int y = 1; y <= ny; ++y) g[x][y] = value(x, y);
}

// The result as rows: '1' seen, '0' hidden, '-' not considered.
std::vector<std::string> picture(const Grid& g, int nx, int ny) {
    std::vector<std::string> rows;
    for (int y = 1; y <= ny; ++y) {
        std::string row;
        for (int x = 1; x <= nx; ++x) row += g[x][y] == VisibleCell ? '1' : g[x][y] == HiddenCell ? '0' : '-';
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> rows(int count, const std::string& row) { return std::vector<std::string>(count, row); }

float flat(int, int) { return 0; }
float wallAtX5(int x, int) { return x == 5 ? 10 : 0; }
// A plateau 100 m high up to x = 4, the plain below it from x = 5 on.
float cliff(int x, int) { return x <= 4 ? 100 : 0; }
// Ground of 0 to 50 m, a different height in every cell.
float rough(int x, int y) { return static_cast<float>((x * 7919 + y * 104729) % 501) / 10; }

struct HandCase {
    const char* name;
    int nx, ny;
    CellValue heights;
    ViewshedParams params;
    std::vector<std::string> expected;
    CellValue mask = nullptr;
    float spacing = 10;
};

// Small grids whose viewsheds are known by hand (10 m cells, no curvature):
// both kernels give every cell's answer.
TEST(Viewshed, SmallGridsKnownByHand) {
    ViewshedParams raisedTarget = straight(2, 3);
    raisedTarget.targetHeight = 20;  // over the wall: 1.6 + 18.4 t > 10 for t = 3 / (x - 2) up to x = 8
    ViewshedParams nearby = straight(5, 5);
    nearby.observer.maxDistance = 25;  // 2.5 cells
    ViewshedParams farAway = straight(1, 1);
    farAway.observer.maxDistance = 1e300;
    const HandCase cases[] = {
        {"a flat plain is seen whole", 7, 5, flat, straight(4, 3), rows(5, "1111111")},
        {"a wall hides what lies behind it", 9, 5, wallAtX5, straight(2, 3), rows(5, "111110000")},
        {"a target raised above the wall is seen over it", 9, 5, wallAtX5, raisedTarget, rows(5, "111111110")},
        // The eight neighbours have no crossing between; every line beyond
        // them crosses the rim, 0 m against a line rising from -98.4 m.
        {"from the bottom of a pit only the neighbours",
         5,
         5,
         [](int x, int y) { return x == 3 && y == 3 ? -100.0f : 0.0f; },
         straight(3, 3),
         {"00000", "01110", "01110", "01110", "00000"}},
        // The lines down to the plain cross the slope of the cliff face,
        // which stays below each of them (the face falls 100 m a cell, the
        // lines at most 101.6 m).
        {"a cliff top seen from its edge: the plain below in full", 20, 7, cliff, straight(4, 4),
         rows(7, std::string(20, '1'))},
        // Every line to the plain crosses the edge (x = 4, 100 m) at
        // t = 1 / (x - 3), where it lies at 101.6 (1 - t): above 100 m from
        // x - 3 = 64 on. The same in every row: no butterfly.
        {"a cliff seen from one cell back: the plain from x = 67 on, in every row", 70, 5, cliff, straight(3, 3),
         rows(5, std::string(4, '1') + std::string(62, '0') + std::string(4, '1'))},
        {"from above every cell everything is seen", 15, 15, rough, straight(8, 8, 10000),
         rows(15, std::string(15, '1'))},
        {"ground lying on the sight lines is seen", 9, 7, [](int x, int y) { return 3.0f * x + 2.0f * y; },
         straight(3, 4, 0), rows(7, "111111111")},
        {"a masked cell is not considered, yet its ground still hides", 9, 5, wallAtX5, straight(2, 3),
         rows(5, "1111-0000"), [](int x, int) { return x == 5 ? -1.0f : 0.0f; }},
        {"a cell without a height is not considered and hides nothing", 9, 5,
         [](int x, int) { return x == 5 ? NoHeight : 0.0f; }, straight(2, 3), rows(5, "1111-1111")},
        {"a single cell: the observer alone", 1, 1, flat, straight(1, 1), {"1"}},
        {"one row, a greatest distance beyond any grid", 7, 1, wallAtX5, farAway, {"1111100"}},
        {"beyond the greatest distance nothing is considered",
         9,
         9,
         flat,
         nearby,
         {"---------", "---------", "---111---", "--11111--", "--11111--", "--11111--", "---111---", "---------",
          "---------"}},
    };
    for (const HandCase& c : cases) {
        Grid heights, mask;
        fill(heights, c.nx, c.ny, c.heights);
        if (c.mask) fill(mask, c.nx, c.ny, c.mask);
        const MaskView maskView{c.mask ? &mask : nullptr};
        for (const NamedKernel& k : Kernels) {
            const Grid result = k.kernel({&heights, c.nx, c.ny}, maskView, {c.spacing, c.spacing}, c.params);
            EXPECT_EQ(picture(result, c.nx, c.ny), c.expected) << c.name << " (" << k.name << ")";
        }
    }
}

// The curvature lowers the ground at d metres by C d² / D, D = 12756274 m,
// C the coefficient as gdal_viewshed's -cc gives it (1 - the refraction
// coefficient). On a flat plain the cell n steps along an axis is seen while
// the last crossing before it, at (n - 1) s, lies below the line from the
// eye: C n (n - 1) s² <= H D. The first two rows are what gdal_viewshed
// 3.6 gives on the same plain (4880 m and 4520 m); the third tells D apart:
// with the mean diameter (12742 km) 862 cells, with the radius 610, with
// 1 - C for the coefficient 2113.
TEST(Viewshed, FlatPlainIsSeenToTheHorizonOfTheCurvature) {
    struct Row {
        double coefficient, eyeHeight;
        float spacing;
        int lastSeen;  // steps from the observer
    };
    const Row table[] = {{0.85714, 1.6, 10, 488}, {1, 1.6, 10, 452}, {0.85714, 0.05, 1, 863}, {0.5, 0.05, 1, 1129}};
    static Grid plain;
    plain.fill(MaxGridCount, 3, 0);
    for (const Row& row : table)
        for (const NamedKernel& k : Kernels) {
            ViewshedParams p = observer(1, 2, row.eyeHeight);
            p.observer.curvature.coefficient = row.coefficient;
            const Grid seen = k.kernel({&plain, MaxGridCount, 3}, {}, {row.spacing, row.spacing}, p);
            std::string wrong;
            for (int n = 1; n < MaxGridCount; ++n)
                if ((seen[1 + n][2] == VisibleCell) != (n <= row.lastSeen)) wrong += " " + std::to_string(n);
            EXPECT_EQ(wrong, "") << "C " << row.coefficient << ", H " << row.eyeHeight << " (" << k.name << ")";
        }
}

// Off the axes the last crossing lies between (1 - 1 / n) d and d, n the
// steps along the leading axis: every cell with C d² <= H D is seen, every
// cell with C d² (1 - 1 / n) > H D hidden; on square cells and on cells
// longer along y. The sweep, which takes a cell's answer from the rays
// beside it, may tell the cells in the last per cent before that apart
// otherwise.
TEST(Viewshed, FlatPlainIsSeenWithinTheHorizonAllRound) {
    const int n = 161, centre = 81;
    const double H = 0.04, C = 0.85714;  // the horizon about 770 m away
    Grid plain;
    plain.fill(n, n, 0);
    for (const CellSpacing spacing : {CellSpacing{10, 10}, CellSpacing{10, 14}})
        for (const NamedKernel& k : Kernels) {
            const Grid seen = k.kernel({&plain, n, n}, {}, spacing, observer(centre, centre, H));
            int wrong = 0;
            for (int x = 1; x <= n; ++x)
                for (int y = 1; y <= n; ++y) {
                    const double ex = (x - centre) * spacing.dx, ey = (y - centre) * spacing.dy;
                    const double d2 = ex * ex + ey * ey;
                    const int steps = std::max(std::abs(x - centre), std::abs(y - centre));
                    if (C * d2 <= H * EarthDiameterMetres) wrong += seen[x][y] != VisibleCell;
                    const double band = k.kernel == exactViewshed ? 1 : 1.01;
                    if (steps > 0 && C * d2 * (1 - 1.0 / steps) > band * H * EarthDiameterMetres)
                        wrong += seen[x][y] != HiddenCell;
                }
            EXPECT_EQ(wrong, 0) << k.name << " on cells of " << spacing.dx << " x " << spacing.dy << " m";
        }
}

// The share of the cells where the sweep gives the exact test's answer.
struct Agreement {
    long long cells = 0, same = 0;
    double percent() const { return 100.0 * same / cells; }
};

TEST(Viewshed, SweepAgreesWithTheExactTestOnTheVolcano) {
    const DataFile volcano = readDataFile(TESSEL2_SAMPLE_FILE);
    const int nx = volcano.header.XCount, ny = volcano.header.YCount;
    Grid heights;
    fill(heights, nx, ny, [&](int x, int y) { return volcano.at(x, y); });
    const GridView view{&heights, nx, ny};
    for (const testing::Spot s : {testing::summitSpot(view), testing::slopeSpot(view), testing::valleySpot(view)}) {
        const Grid exact = exactViewshed(view, {}, {10, 10}, observer(s.x, s.y));
        const Grid sweep = viewshed(view, {}, {10, 10}, observer(s.x, s.y));
        Agreement a;
        for (int x = 1; x <= nx; ++x)
            for (int y = 1; y <= ny; ++y) ++a.cells, a.same += exact[x][y] == sweep[x][y];
        EXPECT_GE(a.percent(), 99.9) << s.name;
    }
}

// On the 1200 x 1200 terrains the exact test runs on 40000 cells drawn at
// random (the same every run).
TEST(Viewshed, SweepAgreesWithTheExactTestOnLargeTerrains) {
    static Grid heights;
    for (const testing::TerrainCase& t : testing::TerrainCases) {
        testing::makeTerrain(heights, t.kind);
        const GridView view{&heights, MaxGridCount, MaxGridCount};
        const CellSpacing spacing{t.spacing, t.spacing};
        for (const testing::Spot s : {testing::summitSpot(view), testing::slopeSpot(view), testing::valleySpot(view)}) {
            const ViewshedParams p = observer(s.x, s.y);
            const Grid sweep = viewshed(view, {}, spacing, p);
            const SightFrame frame = viewshedFrame(view, {}, spacing, p);
            Agreement a;
            std::uint32_t random = 2463534242u;
            for (int i = 0; i < 40000; ++i) {
                random ^= random << 13, random ^= random >> 17, random ^= random << 5;
                const int x = 1 + static_cast<int>(random % MaxGridCount);
                const int y = 1 + static_cast<int>((random / MaxGridCount) % MaxGridCount);
                const bool seen = (x == s.x && y == s.y) || sightLineClear(frame, x, y, 0);
                ++a.cells;
                a.same += (sweep[x][y] == VisibleCell) == seen;
            }
            EXPECT_GE(a.percent(), 99.9) << t.name << ", " << s.name << " (" << s.x << ", " << s.y << ")";
        }
    }
}

TEST(Viewshed, RefusesObserversAndParametersItCannotUse) {
    Grid heights, mask;
    fill(heights, 5, 4, [](int x, int y) { return x == 4 && y == 2 ? NoHeight : 100.0f; });
    fill(mask, 5, 4, [](int x, int y) { return x == 2 && y == 3 ? -1.0f : 0.0f; });
    const GridView view{&heights, 5, 4};
    struct Row {
        std::function<void(ViewshedParams&, CellSpacing&)> change;
        const char* english;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const Row table[] = {
        {[](ViewshedParams& p, CellSpacing&) { p.observer.x = 0; },
         "the observer (0, 3) lies outside the grid of 5 x 4 cells"},
        {[](ViewshedParams& p, CellSpacing&) { p.observer.y = 5; },
         "the observer (3, 5) lies outside the grid of 5 x 4 cells"},
        {[](ViewshedParams& p, CellSpacing&) { p.observer.x = 2; }, "the observer (2, 3) lies outside the mask"},
        {[](ViewshedParams& p, CellSpacing&) { p.observer.x = 4, p.observer.y = 2; },
         "the observer's cell (4, 2) holds no height"},
        {[](ViewshedParams& p, CellSpacing&) { p.observer.height = -0.1; },
         "the observer's height must be a number of 0 or more"},
        {[&](ViewshedParams& p, CellSpacing&) { p.observer.height = nan; },
         "the observer's height must be a number of 0 or more"},
        {[&](ViewshedParams& p, CellSpacing&) { p.targetHeight = inf; },
         "the target's height must be a number of 0 or more"},
        {[](ViewshedParams& p, CellSpacing&) { p.observer.maxDistance = -1; },
         "the greatest distance must be a number of 0 or more"},
        {[&](ViewshedParams& p, CellSpacing&) { p.observer.maxDistance = inf; },
         "the greatest distance must be a number of 0 or more"},
        {[](ViewshedParams& p, CellSpacing&) { p.observer.curvature.coefficient = 1.01; },
         "the curvature coefficient must lie in 0..1"},
        {[&](ViewshedParams& p, CellSpacing&) { p.observer.curvature.coefficient = nan; },
         "the curvature coefficient must lie in 0..1"},
        {[](ViewshedParams&, CellSpacing& s) { s.dy = 0; },
         "cannot trace sight lines on cells of 10 x 0 m: the spacing must be positive and finite"},
    };
    for (const Row& row : table)
        for (const NamedKernel& k : Kernels) {
            ViewshedParams p = observer(3, 3);
            CellSpacing spacing{10, 10};
            row.change(p, spacing);
            try {
                k.kernel(view, {&mask}, spacing, p);
                ADD_FAILURE() << row.english << ": no error (" << k.name << ")";
            } catch (const Error& e) {
                EXPECT_EQ(e.english(), row.english) << k.name;
                EXPECT_FALSE(e.japanese().empty());
            }
        }
    // Two of the texts in full, in both words.
    try {
        exactViewshed(view, {&mask}, {10, 10}, observer(6, 1));
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.japanese(), "観測点 (6, 1) はデータの範囲（1～5, 1～4）の外にあります。");
    }
    try {
        ViewshedParams p = observer(3, 3);
        p.observer.curvature.coefficient = -0.5;
        viewshed(view, {}, {10, 10}, p);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.japanese(), "曲率の係数には 0～1 の数を入力してください。");
    }
}

}  // namespace
}  // namespace tessel2
