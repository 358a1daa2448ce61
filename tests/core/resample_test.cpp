/*
 * Checks two ways of changing a grid's resolution: halving it by 2 x 2 blocks, and resampling it
 * to equal or higher counts. The tests fill Data through the fixture, run an operation and read
 * the result from WorkData and its counts XCount2 and YCount2, with cells numbered from 1. Halving
 * is tested apart for quantities, which are averaged, and for category codes, which are voted on.
 * Refused requests must throw before they touch the state, so marker values are looked up again
 * after the throw.
 */
#include "core/ops/resample.h"

#include <gtest/gtest.h>

#include <array>

#include "core/error.h"
#include "support/fixtures.h"

namespace tessel2 {
namespace {

using testing::cellCode;
using testing::fillDataset;

TEST(HalveQuantity, AveragesBlocksAndDropsTheOddEdge) {
    AppState s;
    // cellCode gives 100x + y, so a mean reveals which cells went into it. Of the 5 x 3 cells,
    // column 5 and row 3 have no partner and are left out, which leaves 2 x 1.
    fillDataset(s, 5, 3, cellCode);
    halveQuantity(s);
    EXPECT_EQ(s.XCount2, 2);
    EXPECT_EQ(s.YCount2, 1);
    EXPECT_EQ(s.WorkData[1][1], (101 + 201 + 102 + 202) / 4.0f);
    EXPECT_EQ(s.WorkData[2][1], (301 + 401 + 302 + 402) / 4.0f);
    EXPECT_EQ(s.VariableName2, "標高");
    EXPECT_EQ(s.UnitName2, "m");
    EXPECT_EQ(s.HeaderFlag, 1);
}

TEST(HalveQuantity, TinyMeansBecomeZero) {
    struct Case {
        std::array<float, 4> block;
        float expected;
    };
    // The size of the mean decides, not that of the single cells: 0.0041 / 4 = 0.001025 stays
    // although 0.0039 / 4 becomes 0. Negative means are treated alike, so -0.000975 goes to 0 and
    // -0.00125 stays.
    const Case cases[] = {
        {{0.001f, -0.001f, 0.0005f, -0.0005f}, 0},
        {{0.0039f, 0, 0, 0}, 0},           // 0.000975
        {{0.004f, 0.0001f, 0, 0}, 0.001025f},
        {{-0.0039f, 0, 0, 0}, 0},
        {{-0.005f, 0, 0, 0}, -0.00125f},
    };
    for (const Case& c : cases) {
        AppState s;
        fillDataset(s, 2, 2, [&](int x, int y) { return c.block[(y - 1) * 2 + (x - 1)]; });
        halveQuantity(s);
        EXPECT_FLOAT_EQ(s.WorkData[1][1], c.expected) << c.block[0];
    }
}

TEST(HalveCategory, VotesForTheMostFrequentSmallestCode) {
    struct Case {
        std::array<float, 4> block;  // [1][1], [2][1], [1][2], [2][2]
        float expected;
    };
    // Values are cut towards zero to get their code, so -3.7 and -3.1 are two votes for -3. A tie
    // goes to the smallest code wherever it stands: 7, 2, 9 and 4 have one vote each and give 2.
    const Case cases[] = {
        {{3, 3, 5, 5}, 3},
        {{7, 2, 9, 4}, 2},
        {{6, 6, 6, 1}, 6},
        {{1, 6, 6, 6}, 6},
        {{2.9f, 2.2f, -0.5f, 0}, 0},      // codes 2, 2, 0, 0
        {{-3.7f, -3.1f, 5, 6}, -3},
        {{-100.9f, 100.9f, 100, 7}, 100}, // codes -100, 100, 100, 7: 100 twice
        {{250, 250, 250, 9}, 9},          // 250 takes no part
        {{-250.5f, 300, 1000, 400}, -250}, // nothing in range: the first cell's code
        {{101, -101, 101, 101}, 101},
    };
    for (const Case& c : cases) {
        AppState s;
        // Column 3 has no partner and holds 50, a code that none of the blocks contains, so it
        // must not influence the vote.
        fillDataset(s, 3, 2, [&](int x, int y) { return x == 3 ? 50.0f : c.block[(y - 1) * 2 + (x - 1)]; });
        halveCategory(s);
        EXPECT_EQ(s.XCount2, 1);
        EXPECT_EQ(s.WorkData[1][1], c.expected) << c.block[0] << " " << c.block[1] << " " << c.block[2] << " "
                                                << c.block[3];
    }
}

TEST(Halve, RefusesASingleColumnOrRow) {
    for (auto halve : {halveQuantity, halveCategory}) {
        AppState s;
        fillDataset(s, 1, 6, cellCode);
        // A marker that halving this grid could not produce: finding it after the throw shows that
        // the refusal came before the output counts were written.
        s.XCount2 = 77;
        EXPECT_THROW(halve(s), Error);
        EXPECT_EQ(s.XCount2, 77);
    }
}

TEST(Resample, SameCountsAverageEachCellWithItsUpperLeftNeighbours) {
    AppState s;
    fillDataset(s, 4, 3, cellCode, 8, 6);
    s.HeaderFlag = 1;
    // The border of Data is extended by this call, not by the test, so the expected means below
    // can read index 0 only afterwards.
    resampleTo(s, 4, 3);
    EXPECT_EQ(s.HeaderFlag, 0);
    EXPECT_EQ(s.XCount2, 4);
    EXPECT_EQ(s.YCount2, 3);
    // fx = fy = 0.5: the mean of [x-1..x][y-1..y]; index 0 is the extrapolated border.
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 4; ++x) {
            const float expected = (s.Data[x - 1][y - 1] + s.Data[x][y - 1] + s.Data[x - 1][y] + s.Data[x][y]) / 4;
            EXPECT_FLOAT_EQ(s.WorkData[x][y], expected) << x << "," << y;
        }
    EXPECT_FLOAT_EQ(s.WorkData[1][1], 50.5f);  // (0 + 100 + 1 + 101) / 4: the border continues the plane
    EXPECT_FLOAT_EQ(s.WorkData[3][2], 100 * 2.5f + 1.5f);
}

TEST(Resample, DoublingAPlaneShiftsItByHalfAnOldCell) {
    AppState s;
    // On a plane, linear interpolation is exact but for rounding, even in new column 1, which lies
    // at 0.25 old cells and needs the extrapolated index 0. Values come close to 1000, where
    // floats are about 6e-5 apart, so 2e-4 leaves room for some three steps.
    fillDataset(s, 10, 10, cellCode, 10, 10);
    resampleTo(s, 20, 20);
    EXPECT_EQ(s.XCount2, 20);
    EXPECT_EQ(s.YCount2, 20);
    // New cell x has its centre at (x - 0.5) / 2 old cells; the old value v(i) sits at i.
    for (int y = 1; y <= 20; ++y)
        for (int x = 1; x <= 20; ++x)
            EXPECT_NEAR(s.WorkData[x][y], 100 * (x - 0.5) / 2 + (y - 0.5) / 2, 2e-4) << x << "," << y;
}

// The weights come from the unrounded position. 3 cells of 1 km to 7: new
// cell 2 lies at 1.5 new cells, 0.642857... old cells, whose float is not
// the one the rounded position gives (0.64285719). With Data = x the result
// is the weight itself; the expected floats were worked out in exact
// rational arithmetic.
TEST(Resample, WeightsAreComputedAfreshFromTheUnroundedPosition) {
    AppState s;
    fillDataset(s, 3, 3, [](int x, int) { return static_cast<float>(x); }, 1, 1);
    resampleTo(s, 7, 3);
    // Entry x - 1 is (x - 0.5) * 3 / 7, for example 3.5 * 3 / 7 = 1.5 for x = 4. The comparison is
    // exact, so a weight that is off by a single float step fails.
    const float expected[] = {0.2142857164144516f, 0.6428571343421936f, 1.0714285373687744f, 1.5f,
                              1.9285714626312256f, 2.357142925262451f,  2.7857143878936768f};
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 7; ++x) EXPECT_EQ(s.WorkData[x][y], expected[x - 1]) << x << "," << y;
}

