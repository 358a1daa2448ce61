#include "core/mask/polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace tessel2 {
namespace {

TMaskPolygon polygonOf(std::initializer_list<std::pair<float, float>> vertices) {
    TMaskPolygon p;
    for (const auto& [x, y] : vertices) p.add(x, y);
    return p;
}

struct PointCase {
    const char* what;
    float x, y;
    bool inside;
};

TEST(PointInPolygon, HalfOpenEdgesOfASquare) {
    const TMaskPolygon square = polygonOf({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    const PointCase cases[] = {
        {"centre", 2, 2, true},
        {"left of the square", 0.5f, 2, false},
        {"right of the square", 3.5f, 2, false},
        {"on the left edge: left of the right edge's crossing only", 1, 2, true},
        {"on the right edge: exactly on the crossing x is outside", 3, 2, false},
        {"on the top edge: the sides count from their upper end", 2, 1, true},
        {"on the bottom edge: the sides stop short of their lower end", 2, 3, false},
        {"above", 2, 0.5f, false},
    };
    for (const PointCase& c : cases) EXPECT_EQ(PointInPolygon(square, c.x, c.y), c.inside) << c.what;
}

TEST(PointInPolygon, APointLevelWithAVertexCountsItOnce) {
    // A diamond: the points at y = 2 are level with the vertices (4, 2) and (0, 2).
    const TMaskPolygon diamond = polygonOf({{2, 0}, {4, 2}, {2, 4}, {0, 2}});
    const PointCase cases[] = {
        {"inside, level with both side vertices", 1, 2, true},
        {"left of the diamond", -1, 2, false},
        {"right of the diamond", 5, 2, false},
        {"on the top vertex: both of its edges cross at x = 2", 2, 0, false},
        {"just right of the top vertex's level", 2.5f, 0.6f, true},
    };
    for (const PointCase& c : cases) EXPECT_EQ(PointInPolygon(diamond, c.x, c.y), c.inside) << c.what;
}

TEST(PointInPolygon, TheCrossingIsRoundedToAFloatBeforeTheComparison) {
    // The edge (0, 0)-(5, 3) crosses y = 1 at x = 5/3, whose nearest float
    // 1.66666663 lies below it: a point at that float is on the crossing and
    // outside, though it lies left of the exact crossing.
    const TMaskPolygon triangle = polygonOf({{0, 0}, {5, 3}, {0, 3}});
    const float onCrossing = 5.0f / 3.0f;
    ASSERT_LT(static_cast<long double>(onCrossing), 5.0L / 3.0L);
    EXPECT_FALSE(PointInPolygon(triangle, onCrossing, 1));
    EXPECT_TRUE(PointInPolygon(triangle, std::nextafter(onCrossing, 0.0f), 1));
}

TEST(PointInPolygon, PolygonsWithoutArea) {
    EXPECT_FALSE(PointInPolygon(TMaskPolygon{}, 0, 0));
    EXPECT_FALSE(PointInPolygon(polygonOf({{2, 2}}), 2, 2));
    EXPECT_FALSE(PointInPolygon(polygonOf({{0, 0}, {4, 4}}), 1, 2));
}

TEST(MaskPolygon, HoldsAtMostTwoHundredVertices) {
    TMaskPolygon p;
    for (int i = 1; i <= MaxPolygonVertices; ++i) ASSERT_TRUE(p.add(static_cast<float>(i), 0));
    EXPECT_TRUE(p.full());
    EXPECT_FALSE(p.add(1, 1));
    EXPECT_EQ(p.Count, MaxPolygonVertices);
    EXPECT_EQ(p.VertexX[MaxPolygonVertices], 200.0f);
}

// The row-wise fill must give PointInPolygon's answer for every cell centre.
TEST(ForEachCellInside, AgreesWithPointInPolygonCellByCell) {
    std::mt19937 random(12345);
    const MaskGridFrame frames[] = {{37, 23, 3.7f, 2.3f}, {60, 60, 0.6f, 0.6f}, {7, 90, 13, 9}};
    for (const MaskGridFrame& f : frames) {
        for (int trial = 0; trial < 20; ++trial) {
            // Vertices on a coarse lattice of half cells, so that many of them lie
            // exactly level with cell centres and on cell boundaries; some
            // polygons cross themselves.
            std::uniform_int_distribution<int> along(-2, 2 * f.xCount + 2), down(-2, 2 * f.yCount + 2);
            const int n = 1 + trial % 12;
            TMaskPolygon p;
            for (int i = 0; i < n; ++i)
                p.add(along(random) * f.xSizeKm / f.xCount / 2, down(random) * f.ySizeKm / f.yCount / 2);

            std::vector<char> expected(static_cast<size_t>(f.xCount * f.yCount), 0), found(expected.size(), 0);
            const float sx = f.xSizeKm / f.xCount, sy = f.ySizeKm / f.yCount;
            for (int y = 1; y <= f.yCount; ++y)
                for (int x = 1; x <= f.xCount; ++x) {
                    const float px = static_cast<float>((x - 1) * static_cast<long double>(sx) + sx / 2.0L);
                    const float py = static_cast<float>((y - 1) * static_cast<long double>(sy) + sy / 2.0L);
                    expected[static_cast<size_t>((y - 1) * f.xCount + x - 1)] = PointInPolygon(p, px, py);
                }
            int lastY = 0, lastX = 0;
            forEachCellInside(p, f, [&](int x, int y) {
                EXPECT_TRUE(y > lastY || (y == lastY && x > lastX)) << "row order";
                lastY = y;
                lastX = x;
                found[static_cast<size_t>((y - 1) * f.xCount + x - 1)] = 1;
            });
            ASSERT_EQ(found, expected) << f.xCount << " x " << f.yCount << ", trial " << trial;
        }
    }
}

TEST(ForEachCellInside, ACellCentreLevelWithAVertex) {
    // 4 by 4 cells of 1 km; the vertex (3, 1.5) lies level with the centres of
    // row 2: only the lower edge at that vertex counts, so cells (1..3, 2) are
    // crossed once and inside.
    const TMaskPolygon p = polygonOf({{0, 0}, {3, 1.5f}, {0, 3}});
    std::vector<std::pair<int, int>> cells;
    forEachCellInside(p, {4, 4, 4, 4}, [&](int x, int y) { cells.emplace_back(x, y); });
    const std::vector<std::pair<int, int>> expected{{1, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}};
    EXPECT_EQ(cells, expected);
}

}  // namespace
}  // namespace tessel2
