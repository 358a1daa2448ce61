#include "core/terrain/contour_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/error.h"

namespace tessel2 {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// A small grid written as it is seen: rows from the top, columns from the left.
struct Picture {
    explicit Picture(const std::vector<std::vector<float>>& rows)
        : xCount(static_cast<int>(rows[0].size())), yCount(static_cast<int>(rows.size())) {
        for (int y = 1; y <= yCount; ++y)
            for (int x = 1; x <= xCount; ++x) values[x][y] = rows[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)];
    }
    GridView view() const { return {&values, xCount, yCount}; }

    Grid values;
    int xCount, yCount;
};

ContourSet contours(const Picture& p, const ContourSpec& spec, const Grid* mask = nullptr) {
    const MaskView m{mask};
    return contourLines(p.view(), m, contourLevels(spec, scanRange(p.view(), m)));
}

std::vector<ContourPoint> pointsOf(const ContourSet& set, const ContourLine& line) {
    const auto points = set.pointsOf(line);
    return {points.begin(), points.end()};
}

// Twice the area a ring encloses, positive when it runs clockwise as the map
// shows it (y down).
double clockwiseArea(const std::vector<ContourPoint>& ring) {
    double sum = 0;
    for (size_t i = 1; i < ring.size(); ++i) sum += ring[i - 1].x * ring[i].y - ring[i].x * ring[i - 1].y;
    return sum;
}

TEST(ContourLines, APeakGivesOneClockwiseRingPerLevel) {
    // A pyramid: 10 at the centre (5, 5), one less per cell outward.
    std::vector<std::vector<float>> rows(9, std::vector<float>(9));
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x) rows[y - 1][x - 1] = 10.0f - std::max(std::abs(x - 5), std::abs(y - 5));
    const ContourSet set = contours(Picture(rows), {1, 0.5, 2});
    // 6.5, 7.5, 8.5, 9.5: each a ring half a cell outside the cells as high.
    ASSERT_EQ(set.lines.size(), 4u);
    for (size_t i = 0; i < set.lines.size(); ++i) {
        const ContourLine& line = set.lines[i];
        const double level = 6.5 + static_cast<double>(i);
        EXPECT_EQ(line.level, level);
        EXPECT_EQ(line.index, i % 2 == 0) << level;  // k = 6, 7, 8, 9 from the base: 6.5 and 8.5
        EXPECT_TRUE(line.closed);
        const auto ring = pointsOf(set, line);
        EXPECT_EQ(ring.front(), ring.back());
        EXPECT_GT(clockwiseArea(ring), 0) << level;
        for (const ContourPoint& p : ring)
            EXPECT_EQ(std::max(std::abs(p.x - 5), std::abs(p.y - 5)), 10 - level) << level;
    }
}

TEST(ContourLines, PlanesGiveStraightLinesAcrossTheGrid) {
    const struct {
        double a, b;  // value = a x + b y
        double level;
        ContourPoint start, end;
    } cases[] = {
        // Rising to the east: the line runs north with the higher ground on its right.
        {1, 0, 2.5, {2.5, 4}, {2.5, 1}},
        // Rising to the south: the line runs east.
        {0, 2, 5, {1, 2.5}, {5, 2.5}},
        // Rising to the north-west: a diagonal from the north edge to the west edge.
        {-1, -1, -4.5, {3.5, 1}, {1, 3.5}},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<float>> rows(4, std::vector<float>(5));
        for (int y = 1; y <= 4; ++y)
            for (int x = 1; x <= 5; ++x) rows[y - 1][x - 1] = static_cast<float>(c.a * x + c.b * y);
        const ContourSet set = contours(Picture(rows), {0.5, c.level, 0});
        const ContourLine* line = nullptr;
        for (const ContourLine& l : set.lines)
            if (l.level == c.level) line = &l;
        ASSERT_NE(line, nullptr) << c.level;
        const auto points = pointsOf(set, *line);
        EXPECT_FALSE(line->closed);
        EXPECT_EQ(points.front(), c.start) << c.level;
        EXPECT_EQ(points.back(), c.end) << c.level;
        for (const ContourPoint& p : points) EXPECT_NEAR(c.a * p.x + c.b * p.y, c.level, 1e-12);
    }
}

TEST(ContourLines, ASaddleJoinsTheCornersAboveWhenTheMeanIsOnOrAboveTheLevel) {
    // One square; its mean is 5 (6 with the 14).
    const struct {
        std::vector<std::vector<float>> rows;
        double level;
        // The segments cut off the corners given (TL, TR, BR, BL) each from its neighbours.
        std::vector<std::pair<ContourPoint, ContourPoint>> segments;
    } cases[] = {
        // TL and BR above, mean above: joined, the low TR and BL corners cut off.
        {{{10, 0}, {0, 10}}, 4, {{{1.6, 1}, {2, 1.4}}, {{1.4, 2}, {1, 1.6}}}},
        // The mean exactly at the level counts as above.
        {{{10, 0}, {0, 10}}, 5, {{{1.5, 1}, {2, 1.5}}, {{1.5, 2}, {1, 1.5}}}},
        // Mean below: parted, the high TL and BR corners cut off.
        {{{10, 0}, {0, 10}}, 6, {{{1.4, 1}, {1, 1.4}}, {{1.6, 2}, {2, 1.6}}}},
        // The other diagonal, the mean on the level and below it.
        {{{0, 10}, {14, 0}}, 6, {{{1, 1 + 6.0 / 14}, {1.6, 1}}, {{2, 1.4}, {1 + 8.0 / 14, 2}}}},
        {{{0, 10}, {10, 0}}, 6, {{{2, 1.4}, {1.6, 1}}, {{1, 1.6}, {1.4, 2}}}},
    };
    for (const auto& c : cases) {
        const ContourSet set = contours(Picture(c.rows), {100, c.level, 0});
        ASSERT_EQ(set.lines.size(), c.segments.size()) << c.level;
        for (size_t i = 0; i < c.segments.size(); ++i) {
            bool found = false;
            for (const ContourLine& line : set.lines) {
                const auto p = pointsOf(set, line);
                ASSERT_EQ(p.size(), 2u);
                found = found || (std::abs(p[0].x - c.segments[i].first.x) < 1e-12 &&
                                  std::abs(p[0].y - c.segments[i].first.y) < 1e-12 &&
                                  std::abs(p[1].x - c.segments[i].second.x) < 1e-12 &&
                                  std::abs(p[1].y - c.segments[i].second.y) < 1e-12);
            }
            EXPECT_TRUE(found) << "level " << c.level << ", segment " << i;
        }
    }
}