TEST(Resample, RefusesSmallerOrTooLargeCountsAndNarrowGrids) {
    struct Case {
        int xCount, yCount, xCount2, yCount2;
    };
    // In order: too few columns, too few rows, columns and then rows one past the limit of 1200,
    // and a source only 2 columns wide, refused although 5 x 5 is larger.
    const Case cases[] = {{4, 3, 3, 3}, {4, 3, 4, 2}, {4, 3, 1201, 3}, {4, 3, 4, 1201}, {2, 3, 5, 5}};
    for (const Case& c : cases) {
        AppState s;
        fillDataset(s, c.xCount, c.yCount, cellCode);
        s.XCount2 = 77;
        EXPECT_THROW(resampleTo(s, c.xCount2, c.yCount2), Error) << c.xCount2 << " x " << c.yCount2;
        EXPECT_EQ(s.XCount2, 77);
        EXPECT_EQ(s.HeaderFlag, 1);
        // Extending the border would put 2 * 101 - 201 = 1 here, so 0 shows that the refusal came
        // before that step as well.
        EXPECT_EQ(s.Data[0][1], 0);
    }
    AppState s;
    fillDataset(s, 4, 3, cellCode);
    EXPECT_TRUE(resampleCountsFit(s, 4, 3));
    EXPECT_TRUE(resampleCountsFit(s, 1200, 1200));
    EXPECT_FALSE(resampleCountsFit(s, 1200, 2));
    try {
        resampleTo(s, 3, 3);
    } catch (const Error& e) {
        EXPECT_EQ(e.japanese(), "要素数が不適切です。");
    }
    // The counts 8 x 6 are acceptable for this 4 x 3 grid, so the refusal is due to the zero width
    // alone.
    s.XSizeKm = 0;
    EXPECT_THROW(resampleTo(s, 8, 6), Error);
}

}  // namespace
}  // namespace tessel2
