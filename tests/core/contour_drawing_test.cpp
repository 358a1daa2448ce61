#include "core/terrain/contour_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "core/render/range_scan.h"

namespace tessel2 {
namespace {

const Rgb Background{200, 200, 200};

// A map picture of 24 x 20 cells over 1.2 x 1 km: 720 x 600 pixels, 30 of
// them a cell on both axes, the centre of cell x at pixel x 30 x - 15.
const MapGrid Map{24, 20, 1.2f, 1.0f};

struct Plane {
    Grid cells;
    ContourSet lines;
    Plane(const std::function<float(int, int)>& height, ContourSpec spec) {
        for (int x = 1; x <= Map.XCount; ++x)
            for (int y = 1; y <= Map.YCount; ++y) cells[x][y] = height(x, y);
        const GridView view{&cells, Map.XCount, Map.YCount};
        lines = contourLines(view, {}, contourLevels(spec, scanRange(view, {})));
    }
};

// Text of 7 pixels a character, 12 high.
TextSize fakeMeasure(const std::string& text, int) { return {7.0 * text.size(), 12}; }

RgbImage blankMap() { return RgbImage(720, 600, Background); }

// The columns (or rows) that hold a painted pixel.
std::set<int> paintedColumns(const RgbImage& image, bool rows = false) {
    std::set<int> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.at(x, y) != Background) found.insert(rows ? y : x);
    return found;
}

TEST(ContourDrawing, APlanesStraightContoursPaintTheColumnsAndRowsOfTheirLevels) {
    // Heights 10 x: the level 10 k + 5 crosses x = k + 0.5, pixel 30 k; the
    // index contours (k = 5, 10, ...) two columns wide, those nearest it.
    const struct {
        const char* name;
        std::function<float(int, int)> height;
        bool alongRows;
    } cases[] = {
        {"rising east", [](int x, int) { return 10.0f * x; }, false},
        {"rising south", [](int, int y) { return 10.0f * y; }, true},
    };
    ContourStyle style;
    style.labels = false;
    for (const auto& c : cases) {
        const Plane plane(c.height, {10, 5, 5});
        RgbImage map = blankMap();
        EXPECT_TRUE(drawContourLines(map, Map, plane.lines, style, fakeMeasure).empty()) << c.name;
        std::set<int> expected;
        const int last = c.alongRows ? 19 : 23;  // the last level below the highest cell
        for (int k = 1; k <= last; ++k) {
            expected.insert(30 * k);
            if (k % 5 == 0) expected.insert(30 * k - 1);
        }
        EXPECT_EQ(paintedColumns(map, c.alongRows), expected) << c.name;
        // Every painted pixel is the style's colour, and a line runs from the
        // first cell's centre to the last's.
        const int across = 30 * 3, along0 = 15, along1 = c.alongRows ? 705 : 585;
        for (int t = along0; t <= along1; ++t) {
            const Rgb at = c.alongRows ? map.at(t, across) : map.at(across, t);
            EXPECT_EQ(at, style.colour) << c.name << " at " << t;
        }
        const Rgb beyond = c.alongRows ? map.at(along1 + 2, across) : map.at(across, along1 + 2);
        EXPECT_EQ(beyond, Background) << c.name;
    }
}

TEST(ContourDrawing, LabelsReadUpAlongTheIndexContourWhichIsLeftOutUnderThem) {
    const Plane plane([](int x, int) { return 10.0f * x; }, {10, 5, 5});
    RgbImage map = blankMap();
    const ContourStyle style;
    const std::vector<ContourLabel> labels = drawContourLines(map, Map, plane.lines, style, fakeMeasure);
    // The index contours at 55, 105, 155 and 205 run 570 pixels down
    // columns 150, 300, 450 and 600: two labels each.
    ASSERT_EQ(labels.size(), 8u);
    for (const ContourLabel& l : labels) {
        const int k = static_cast<int>(std::lround(l.text.x / 30));
        EXPECT_EQ(k % 5, 0) << l.text.x;
        EXPECT_EQ(l.text.text, std::to_string(10 * k + 5));
        EXPECT_NEAR(l.text.x, 30 * k, 1e-4);
        EXPECT_NEAR(l.text.angle, -std::numbers::pi / 2, 1e-9);
        EXPECT_EQ(l.text.horizontal, TextAlign::Centre);
        EXPECT_EQ(l.text.vertical, TextAlign::Centre);
        EXPECT_EQ(l.text.colour, style.colour);
        EXPECT_EQ(l.size.width, 7.0 * l.text.text.size());
        // The line (two columns) is gone along the text and its gaps: from the
        // centre half the text and 2 pixels either way, no farther.
        const int x = 30 * k;
        const double half = l.size.width / 2 + 2;
        for (int py = static_cast<int>(l.text.y - half) - 3; py <= static_cast<int>(l.text.y + half) + 3; ++py) {
            const Rgb expected = std::abs(py + 0.5 - l.text.y) <= half ? Background : style.colour;
            EXPECT_EQ(map.at(x - 1, py), expected) << py;
            EXPECT_EQ(map.at(x, py), expected) << py;
        }
    }
}

TEST(ContourDrawing, LabelTextsAreTheLevelsShortestForm) {
    EXPECT_EQ(contourLabelText(200), "200");
    EXPECT_EQ(contourLabelText(0.1 * 7), "0.7");
    EXPECT_EQ(contourLabelText(-12.5), "-12.5");
}

}  // namespace
}  // namespace tessel2
