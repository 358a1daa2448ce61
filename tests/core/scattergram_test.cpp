/*
 * Checks how pairs of values are counted into the pixels of a square density plot and how those
 * counts are turned into colours. The helper pairs() lays a list of pairs out as a dataset, the
 * first value in Data and the second in WorkData, and countDensity bins them between the axis
 * bounds. Expected pixels come from worked cases and from a second computation in long double,
 * because ordinary double arithmetic can land one pixel away. The palette, the logarithmic choice
 * of its entries and the check of the axis bounds are tested on their own.
 */
#include "core/stats/scattergram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "core/error.h"
#include "support/fixtures.h"

namespace tessel2 {
namespace {

// A dataset of the pairs (Data, WorkData) in rows of up to 1000 cells (the
// rest of the last row is not a number) on the given axes.
AppState pairs(const std::vector<std::pair<float, float>>& values, ScattergramAxes axes) {
    AppState s;
    const int n = static_cast<int>(values.size());
    // The height is rounded up: 2802 pairs give a width of 1000 and (2802 + 999) / 1000 = 3 rows.
    // The list must not be empty, since the width is the divisor.
    const int width = std::min(n, 1000), height = (n + width - 1) / width;
    const auto at = [&](int x, int y) {
        const int i = (y - 1) * width + x - 1;
        // Cells past the end of the list get NaN, which fails every comparison with a bound and so
        // is never counted as a pair.
        return i < n ? values[i] : std::pair(NAN, NAN);
    };
    testing::fillDataset(s, width, height, [&](int x, int y) { return at(x, y).first; });
    for (int y = 1; y <= height; ++y)
        for (int x = 1; x <= width; ++x) s.WorkData[x][y] = at(x, y).second;
    s.AxisXMin = axes.AxisXMin;
    s.AxisXMax = axes.AxisXMax;
    s.AxisYMin = axes.AxisYMin;
    s.AxisYMax = axes.AxisYMax;
    return s;
}

// The one pixel a single pair lands in, or nothing.
std::optional<std::pair<int, int>> pixelOf(float a, float b, ScattergramAxes axes) {
    // With a single pair at most one pixel is non-zero, so the first hit of the scan is the
    // answer.
    const DensityCounts d = countDensity(pairs({{a, b}}, axes));
    for (int py = 0; py < PlotSize; ++py)
        for (int px = 0; px < PlotSize; ++px)
            if (d.at(px, py)) return std::pair{px, py};
    return std::nullopt;
}

TEST(Scattergram, PlacesEachPairInThePixelItFallsInto) {
    const ScattergramAxes hundred{0, 100, 0, 100};
    // Row 0 is the top of the plot, so the vertical index is turned round: 25 of 0..100 gives 100
    // and lands in row 399 - 100 = 299. Bounds need not start at 0: -0.75 on -1..1 gives 0.25 / 2
    // * 400 = 50.
    const struct {
        float a, b;
        ScattergramAxes axes;
        int px, py;
    } cases[] = {
        {0.1f, 0.1f, hundred, 0, 399},
        {99.9f, 99.9f, hundred, 399, 0},
        {50, 25, hundred, 200, 299},
        // Extended precision as the formula stands: 53 / 100 * 400 gives
        // 211.99999999999999999, pixel 211 (in double it would be
        // 212.00000000000003, pixel 212); 13.25 likewise gives row 399 - 52.
        {53, 13.25f, hundred, 211, 347},
        {-0.75f, 1.5f, {-1, 1, 1, 2}, 50, 199},
    };
    for (const auto& c : cases) {
        const auto pixel = pixelOf(c.a, c.b, c.axes);
        // Has to stop the test on failure, as the next line dereferences the optional.
        ASSERT_TRUE(pixel) << c.a << ", " << c.b;
        EXPECT_EQ(*pixel, std::pair(c.px, c.py)) << c.a << ", " << c.b;
    }
}

TEST(Scattergram, PairsOnOrOutsideABoundAreNotPlotted) {
    const ScattergramAxes hundred{0, 100, 0, 100};
    // Both bounds are exclusive. A value equal to the upper one would otherwise give index 400,
    // one past the last pixel.
    for (const auto& [a, b] : std::vector<std::pair<float, float>>{
             {0, 50}, {100, 50}, {50, 0}, {50, 100}, {-1, 50}, {50, 101}, {NAN, 50}, {50, INFINITY}})
        EXPECT_FALSE(pixelOf(a, b, hundred)) << a << ", " << b;
    // An empty axis plots nothing.
    EXPECT_FALSE(pixelOf(50, 50, {100, 0, 0, 100}));
    // No value lies strictly between 50 and 50, so nothing is plotted although the axis has zero
    // length to divide by.
    EXPECT_FALSE(pixelOf(50, 50, {0, 100, 50, 50}));
}

TEST(Scattergram, CountsPairsPerPixelOverTheCellsThatTakePart) {
    // 10 and 10.1 share a pixel, since 10.1 / 100 * 400 = 40.4 is cut to 40, and the row is 399 -
    // 40 = 359. Four of the six pairs land there; (0, 0) lies on the bounds and is not counted.
    AppState s = pairs({{10, 10}, {10.1f, 10.1f}, {10, 10}, {90, 90}, {10, 10}, {0, 0}}, {0, 100, 0, 100});
    // Masks the fifth pair, one of those at (10, 10). The mask has no effect until MaskActive is
    // set, after which the pixel's count and the number of pairs each drop by one.
    s.MaskData[5][1] = -1;
    DensityCounts d = countDensity(s);
    EXPECT_EQ(d.at(40, 359), 4);
    EXPECT_EQ(d.pairs, 5);
    EXPECT_EQ(d.M, 4);
    s.MaskActive = true;
    d = countDensity(s);
    EXPECT_EQ(d.at(40, 359), 3);
    EXPECT_EQ(d.pairs, 4);
    EXPECT_EQ(d.M, 3);
}

// The pixel of a value as the formula stands, in extended precision.
int extendedPixel(float v, float lo, float hi) {
    // Everything stays in long double up to the cast, which drops the fraction. Callers must rule
    // out values on or outside the bounds first.
    return static_cast<int>((v - static_cast<long double>(lo)) / (static_cast<long double>(hi) - lo) * 400);
}

TEST(Scattergram, PixelsAreTheTruncationsInExtendedPrecision) {
    const ScattergramAxes axes[] = {{0, 100, -50, 50}, {-3.7f, 12.9f, 0.001f, 0.0021f}, {1000, 4000, 17, 23}};
    std::mt19937 random(5);
    for (const ScattergramAxes& a : axes) {
        std::vector<std::pair<float, float>> values;
        // Every pixel edge, and the floats next to it, and values anywhere.
        for (int p = 0; p <= 400; ++p) {
            const auto edge = [p](float lo, float hi) {
                return static_cast<float>(lo + p * (static_cast<long double>(hi) - lo) / 400);
            };
            // Rounding to float can put an edge on either side of its exact place, which makes
            // these the values most sensitive to precision. Below, x is moved one float down and y
            // one float up, so both directions are covered.
            const float ex = edge(a.AxisXMin, a.AxisXMax), ey = edge(a.AxisYMin, a.AxisYMax);
            values.push_back({ex, ey});
            values.push_back({std::nextafter(ex, -INFINITY), std::nextafter(ey, INFINITY)});
        }
        std::uniform_real_distribution<float> x(a.AxisXMin, a.AxisXMax), y(a.AxisYMin, a.AxisYMax);
        for (int i = 0; i < 2000; ++i) values.push_back({x(random), y(random)});

        std::vector<int> expected(PlotSize * PlotSize, 0);
        // The bounds are tested before the index is formed: a vertical value at its upper bound
        // would give row 399 - 400 = -1, outside the array.
        for (const auto& [va, vb] : values)
            if (va > a.AxisXMin && va < a.AxisXMax && vb > a.AxisYMin && vb < a.AxisYMax)
                ++expected[(399 - extendedPixel(vb, a.AxisYMin, a.AxisYMax)) * PlotSize +
                           extendedPixel(va, a.AxisXMin, a.AxisXMax)];
        EXPECT_EQ(countDensity(pairs(values, a)).counts, expected) << a.AxisXMin << ".." << a.AxisXMax;
    }
}

TEST(Scattergram, PaletteRunsFromBlueThroughGreenToRed) {
    const std::array<Rgb, 256>& p = DensityPalette();
    // These are the ends of four ramps of 64 entries: green rises, blue falls, red rises, green
    // falls. Over a ramp the moving channel changes by 189 in 63 steps, 3 per entry on average.
    const struct {
        int entry;
        Rgb colour;
    } cases[] = {{0, {63, 63, 253}},    {63, {63, 252, 253}},  {64, {63, 253, 253}}, {127, {63, 253, 64}},
                 {128, {63, 253, 63}},  {191, {252, 253, 63}}, {192, {253, 253, 63}}, {255, {253, 64, 63}}};
    for (const auto& c : cases) EXPECT_EQ(p[c.entry], c.colour) << c.entry;
}

TEST(Scattergram, CountsGoToPaletteEntriesByTheirLogarithm) {
    // The entry is log n / log M * 256 with the fraction dropped and 255 as the ceiling: 10 of 100
    // gives 0.5 * 256 = 128, and 100 of 100 would give 256. M = 1 needs its own rule because log 1
    // is 0 and the quotient would be 0 / 0.
    const struct {
        long long n, M;
        int entry;
    } cases[] = {
        {1, 1, 255},  // M = 1: every plotted pixel red
        {1, 100, 0},
        {100, 100, 255},
        {10, 100, 128},
        {99, 100, 255},  // 255.44, below M still entry 255
        {2, 3, 161},     // 161.5
        // Extended precision as the formula stands: 7/8 of 256 comes out as
        // 223.99999999999999999 (double would give 224), and 3/4 of 256 as
        // 192 (double: 191.99999999999997).
        {128, 256, 223},
        {1000, 10000, 192},
    };
    for (const auto& c : cases) EXPECT_EQ(densityPaletteIndex(c.n, c.M), c.entry) << c.n << " of " << c.M;
}

TEST(Scattergram, RefusesBoundsThatAreNotFinite) {
    EXPECT_THROW(checkScattergramAxes({0, INFINITY, 0, 1}), Error);
    EXPECT_THROW(checkScattergramAxes({0, 1, NAN, 1}), Error);
    // Reversed bounds are accepted as long as they are finite; such axes simply plot nothing.
    EXPECT_NO_THROW(checkScattergramAxes({1, 0, 1, 0}));
}

}  // namespace
}  // namespace tessel2
