#include "core/terrain/label_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace tessel2 {
namespace {

constexpr double Pi = std::numbers::pi;
const LabelBox Text{40, 12};

struct Line {
    std::vector<ContourPoint> points;
    bool index = true;
    bool closed = false;
};

ContourSet lineSet(const std::vector<Line>& lines) {
    ContourSet set;
    for (const Line& l : lines) {
        set.lines.push_back({100, l.index, l.closed, static_cast<std::uint32_t>(set.points.size()),
                             static_cast<std::uint32_t>(l.points.size())});
        set.points.insert(set.points.end(), l.points.begin(), l.points.end());
    }
    return set;
}

std::vector<LabelPlace> labels(const std::vector<Line>& lines, double width = 600, double height = 600) {
    const ContourSet set = lineSet(lines);
    return placeLabels(set, std::vector<LabelBox>(set.lines.size(), Text), {width, height, 250, 0.25, 2});
}

// A straight line from `from` to `to` with a point every pixel or so.
std::vector<ContourPoint> straight(ContourPoint from, ContourPoint to) {
    const int n = static_cast<int>(std::hypot(to.x - from.x, to.y - from.y));
    std::vector<ContourPoint> points;
    for (int i = 0; i <= n; ++i)
        points.push_back({from.x + (to.x - from.x) * i / n, from.y + (to.y - from.y) * i / n});
    return points;
}

TEST(LabelPlacement, TextAlongTheLineReadsUpright) {
    const struct {
        double dx, dy;  // the line's direction
        double angle;
    } cases[] = {
        {1, 0, 0},         {-1, 0, 0},         {0, 1, -Pi / 2},   {0, -1, -Pi / 2},
        {1, 1, Pi / 4},    {-1, -1, Pi / 4},   {1, -1, -Pi / 4},  {-1, 1, -Pi / 4},
    };
    for (const auto& c : cases) {
        const double r = 150 / std::hypot(c.dx, c.dy);
        const auto placed = labels({{straight({300 - r * c.dx, 300 - r * c.dy}, {300 + r * c.dx, 300 + r * c.dy})}});
        ASSERT_EQ(placed.size(), 1u) << c.dx << ", " << c.dy;
        EXPECT_NEAR(placed[0].angle, c.angle, 1e-9) << c.dx << ", " << c.dy;
        // On the line: no distance across it.
        EXPECT_NEAR((placed[0].x - 300) * c.dy - (placed[0].y - 300) * c.dx, 0, 1e-9) << c.dx << ", " << c.dy;
    }
}

TEST(LabelPlacement, ALongLineGetsALabelInEachShareOfItsLength) {
    // 980 pixels: three shares, each label in the middle of its share.
    const auto placed = labels({{straight({10, 300}, {990, 300})}}, 1000, 600);
    ASSERT_EQ(placed.size(), 3u);
    const double expected[] = {188, 500, 812};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(placed[i].x, expected[i], 2) << i;
        EXPECT_EQ(placed[i].y, 300) << i;
    }
}

TEST(LabelPlacement, OnlyWhereTheLineIsStraightOverTheText) {
    // Teeth of 6 pixels every 8: no stretch of 44 pixels strays less than 3.
    const auto zigzag = [](double from, double to, std::vector<ContourPoint>& points) {
        for (double x = from; x < to; x += 8) points.push_back({x, 300 + (static_cast<int>(x / 8) % 2 ? 6.0 : 0.0)});
    };
    std::vector<ContourPoint> teeth;
    zigzag(50, 550, teeth);
    EXPECT_TRUE(labels({{teeth}}).empty());

    // A ring of 60 pixels bends 4 pixels away from a 44-pixel baseline, more
    // than a quarter of the text's height (one of 100 pixels: 2.4; below).
    std::vector<ContourPoint> ring;
    for (int i = 0; i <= 360; ++i) ring.push_back({300 + 60 * std::cos(i * Pi / 180), 300 + 60 * std::sin(i * Pi / 180)});
    ring.back() = ring.front();
    EXPECT_TRUE(labels({{ring, true, true}}).empty());

    // Teeth, then straight from 242 to 358, then teeth: the label goes on the straight part.
    std::vector<ContourPoint> mixed;
    zigzag(50, 250, mixed);
    for (double x = 250; x <= 350; x += 1) mixed.push_back({x, 300});
    zigzag(358, 550, mixed);
    const auto placed = labels({{mixed}});
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_GE(placed[0].x, 242 + 22 - 1e-9);
    EXPECT_LE(placed[0].x, 358 - 22 + 1e-9);
    EXPECT_EQ(placed[0].angle, 0);
}

TEST(LabelPlacement, LabelsNeverOverlap) {
    // Ten index lines 6 pixels apart, half a text height: labels stagger.
    std::vector<Line> lines;
    for (int i = 0; i < 10; ++i) lines.push_back({straight({100, 270.0 + 6 * i}, {500, 270.0 + 6 * i})});
    const auto placed = labels(lines);
    EXPECT_GE(placed.size(), 3u);
    for (size_t a = 0; a < placed.size(); ++a)
        for (size_t b = a + 1; b < placed.size(); ++b)
            EXPECT_TRUE(std::abs(placed[a].x - placed[b].x) >= Text.width + 4 ||
                        std::abs(placed[a].y - placed[b].y) >= Text.height + 4)
                << "labels " << a << " and " << b;
}

TEST(LabelPlacement, NoneOnOtherLinesShortLinesOrOutsideThePicture) {
    const struct {
        const char* what;
        Line line;
        size_t count;
    } cases[] = {
        {"an index contour", {straight({100, 300}, {400, 300})}, 1},
        {"not an index contour", {straight({100, 300}, {400, 300}), false}, 0},
        {"shorter than its text", {straight({100, 300}, {140, 300})}, 0},
        {"the text would leave the picture", {straight({100, 4}, {400, 4})}, 0},
        {"the text just inside", {straight({100, 8}, {400, 8})}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(labels({c.line}).size(), c.count) << c.what;
}

TEST(LabelPlacement, ARingIsLabelledAlongItsCurve) {
    // A circle of 100 pixels, 628 round: two labels, well apart, each along the curve.
    std::vector<ContourPoint> circle;
    for (int i = 0; i <= 360; ++i)
        circle.push_back({300 + 100 * std::cos(i * Pi / 180), 300 + 100 * std::sin(i * Pi / 180)});
    circle.back() = circle.front();
    const auto placed = labels({{circle, true, true}});
    ASSERT_EQ(placed.size(), 2u);
    double bearing[2];
    for (size_t i = 0; i < 2; ++i) {
        bearing[i] = std::atan2(placed[i].y - 300, placed[i].x - 300);
        EXPECT_NEAR(std::hypot(placed[i].x - 300, placed[i].y - 300), 100, 3) << i;
        EXPECT_NEAR(std::sin(placed[i].angle - bearing[i] - Pi / 2), 0, 0.01) << i;  // along the tangent
    }
    EXPECT_GT(std::abs(std::remainder(bearing[0] - bearing[1], 2 * Pi)), 1.25);  // 125 pixels of arc
}

}  // namespace
}  // namespace tessel2
