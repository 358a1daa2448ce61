/*
 * Pins down how a range of grid values becomes contour heights. A scan of the grid under an
 * optional mask gives a lowest and highest value, or nothing when no cell counts; that optional
 * range goes both to the function that lists the levels and to the one that proposes an interval.
 * The tests run these stages separately, mostly from tables of cases, so a failure points at one
 * stage.
 */
#include "core/terrain/contour_levels.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/error.h"

namespace tessel2 {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A level is base + k × interval for a whole k, and k also decides the index contours. With base
// 0, interval 10 and range 94 to 195, k runs from 10 to 19, and every fifth step marks 100 and
// 150. An index step of 0 marks none.
TEST(ContourLevels, AreTheStepsFromTheBaseAboveTheLowestValueUpToTheHighest) {
    const struct {
        ContourSpec spec;
        float lowest, highest;
        std::vector<double> heights;
        std::vector<bool> index;
    } cases[] = {
        {{10, 0, 5}, 94, 195, {100, 110, 120, 130, 140, 150, 160, 170, 180, 190},
         {true, false, false, false, false, true, false, false, false, false}},
        {{25, 2, 0}, 94, 195, {102, 127, 152, 177}, {false, false, false, false}},
        // A level at the lowest value has nothing below it; one at the highest has.
        {{10, 0, 5}, 100, 110, {110}, {false}},
        {{10, 0, 5}, 100, 100, {}, {}},
        // Below the base the index contours are still every second step from it.
        {{50, 0, 2}, -120, 0, {-100, -50, 0}, {true, false, true}},
    };
    for (const auto& c : cases) {
        const ContourLevels levels = contourLevels(c.spec, ValueRange{c.lowest, c.highest});
        std::vector<double> heights;
        std::vector<bool> index;
        for (int i = 0; i < levels.count(); ++i) {
            heights.push_back(levels.height(i));
            index.push_back(levels.isIndex(i));
        }
        // Exact comparison of doubles works here because every base and interval in the table is a
        // whole number.
        EXPECT_EQ(heights, c.heights) << c.lowest << ".." << c.highest << " by " << c.spec.interval;
        EXPECT_EQ(index, c.index) << c.lowest << ".." << c.highest << " by " << c.spec.interval;
    }
    EXPECT_EQ(contourLevels({10, 0, 5}, std::nullopt).count(), 0);
}

TEST(ContourLevels, RefusesIntervalsThatAreNoPositiveNumberOrPutTooManyLevelsInTheRange) {
    const ValueRange range{0, 10000};
    // Level 0 sits on the lowest value and is not counted, so exactly the permitted maximum
    // remains. The first two refused cases each exceed it by one: 5000.5 / 0.5 is 10001 levels.
    EXPECT_EQ(contourLevels({1, 0, 5}, range).count(), MaxContourLevels);  // 1..10000
    const struct {
        ContourSpec spec;
        ValueRange range;
    } refused[] = {
        {{1, 0, 5}, {0, 10001}},      {{0.5, 0, 5}, {0, 5000.5f}}, {{1e-300, 0, 5}, range},
        {{0, 0, 5}, range},           {{-10, 0, 5}, range},         {{NaN, 0, 5}, range},
        {{Infinity, 0, 5}, range},    {{10, NaN, 5}, range},        {{10, -Infinity, 5}, range},
        {{10, 0, -1}, range},         {{1, 1e300, 5}, range},  // a base no double step can reach
    };
    for (const auto& c : refused)
        EXPECT_THROW(contourLevels(c.spec, c.range), Error)
            << c.spec.interval << " from " << c.spec.base << " over " << c.range.lowest << ".." << c.range.highest;
}

TEST(ContourLevels, DefaultIntervalIsARoundNumberGivingAboutTwentyLines) {
    const struct {
        std::optional<ValueRange> range;
        double interval;
    } cases[] = {
        {ValueRange{94, 195}, 5},       // the volcano: 20 lines
        {ValueRange{0, 100}, 5},        // exactly 20
        {ValueRange{0, 3000}, 200},     // 15 lines lie nearer 20 than 30 do
        {ValueRange{0, 1}, 0.05},       //
        {ValueRange{-4, 4}, 0.5},       // 16 rather than 40
        {ValueRange{7, 7}, 1},          // one value
        {std::nullopt, 1},              // no cell
    };
    // Steps such as 0.05 have no exact binary form, hence the comparison within a few units in the
    // last place.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(defaultContourInterval(c.range), c.interval)
            << (c.range ? c.range->lowest : 0) << ".." << (c.range ? c.range->highest : 0);
}

TEST(ContourLevels, TheRangeIsOfTheFiniteValuesInsideTheMask) {
    Grid values, mask;
    values[1][1] = -5;  // outside the mask
    values[2][1] = std::numeric_limits<float>::quiet_NaN();
    values[1][2] = std::numeric_limits<float>::infinity();
    values[2][2] = 3;
    values[3][2] = 8;
    // Mask value 0 means inside and -1 outside. Cell (3, 1) is never assigned, so the expected
    // lowest value relies on a new Grid holding zeros.
    mask.fill(3, 2, 0);
    mask[1][1] = -1;
    const GridView view{&values, 3, 2};
    const auto range = scanRange(view, MaskView{&mask});
    ASSERT_TRUE(range);
    EXPECT_EQ(range->lowest, 0);  // cell (3, 1)
    EXPECT_EQ(range->highest, 8);
    EXPECT_EQ(scanRange(view, MaskView{})->lowest, -5);
    mask.fill(3, 2, -1);
    EXPECT_FALSE(scanRange(view, MaskView{&mask}));
}

}  // namespace
}  // namespace tessel2
