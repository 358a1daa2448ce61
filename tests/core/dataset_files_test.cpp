/*
 * Checks how dataset files are named, how a coarse grid is matched to a finer one and enlarged
 * onto it, and which header lines a result, a resized result or a mask is given. The tests use
 * literal values and share no state.
 */
#include "core/dataset/dataset_files.h"

#include <gtest/gtest.h>

namespace tessel2 {
namespace {

TEST(DatasetFiles, ResultNamesEndInExactlyTs2) {
    // The ending must match with its dot and in lower case, so "RESULT.TS2" gains a second one and
    // a bare "ts2" becomes "ts2.ts2".
    const std::pair<const char*, const char*> cases[] = {
        {"result.ts2", "result.ts2"},
        {"result.txt", "result.txt.ts2"},
        {"RESULT.TS2", "RESULT.TS2.ts2"},
        {"result", "result.ts2"},
        {"/d/a.ts2", "/d/a.ts2"},
        {"ts2", "ts2.ts2"},
    };
    for (const auto& [typed, written] : cases) EXPECT_EQ(withTs2Extension(typed), written) << typed;
}

TEST(DatasetFiles, FileTitleIsTheLastPathComponent) {
    EXPECT_EQ(fileTitleOf("/data/a.ts2"), "a.ts2");
    EXPECT_EQ(fileTitleOf("a.ts2"), "a.ts2");
    EXPECT_EQ(fileTitleOf("/data/dir/"), "");
}

TEST(DatasetFiles, DrapeFactorIsTheSameOnBothAxes) {
    struct Case {
        int x2, y2, x, y, k;
    };
    // A factor other than 0 needs one accepted ratio on both axes: 100 x 50 on 200 x 200 gives 2
    // and 4, and 3 on 9 gives an exact 3, yet both yield 0.
    const Case cases[] = {
        {200, 200, 200, 200, 1}, {100, 100, 200, 200, 2}, {50, 50, 200, 200, 4}, {40, 40, 200, 200, 5},
        {25, 25, 200, 200, 8},   {20, 20, 200, 200, 10},  {10, 10, 200, 200, 20}, {60, 60, 200, 200, 0},
        {100, 50, 200, 200, 0},  {3, 3, 9, 9, 0},         {60, 30, 1200, 600, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drapeFactor(c.x2, c.y2, c.x, c.y), c.k) << c.x2 << "x" << c.y2 << " on " << c.x << "x" << c.y;
}

TEST(DatasetFiles, EnlargedFileFillsEachBlock) {
    DataFile file{{"", "", "", 0, 2, 2, 1, 1}, {1, 2, 3, 4}};
    Grid grid;
    storeEnlarged(file, 4, grid);
    // Source values run along x first, so cell (5, 3) lies in the block of source cell (2, 1) and
    // holds 2 + 0 = 2.
    for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) EXPECT_EQ(grid[x][y], (x <= 4 ? 1 : 2) + (y <= 4 ? 0 : 2)) << x << "," << y;
    EXPECT_EQ(grid[9][1], 0);  // nothing beyond the covered area
    EXPECT_EQ(grid[1][9], 0);
}

TEST(DatasetFiles, ResultAndMaskFilesTakeTheirHeaderLines) {
    AppState s;
    s.setHeader({"地域", "標高", "m", 1, 4, 3, 2, 1.5f});
    s.VariableName2 = "標高・平滑";
    s.UnitName2 = "m";
    s.XCount2 = 2;
    s.YCount2 = 1;
    EXPECT_EQ(resultHeader(s), (Header{"地域", "標高・平滑", "m", 1, 4, 3, 2, 1.5f}));
    EXPECT_EQ(resizedResultHeader(s), (Header{"地域", "標高・平滑", "m", 1, 2, 1, 2, 1.5f}));
    EXPECT_EQ(maskHeader(s), (Header{"地域", "マスク", "", 1, 4, 3, 2, 1.5f}));
}

}  // namespace
}  // namespace tessel2