TEST(ContourLines, ACellExactlyAtALevelCountsAsAbove) {
    // The middle of a ridge on the level joins its two higher ends: one
    // ring round all three cells, touching the middle cell's centre from
    // both sides (were the middle below, two rings would meet there).
    const ContourSet ridge = contours(Picture({{0, 0, 0, 0, 0}, {0, 9, 5, 9, 0}, {0, 0, 0, 0, 0}}), {100, 5, 0});
    ASSERT_EQ(ridge.lines.size(), 1u);
    EXPECT_TRUE(ridge.lines[0].closed);
    const auto ring = pointsOf(ridge, ridge.lines[0]);
    EXPECT_EQ(std::count(ring.begin(), ring.end(), ContourPoint{3, 2}), 2);
    // A single cell at the level with none as high around it is a ring of
    // one point, which is no line.
    EXPECT_TRUE(contours(Picture({{0, 0, 0}, {0, 5, 0}, {0, 0, 0}}), {100, 5, 0}).empty());
    // "0.7" is on the level 0.7 although the float 0.7 lies below the double:
    // the line runs through the cell, not a ten-millionth beside it.
    const ContourSet tenths = contours(Picture({{0.6f, 0.7f, 0.8f}, {0.6f, 0.7f, 0.8f}}), {0.1, 0, 0});
    bool atSevenTenths = false;
    for (const ContourLine& line : tenths.lines)
        if (std::abs(line.level - 0.7) < 1e-9) {
            atSevenTenths = true;
            for (const ContourPoint& p : tenths.pointsOf(line)) EXPECT_EQ(p.x, 2);
        }
    EXPECT_TRUE(atSevenTenths);
}

TEST(ContourLines, AMaskedOrMissingCellBreaksTheLine) {
    // value = x over 5 x 5: the level 2.5 runs from (2.5, 5) north to (2.5, 1).
    std::vector<std::vector<float>> rows(5, std::vector<float>{1, 2, 3, 4, 5});
    const struct {
        const char* what;
        bool masked;
        float value;  // of cell (3, 3)
    } cases[] = {{"masked", true, 3}, {"NaN", false, NaN}, {"infinite", false, std::numeric_limits<float>::infinity()}};
    for (const auto& c : cases) {
        rows[2][2] = c.value;
        Grid mask;
        mask.fill(5, 5, 0);
        if (c.masked) mask[3][3] = -1;
        const ContourSet set = contours(Picture(rows), {10, 2.5, 0}, &mask);
        // The four squares round (3, 3) have no line; the line stops at their edges.
        ASSERT_EQ(set.lines.size(), 2u) << c.what;
        EXPECT_EQ(pointsOf(set, set.lines[0]), (std::vector<ContourPoint>{{2.5, 2}, {2.5, 1}})) << c.what;
        EXPECT_EQ(pointsOf(set, set.lines[1]), (std::vector<ContourPoint>{{2.5, 5}, {2.5, 4}})) << c.what;
    }
}

TEST(ContourLines, SaysWhyThereIsNoLine) {
    Picture flat({{3, 3}, {3, 3}});
    const MaskView none{};
    const ContourLevels noLevel = contourLevels({1, 0, 0}, scanRange(flat.view(), none));
    EXPECT_THROW(requireContourLines(contourLines(flat.view(), none, noLevel), flat.view(), none, noLevel), Error);

    Picture slope({{1, 2, 3}, {1, 2, 3}});
    Grid mask;
    mask.fill(3, 2, -1);
    mask[1][1] = mask[2][1] = mask[3][1] = 0;  // one row inside: no whole square
    const MaskView oneRow{&mask};
    const ContourLevels levels = contourLevels({1, 0.5, 0}, scanRange(slope.view(), oneRow));
    EXPECT_GT(levels.count(), 0);
    try {
        requireContourLines(contourLines(slope.view(), oneRow, levels), slope.view(), oneRow, levels);
        ADD_FAILURE() << "no square lies inside";
    } catch (const Error& e) {
        EXPECT_NE(e.english().find("no square"), std::string::npos) << e.english();
    }
}

TEST(ContourLines, RefusesARequestOfTooManyVertices) {
    // A checkerboard of 0 and 10000 at 1 m: every edge of the largest grid
    // crossed by 10 000 levels, billions of vertices.
    Grid board;
    for (int x = 1; x <= MaxGridCount; ++x)
        for (int y = 1; y <= MaxGridCount; ++y) board[x][y] = (x + y) % 2 ? 10000 : 0;
    const GridView view{&board, MaxGridCount, MaxGridCount};
    const ContourLevels levels = contourLevels({1, 0, 0}, scanRange(view, {}));
    EXPECT_THROW(contourLines(view, {}, levels), Error);
}

}  // namespace
}  // namespace tessel2
