// The Histogram and Scattergram windows as drawable data: labels, grid
// lines, bars and density pixels.

#include "core/stats/statistics_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/stats/histogram.h"
#include "core/stats/scattergram.h"
#include "support/fixtures.h"

namespace tessel2 {
namespace {

const Rgb White{255, 255, 255};
const Rgb Navy{0, 0, 128};
const Rgb Red{255, 0, 0};

// A label keeps its designed box while the text fits and otherwise widens to the text. The
// alignment decides which point stays put: the left end, the right end 624 + 8 = 632, or the
// middle 424 + 14 / 2 = 431, where a text 40 wide starts at 431 - 20 = 411.
TEST(StatisticsPicture, LabelsGrowAwayFromTheirAnchor) {
    using enum LabelAlignment;
    const struct {
        WindowLabel label;
        int textWidth;
        LabelBox box;
    } cases[] = {
        {{"l", "", 234, 416, 0, Left}, 30, {234, 30}},
        {{"r", "", 624, 416, 8, Right}, 6, {624, 8}},
        {{"r", "", 624, 416, 8, Right}, 40, {592, 40}},  // still ends at 632
        {{"c", "", 424, 416, 14, Centre}, 10, {424, 14}},
        {{"c", "", 424, 416, 14, Centre}, 40, {411, 40}},  // still centred on 431
    };
    for (const auto& c : cases) EXPECT_EQ(placeLabel(c.label, c.textWidth), c.box) << c.label.name << c.textWidth;
}

// A histogram of the state's Data with the given axes.
StatisticsPicture histogram(AppState& s, float lower, float upper, float width, int freqLimit, int xdiv = 2,
                            int ydiv = 2) {
    // Counting takes its settings from s, so these fields must be set before countHistogram runs.
    s.AxisXMin = lower;
    s.AxisXMax = upper;
    s.ClassWidth = width;
    s.FreqLimit = freqLimit;
    s.XDivisions = xdiv;
    s.YDivisions = ydiv;
    return drawHistogramWindow(s, countHistogram(s));
}

// Climbs each column from the bottom until a pixel is not red and gives the row where the bar
// begins, or the plot's height if there is no bar. A grid line showing through a bar would end the
// climb early, so the tests also require bars to cover the grid.
std::vector<int> redColumnTops(const RgbImage& plot) {
    std::vector<int> tops;
    for (int x = 0; x < plot.width(); ++x) {
        int top = plot.height();
        while (top > 0 && plot.at(x, top - 1) == Red) --top;
        tops.push_back(top);
    }
    return tops;
}

TEST(HistogramWindow, ThreeClassesShareTheWholeWidth) {
    // 0..100 by 30: counts 1, 2 and 3 with the limit 3; values from 90 up are not counted.
    AppState s;
    const std::vector<float> values{5, 35, 40, 65, 70, 75, 90, 100};
    testing::fillDataset(s, 8, 1, [&](int x, int) { return values[x - 1]; });
    const StatisticsPicture p = histogram(s, 0, 100, 30, 3);
    const std::vector<int> tops = redColumnTops(p.plot);
    // A class is 400 / 3 = 133.33 columns wide, so the edges are cut to 133 and 266. A count of 1
    // out of 3 starts at 400 - 133.33 = 266.67, cut to row 266.
    for (int x = 0; x < 400; ++x) EXPECT_EQ(tops[x], x < 133 ? 266 : x < 266 ? 133 : 0) << "column " << x;
    EXPECT_EQ(p.label("lblVdiv1").text, "0");
    EXPECT_EQ(p.label("lblVdiv7").text, "100");  // the right end, not the last class's edge
    EXPECT_EQ(p.label("lblVdiv4").text, "50");
    EXPECT_EQ(p.label("lblHdiv1").text, "0");
    EXPECT_EQ(p.label("lblHdiv7").text, "3");
}

TEST(HistogramWindow, BarsMeetTheRightEdgeForEveryClassCount) {
    // 97 classes: 400 / 97 * 97 rounds to 399.99999999999999998 in extended
    // precision; the bars still reach the right end.
    for (int C : {97, 149, 199, 200}) {
        AppState s;
        // x - 0.5 is the middle of class x, so each class counts one value. With the limit 1 every
        // bar is full height, and a gap between bars or at the right edge shows as a top other
        // than 0.
        testing::fillDataset(s, C, 1, [](int x, int) { return x - 0.5f; });
        const std::vector<int> tops = redColumnTops(histogram(s, 0, static_cast<float>(C), 1, 1).plot);
        for (int x = 0; x < 400; ++x) ASSERT_EQ(tops[x], 0) << C << " classes, column " << x;
    }
}

TEST(HistogramWindow, BarsAboveTheLimitAreClipped) {
    AppState s;
    testing::fillDataset(s, 7, 1, [](int x, int) { return x <= 5 ? 1.0f : 3.0f; });  // 5 in class 1, 2 in class 2
    // Two classes take 200 columns each, so columns 0 and 200 stand for them. A count of 5 with
    // the limit 4 would start at 400 - 500 = -100 and is cut at row 0.
    const std::vector<int> tops = redColumnTops(histogram(s, 0, 4, 2, 4).plot);
    EXPECT_EQ(tops[0], 0);      // 5 of 4: up to the top
    EXPECT_EQ(tops[200], 200);  // 2 of 4
    const std::vector<int> thin = redColumnTops(histogram(s, 0, 4, 2, 1000).plot);
    EXPECT_EQ(thin[0], 398);    // trunc(400 - 5 / 1000 * 400)
    EXPECT_EQ(thin[200], 399);  // trunc(399.2): one row
}

TEST(HistogramWindow, NoClassDrawsOnlyTheGrid) {
    AppState s;
    testing::fillDataset(s, 3, 3, [](int x, int y) { return float(x * y); });
    // The lower end lies above the upper one, so no class fits; the grid and the end labels are
    // still drawn.
    const StatisticsPicture p = histogram(s, 10, 0, 1, 5);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const Rgb pixel = p.plot.at(x, y);
            // White is allowed on the grid lines too, as they are dotted.
            ASSERT_TRUE(pixel == White || (pixel == Navy && (x == 199 || y == 199))) << x << ", " << y;
        }
    EXPECT_EQ(p.plot.at(199, 0), Navy);
    EXPECT_EQ(p.label("lblVdiv7").text, "0");
}

TEST(HistogramWindow, DivisionsDrawDottedLinesAndLabelThem) {
    AppState s;
    // The only value lies below the axis, so no bar hides the lines.
    testing::fillDataset(s, 1, 1, [](int, int) { return -1.0f; });
    // Of the seven label slots on an axis, 1 and 7 name the ends, 4 the half, 3 and 5 the thirds,
    // and 2, 4 and 6 the quarters; unused slots stay empty. The expected lines fit k * 399 / n,
    // cut down: 399 / 4 = 99.75 gives 99. Frequency labels are cut to whole numbers, 66.67 to 66.
    const struct {
        int xdiv, ydiv;
        std::vector<int> columns, rows;
        std::vector<std::pair<const char*, const char*>> labels;
    } cases[] = {
        {2, 2, {199}, {199}, {{"lblVdiv4", "50"}, {"lblHdiv4", "50"}, {"lblVdiv3", ""}, {"lblHdiv2", ""}}},
        {3, 3, {133, 266}, {133, 266},
         {{"lblVdiv3", "33.33333"}, {"lblVdiv5", "66.66667"}, {"lblHdiv3", "33"}, {"lblHdiv5", "66"},
          {"lblVdiv4", ""}}},
        {4, 4, {99, 199, 299}, {99, 199, 299},
         {{"lblVdiv2", "25"}, {"lblVdiv4", "50"}, {"lblVdiv6", "75"}, {"lblHdiv2", "25"}, {"lblHdiv4", "50"},
          {"lblHdiv6", "75"}}},
    };
    for (const auto& c : cases) {
        const StatisticsPicture p = histogram(s, 0, 100, 10, 100, c.xdiv, c.ydiv);
        for (int x : c.columns) {
            EXPECT_EQ(p.plot.at(x, 0), Navy) << c.xdiv << " divisions, column " << x;
            EXPECT_EQ(p.plot.at(x, 3), White) << "dotted";
        }
        for (int y : c.rows) EXPECT_EQ(p.plot.at(0, y), Navy) << c.ydiv << " divisions, row " << y;
        for (auto [name, text] : c.labels) EXPECT_EQ(p.label(name).text, text) << c.xdiv << " " << name;
    }
}

TEST(HistogramWindow, NamesTheDataAndMarksAMask) {
    AppState s;
    testing::fillDataset(s, 2, 1, [](int x, int) { return x == 1 ? 12.5f : 1234.5f; });
    s.RangeMin = 12.5f;
    // A float holds this number exactly, so the rounding in the expected text comes from the
    // label's seven significant digits.
    s.RangeMax = 12345678;
    StatisticsPicture p = histogram(s, 0, 2000, 12.5f, 10);
    EXPECT_EQ(p.label("lblRegionName").text, "試験");
    EXPECT_EQ(p.label("lblVariableName").text, "標高");
    EXPECT_EQ(p.label("lblMin").text, "12.5m");
    EXPECT_EQ(p.label("lblMax").text, "1.234568E7m");
    EXPECT_EQ(p.label("lblInterval").text, "12.5m");
    EXPECT_EQ(p.label("Label5").text, "度数クラスの幅：");
    EXPECT_EQ(p.label("lblInterval").left, 152);
    // The name is put together while drawing, so the window must be drawn again to show the mask.
    s.MaskActive = true;
    p = histogram(s, 0, 2000, 12.5f, 10);
    EXPECT_EQ(p.label("lblRegionName").text, "試験-masked");
}

TEST(ScattergramWindow, ColoursEachCountedPixelAndLabelsBothAxes) {
    AppState s;
    // Pixel (40, 279) counts 3, pixel (360, 119) counts 1.
    testing::fillDataset(s, 4, 1, [](int x, int) { return x < 4 ? 10.0f : 90.0f; });
    for (int x = 1; x <= 4; ++x) s.WorkData[x][1] = x < 4 ? 10.0f : 90.0f;
    s.VariableName2 = "傾斜";
    s.UnitName2 = "度";
    s.AxisXMin = 0;
    s.AxisXMax = 100;
    // A lower end other than 0 makes the offset count: 90 lies 140 of 200 up the axis, 280 rows,
    // which is pixel row 399 - 280 = 119.
    s.AxisYMin = -50;
    s.AxisYMax = 150;
    s.XDivisions = 3;
    s.YDivisions = 4;
    const DensityCounts counts = countDensity(s);
    const StatisticsPicture p = drawScattergramWindow(s, counts);
    EXPECT_EQ(p.plot.at(40, 279), DensityPalette()[255]);  // 10 of -50..150 is pixel row 399 - 120
    // Of the two counts present, the lower takes the first palette colour and the higher the last.
    EXPECT_EQ(p.plot.at(360, 119), DensityPalette()[0]);
    EXPECT_EQ(p.plot.at(133, 0), Navy);
    EXPECT_EQ(p.plot.at(0, 99), Navy);
    // Quarters of -50..150 are 50 apart, so slots 2, 4 and 6 read 0, 50 and 100.
    const std::pair<const char*, const char*> labels[] = {
        {"lblVariableName1", "標高"}, {"lblUnitName1", "m"},       {"lblVariableName2", "傾斜"},
        {"lblUnitName2", "度"},       {"lblVdiv1", "0"},            {"lblVdiv3", "33.33333"},
        {"lblVdiv5", "66.66667"},     {"lblVdiv7", "100"},          {"lblHdiv1", "-50"},
        {"lblHdiv2", "0"},            {"lblHdiv4", "50"},           {"lblHdiv6", "100"},
        {"lblHdiv7", "150"},          {"lblVdiv4", ""},             {"Label2", "変数１(横軸)："},
    };
    for (auto [name, text] : labels) EXPECT_EQ(p.label(name).text, text) << name;
}

}  // namespace
}  // namespace tessel2
