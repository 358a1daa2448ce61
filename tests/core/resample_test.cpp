/*
 * Checks two ways of changing a grid's cell counts: halving, which merges 2 x 2 blocks by mean or
 * by vote, and resampling to equal or larger counts, which interpolates between old cells. The
 * tests fill a new AppState, often with 100x + y so that a result shows which cells went into it,
 * then read the outcome from WorkData, indexed from 1. The limits are tested through separate
 * require functions, which throw Error before any grid is computed.
 */
#include "core/ops/resample.h"

#include <gtest/gtest.h>

#include <array>

#include "core/error.h"
#include "core/ops/geometry.h"
#include "support/fixtures.h"

namespace tessel2 {
namespace {

using testing::cellCode;
using testing::fillDataset;

TEST(HalveQuantity, AveragesBlocksAndDropsTheOddEdge) {
    AppState s;
    fillDataset(s, 5, 3, cellCode);
    halveQuantity(s.dataView(), s.WorkData);
    // The block mean is 606 / 4 = 151.5, which a float holds exactly, so plain equality is enough.
    EXPECT_EQ(s.WorkData[1][1], (101 + 201 + 102 + 202) / 4.0f);
    EXPECT_EQ(s.WorkData[2][1], (301 + 401 + 302 + 402) / 4.0f);
    EXPECT_EQ(s.WorkData[3][1], 0);  // the fifth column and the third row are not used
    EXPECT_EQ(s.WorkData[1][2], 0);
}

TEST(HalveQuantity, TinyMeansBecomeZero) {
    struct Case {
        std::array<float, 4> block;
        float expected;
    };
    // The cases close in on the cut-off from both sides: a mean of 0.000975 becomes 0 while
    // 0.001025 survives. The negative cases show that the size of the mean decides, not its sign.
    // In the first case the values cancel out.
    const Case cases[] = {
        {{0.001f, -0.001f, 0.0005f, -0.0005f}, 0},
        {{0.0039f, 0, 0, 0}, 0},           // 0.000975
        {{0.004f, 0.0001f, 0, 0}, 0.001025f},
        {{-0.0039f, 0, 0, 0}, 0},
        {{-0.005f, 0, 0, 0}, -0.00125f},
    };
    for (const Case& c : cases) {
        AppState s;
        // The block is listed row by row, x running fastest, so cell (1, 2) takes index 2.
        fillDataset(s, 2, 2, [&](int x, int y) { return c.block[(y - 1) * 2 + (x - 1)]; });
        halveQuantity(s.dataView(), s.WorkData);
        EXPECT_FLOAT_EQ(s.WorkData[1][1], c.expected) << c.block[0];
    }
}

TEST(HalveCategory, VotesForTheMostFrequentSmallestCode) {
    struct Case {
        std::array<float, 4> block;  // [1][1], [2][1], [1][2], [2][2]
        float expected;
    };
    // Values are cut towards zero before the vote: -3.7 and -3.1 both count as -3, where rounding
    // down would give -4. A tie goes to the smaller code, so 3, 3, 5, 5 yields 3 and four
    // different codes yield the lowest.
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
        // The third column is the odd edge; its 50 must not enter the vote of the block beside it.
        fillDataset(s, 3, 2, [&](int x, int y) { return x == 3 ? 50.0f : c.block[(y - 1) * 2 + (x - 1)]; });
        halveCategory(s.dataView(), s.WorkData);
        EXPECT_EQ(s.WorkData[1][1], c.expected) << c.block[0] << " " << c.block[1] << " " << c.block[2] << " "
                                                << c.block[3];
    }
}

TEST(Halve, RefusesASingleColumnOrRow) {
    for (auto [xCount, yCount] : {std::pair{1, 6}, {6, 1}}) {
        AppState s;
        fillDataset(s, xCount, yCount, cellCode);
        try {
            requireHalving(s.dataView(), "a.ts2");
            FAIL() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(e.english().find("a.ts2: the grid has " + std::to_string(xCount) + " x " +
                                       std::to_string(yCount) + " cells"),
                      std::string::npos)
                << e.english();
        }
    }
    AppState s;
    // Two by two is the smallest grid that still yields a whole block.
    fillDataset(s, 2, 2, cellCode);
    EXPECT_NO_THROW(requireHalving(s.dataView(), "a.ts2"));
}

TEST(Resample, SameCountsAverageEachCellWithItsUpperLeftNeighbours) {
    AppState s;
    fillDataset(s, 4, 3, cellCode, 8, 6);
    resampleTo(s.dataView(), {8, 6}, 4, 3, s.WorkData);
    EXPECT_EQ(s.Data[0][1], 0) << "the grid's own border stays unwritten";
    // fx = fy = 0.5: the mean of [x-1..x][y-1..y]; index 0 is the extrapolated border.
    ExtendBorders(s);
    // The expectation reads row 0 and column 0 of Data, so the borders have to be extended first,
    // yet only after the check that resampleTo left them unwritten.
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 4; ++x) {
            const float expected = (s.Data[x - 1][y - 1] + s.Data[x][y - 1] + s.Data[x - 1][y] + s.Data[x][y]) / 4;
            EXPECT_FLOAT_EQ(s.WorkData[x][y], expected) << x << "," << y;
        }
    EXPECT_FLOAT_EQ(s.WorkData[1][1], 50.5f);  // (0 + 100 + 1 + 101) / 4: the border continues the plane
    // Cell (3, 2) samples the plane at (2.5, 1.5), giving 251.5.
    EXPECT_FLOAT_EQ(s.WorkData[3][2], 100 * 2.5f + 1.5f);
}

