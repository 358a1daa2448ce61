#include "core/stats/histogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "core/dataset/format_value.h"
#include "core/error.h"
#include "support/fixtures.h"

namespace tessel2 {
namespace {

// A one-row dataset of the given values.
void fillRow(AppState& s, const std::vector<float>& values) {
    testing::fillDataset(s, static_cast<int>(values.size()), 1, [&](int x, int) { return values[x - 1]; });
}

void setAxis(AppState& s, float lower, float upper, float width) {
    s.AxisXMin = lower;
    s.AxisXMax = upper;
    s.ClassWidth = width;
}

// The counters 1..C.
std::vector<int> classCounts(const HistogramCounts& h) {
    return std::vector<int>(h.counters.begin() + 1, h.counters.begin() + 1 + h.classCount);
}

TEST(Histogram, ClassesAreClosedBelowAndOpenAbove) {
    const struct {
        float lower, upper, width;
        std::vector<float> values;
        std::vector<int> counts;
    } cases[] = {
        // 0..100 by 30: three classes covering 0 to 90; from 90 up nothing is counted.
        {0, 100, 30, {0, 29.9f, 30, 59.99f, 60, 89.99f, 90, 95, 100, -0.01f}, {2, 2, 2}},
        // A value on AxisXMin is in class 1, on edge k in class k + 1, on edge C nowhere.
        {10, 20, 5, {10, 15, 20}, {1, 1}},
        {-1, 1, 0.5f, {-1, -0.5f, -0.25f, 0, 0.5f, 1}, {1, 2, 1, 1}},
        // The width is a float: 0.1 is a little more than a tenth, so 0..1 holds
        // 9 classes, and 0.5 and 0.7 lie below their edges 0.50000001 and
        // 0.70000001 computed in extended precision (float arithmetic would
        // round those edges to 0.5 and 0.69999999 and count both a class higher).
        {0, 1, 0.1f, {0.5f, 0.7f, 0.9f, 0.95f}, {0, 0, 0, 0, 1, 0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        AppState s;
        fillRow(s, c.values);
        setAxis(s, c.lower, c.upper, c.width);
        const HistogramCounts h = countHistogram(s);
        EXPECT_EQ(classCounts(h), c.counts) << c.lower << ".." << c.upper << " by " << c.width;
        EXPECT_EQ(h.MaxFrequency, *std::max_element(c.counts.begin(), c.counts.end()));
    }
}

TEST(Histogram, NoClassWhenTheRangeHoldsNone) {
    for (const auto& axis : {std::array<float, 3>{100, 0, 10}, {5, 5, 1}, {0, 10, 20}}) {
        AppState s;
        fillRow(s, {0, 5, 10});
        setAxis(s, axis[0], axis[1], axis[2]);
        const HistogramCounts h = countHistogram(s);
        EXPECT_EQ(h.classCount, 0);
        EXPECT_EQ(h.MaxFrequency, 0);
        EXPECT_EQ(h.counters, (std::array<int, 201>{}));
    }
}

TEST(Histogram, MaskedCellsAreNotCounted) {
    AppState s;
    fillRow(s, {1, 2, 3, 4});
    setAxis(s, 0, 10, 10);
    s.MaskData[2][1] = -1;
    s.MaskData[4][1] = -1;
    EXPECT_EQ(countHistogram(s).counters[1], 4) << "without MaskActive the mask is not honoured";
    s.MaskActive = true;
    EXPECT_EQ(countHistogram(s).counters[1], 2);
}

TEST(Histogram, RefusesWhatTheCounterTableCannotTake) {
    const struct {
        float lower, upper, width;
    } refused[] = {
        {0, 100, 0},
        {0, 100, -5},
        {0, 201, 1},  // 201 classes
        {0, 1, 1e-30f},
        {0, std::numeric_limits<float>::infinity(), 1},
        {std::nanf(""), 1, 1},
    };
    for (const auto& r : refused) {
        AppState s;
        fillRow(s, {1});
        setAxis(s, r.lower, r.upper, r.width);
        EXPECT_THROW(countHistogram(s), Error) << r.lower << ".." << r.upper << " by " << r.width;
    }
    EXPECT_NO_THROW(checkHistogramAxis(0, 200, 1));  // exactly 200 classes
    EXPECT_NO_THROW(checkHistogramAxis(100, 0, 1));  // no class at all
}

// The rule as it stands: every value compared with every class edge, each
// edge computed afresh in extended precision.
std::vector<int> countByEveryEdge(const AppState& s, int C) {
    std::vector<int> counts(C, 0);
    for (int y = 1; y <= s.YCount; ++y)
        for (int x = 1; x <= s.XCount; ++x) {
            if (!s.takesPart(x, y)) continue;
            const long double v = s.Data[x][y];
            for (int k = 1; k <= C; ++k)
                if (s.AxisXMin + (k - 1) * static_cast<long double>(s.ClassWidth) <= v &&
                    v < s.AxisXMin + k * static_cast<long double>(s.ClassWidth))
                    ++counts[k - 1];
        }
    return counts;
}

TEST(Histogram, CountsAsComparingWithEveryEdge) {
    // Values on and next to the class edges, far outside, and not numbers,
    // for axes whose edges are not floats.
    const struct {
        float lower, upper, width;
    } axes[] = {{0, 1, 0.1f}, {-3.3f, 7.7f, 0.055f}, {1000.1f, 1001.1f, 0.005f}, {16777216, 16777218, 0.01f},
                {-1e-3f, 1e-3f, 1e-5f}, {0, 200, 1}};
    std::mt19937 random(11);
    for (const auto& a : axes) {
        AppState s;
        const int C = static_cast<int>(histogramClassCount(a.lower, a.upper, a.width));
        std::vector<float> values;
        for (int k = 0; k <= C; ++k) {
            const float edge = static_cast<float>(a.lower + k * static_cast<long double>(a.width));
            for (float v : {edge, std::nextafter(edge, -INFINITY), std::nextafter(edge, INFINITY)}) values.push_back(v);
        }
        std::uniform_real_distribution<float> anywhere(a.lower - 2 * (a.upper - a.lower), a.upper + (a.upper - a.lower));
        while (values.size() % 100 != 0 || values.size() < 1000) values.push_back(anywhere(random));
        values.back() = std::nanf("");
        values[values.size() - 2] = INFINITY;
        const int width = 100, height = static_cast<int>(values.size()) / 100;
        testing::fillDataset(s, width, height, [&](int x, int y) { return values[(y - 1) * width + x - 1]; });
        for (int x = 1; x <= width; x += 7) s.MaskData[x][1 + x % height] = -1;
        s.MaskActive = true;
        setAxis(s, a.lower, a.upper, a.width);
        const HistogramCounts h = countHistogram(s);
        EXPECT_EQ(classCounts(h), countByEveryEdge(s, C)) << a.lower << ".." << a.upper;
        // The median of those cells, as sorting them all gives it.
        std::vector<float> counted;
        for (int y = 1; y <= s.YCount; ++y)
            for (int x = 1; x <= width; ++x)
                if (s.takesPart(x, y) && s.Data[x][y] >= a.lower &&
                    s.Data[x][y] < a.lower + C * static_cast<long double>(a.width))
                    counted.push_back(s.Data[x][y]);
        std::sort(counted.begin(), counted.end());
        const std::size_t n = counted.size();
        ASSERT_EQ(h.figures.cells, static_cast<long long>(n));
        EXPECT_EQ(h.figures.median, (static_cast<long double>(counted[(n - 1) / 2]) + counted[n / 2]) / 2)
            << a.lower << ".." << a.upper;
    }
}

// Beside the classes: the cells counted into them, their mean, population
// standard deviation and median. The first cell, inside the classes, is
// masked; a value at or beyond the last edge and one that is no number are
// counted nowhere: none of them is in a figure.
TEST(Histogram, FiguresAreOfTheCellsTheClassesCount) {
    const float nan = std::nanf("");
    const struct {
        std::vector<float> values;
        float lower, upper, width;
        std::vector<std::string> figures;  // cells, mean, standard deviation, median
    } cases[] = {
        // The sample standard deviation would be 2.13809.
        {{3, 2, 4, 4, 4, 5, 5, 7, 9, 20, 25, nan}, 0, 20, 1, {"8", "5", "2", "4.5"}},
        {{3, 3, 1, 2, nan}, 0, 10, 5, {"3", "2", "0.8164966", "2"}},
        // An even count: halfway between the two middle values, neither of them.
        {{3, 10, 1, 3, 2}, 0, 20, 1, {"4", "4", "3.535534", "2.5"}},
        // The two middle values in classes apart, empty classes between them.
        {{3, 1, 9, 2, 8}, 0, 10, 1, {"4", "5", "3.535534", "5"}},
        {{3, 7, 1, 4, 9, 2}, 0, 10, 1, {"5", "4.6", "3.006659", "4"}},
        // A float sum stops growing at 2^24: 16777216 + 1 + 1 + 1 stays 16777216
        // and gives a mean of 4194304, not 4194304.75.
        {{3, 16777216, 1, 1, 1}, 0, 33554432, 262144, {"4", "4194305", "7264747", "1"}},
        {{3, 30, 40}, 0, 20, 1, {"0", "", "", ""}},
    };
    for (const auto& c : cases) {
        AppState s;
        fillRow(s, c.values);
        s.MaskData[1][1] = -1;
        s.MaskActive = true;
        setAxis(s, c.lower, c.upper, c.width);
        const HistogramCounts h = countHistogram(s);
        std::vector<std::string> figures;
        for (const FigureLine& line : histogramFigureLines(h.figures)) figures.push_back(line.number.value_or(""));
        EXPECT_EQ(figures, c.figures) << c.values.size() << " values from " << c.values[1];
        EXPECT_EQ(h.figures.cells, std::accumulate(h.counters.begin(), h.counters.end(), 0LL));
    }
    float floatSum = 0;
    for (const float v : {16777216.0f, 1.0f, 1.0f, 1.0f}) floatSum += v;
    EXPECT_EQ(FormatLabel(floatSum / 4), "4194304");
}

}  // namespace
}  // namespace tessel2

namespace tessel2 {
namespace {

// The window's numbers: a header line, then each class as the batch tool
// prints it, an empty line and the figures; a tip for each class's columns of
// the plot, zero counts too. The figures stand in the read-out under the
// picture, with the unit, and in none of the picture's labels.
TEST(Histogram, TheWindowCarriesItsClassTableAndATipPerClass) {
    AppState s;
    fillRow(s, {0, 29.5f, 30, 89.9f, 95, -1});
    setAxis(s, 0, 100, 30);
    s.FreqLimit = 4;
    const StatisticsPicture p = drawHistogramWindow(s, countHistogram(s));
    EXPECT_EQ(p.table,
              "下限\t上限\t度数\r\n0\t30\t2\r\n30\t60\t1\r\n60\t90\t1\r\n\r\n"
              "セル数\t4\r\n平均\t37.35\r\n標準偏差（母集団）\t32.68092\r\n中央値\t29.75\r\n");
    std::vector<std::string> readout;
    for (const WindowLabel& l : p.readout) {
        readout.push_back(l.text);
        EXPECT_GE(l.top, StatisticsClientHeight) << l.name;
        EXPECT_THROW(static_cast<void>(p.label(l.name)), std::out_of_range) << l.name;
    }
    EXPECT_EQ(readout, (std::vector<std::string>{"セル数：", "4", "平均：", "37.35m", "標準偏差（母集団）：", "32.68092m",
                                                 "中央値：", "29.75m"}));
    EXPECT_EQ(histogramClassLine(0, 30, 2, 1), "30\t60\t1");
    ASSERT_EQ(p.tips.size(), 3u);
    EXPECT_EQ(p.tips[1], (ColumnTip{133, 266, "30 ～ 60：1"}));
    EXPECT_EQ(columnTipAt(p.tips, 265), &p.tips[1]);
    EXPECT_EQ(columnTipAt(p.tips, 266), &p.tips[2]);
    EXPECT_EQ(columnTipAt(p.tips, 400), nullptr);
}

}  // namespace
}  // namespace tessel2