TEST(Resample, DoublingAPlaneShiftsItByHalfAnOldCell) {
    AppState s;
    fillDataset(s, 10, 10, cellCode, 10, 10);
    // New cell 1 lies at 0.25 old cells, between the extrapolated border and the first cell, so
    // the plane must hold there too. Values reach about 985, where neighbouring floats are some
    // 0.00006 apart, hence the tolerance of 0.0002.
    resampleTo(s.dataView(), {10, 10}, 20, 20, s.WorkData);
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
    resampleTo(s.dataView(), {1, 1}, 7, 3, s.WorkData);
    // Entry x - 1 is (x - 0.5) * 3 / 7; the fourth is exactly 1.5. The data do not vary with y, so
    // all three rows must match, and the comparison is exact because a difference in the last bit
    // is what the test looks for.
    const float expected[] = {0.2142857164144516f, 0.6428571343421936f, 1.0714285373687744f, 1.5f,
                              1.9285714626312256f, 2.357142925262451f,  2.7857143878936768f};
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 7; ++x) EXPECT_EQ(s.WorkData[x][y], expected[x - 1]) << x << "," << y;
}

TEST(Resample, RefusesSmallerOrTooLargeCountsAndNarrowGrids) {
    struct Case {
        int xCount, yCount, xCount2, yCount2;
    };
    // In turn: too few columns, too few rows, more than 1200 columns, more than 1200 rows, and an
    // old grid only two columns wide, refused although the new counts are larger.
    const Case cases[] = {{4, 3, 3, 3}, {4, 3, 4, 2}, {4, 3, 1201, 3}, {4, 3, 4, 1201}, {2, 3, 5, 5}};
    for (const Case& c : cases) {
        AppState s;
        fillDataset(s, c.xCount, c.yCount, cellCode);
        EXPECT_THROW(requireResampling(s.dataView(), {1, 1}, c.xCount2, c.yCount2, "a.ts2"), Error)
            << c.xCount2 << " x " << c.yCount2;
    }
    AppState s;
    fillDataset(s, 4, 3, cellCode);
    EXPECT_TRUE(resampleCountsFit(s.dataView(), 4, 3));
    EXPECT_TRUE(resampleCountsFit(s.dataView(), 1200, 1200));
    // One bad direction is enough: 1200 columns fit, but 2 rows are fewer than the present 3.
    EXPECT_FALSE(resampleCountsFit(s.dataView(), 1200, 2));
    EXPECT_NO_THROW(requireResampling(s.dataView(), {1, 1}, 8, 6, "a.ts2"));
    try {
        requireResampling(s.dataView(), {1, 1}, 3, 3, "a.ts2");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.japanese(), "要素数が不適切です。");
    }
    // The counts 8 x 6 passed above, so here the zero width in km alone causes the refusal.
    EXPECT_THROW(requireResampling(s.dataView(), {0, 1}, 8, 6, "a.ts2"), Error);
}

}  // namespace
}  // namespace tessel2
