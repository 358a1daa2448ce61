/*
 * Tests the two ways of giving values to cells outside the mask, fillWater and fillSmooth, and the
 * check requireCellsToFill. Grids are written as text and turned by holes into values and a mask,
 * both indexed from 1 as [x][y], with a negative mask marking a missing cell. The water fill is
 * held against hand-made cases and then, bit for bit, against a slow literal version of its rule
 * on random grids. The smooth fill is held against planes, rows computed by GDAL and cases worked
 * out by hand. Both return the filled grid with counts of filled and unfilled cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/terrain/fill_smooth.h"
#include "core/terrain/fill_water.h"

namespace tessel2 {
namespace {

// Used as a ceiling it lets 4000 m and more fill as well.
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float Garbage = 12345;  // what a missing cell holds: never read

// A small grid with holes, written row by row: numbers (or "nan") are cells
// with a value, "." cells outside the mask.
struct Holes {
    Grid values, mask;
    int xCount = 0, yCount = 0;
    // Both views are given the addresses of this object's own grids, so the Holes must outlive
    // them; the tests keep it in a named variable for that reason.
    GridView view() const { return {&values, xCount, yCount}; }
    MaskView maskView() const { return {&mask}; }
};

// Builds the grid from text, the first string being the north row y = 1. The width is that of the
// longest row. A cell with a value leaves its mask entry as the new Grid has it; only "." sets it
// to -1.
Holes holes(const std::vector<std::string>& rows) {
    Holes h;
    h.yCount = static_cast<int>(rows.size());
    for (int y = 1; y <= h.yCount; ++y) {
        std::istringstream cells(rows[static_cast<size_t>(y - 1)]);
        std::string cell;
        int x = 0;
        while (cells >> cell) {
            ++x;
            if (cell == ".") {
                h.values[x][y] = Garbage;
                h.mask[x][y] = -1;
            } else {
                // A "nan" cell lies inside the mask yet has no usable number, which is a different
                // case from a missing cell.
                h.values[x][y] = cell == "nan" ? std::numeric_limits<float>::quiet_NaN() : std::stof(cell);
            }
        }
        h.xCount = std::max(h.xCount, x);
    }
    return h;
}

// ---- The water fill.

TEST(WaterFill, TakesTheLowestValueOfTheFirstRowOfTheSmallestSquareWithOne) {
    // In the second case the square of radius 1 around (3, 3) holds just 4000, which is not below
    // the default ceiling. The square of radius 2 is then read from its top row, where 7 and 5
    // stand: 5 wins, and the 1 in the bottom row is never reached. Where nothing is found within
    // the radius, the expected value is 0.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        WaterFillParams params;
        int x, y;
        float expected;
    } const cases[] = {
        {"the radius-1 square's top row holds only the north neighbour",  //
         {". 12.3 .", "10 . 11", ". 9.5 ."}, {}, 2, 2, 12.3f},
        {"the nearest square holds only 4000 m, which never fills; in the next the top row's lowest, not the nearest",
         {"7 . . . 5", ". . . . .", ". . . 4000 .", ". . . . .", ". . 1 . ."}, {}, 3, 3, 5},
        {"with no ceiling 4000 m fills like any other value",
         {"7 . . . 5", ". . . . .", ". . . 4000 .", ". . . . .", ". . 1 . ."}, {40, Infinity}, 3, 3, 4000},
        {"a ceiling of 6 passes over 7 and 6 too",
         {"7 . . . 6", ". . . . .", ". . . 8 .", ". . . . .", ". . 1 . ."}, {40, 6}, 3, 3, 1},
        {"below the top row the square's sides: the upper row first, though the lower holds less",
         {". . . . .", ". . . . 8", ". . . . .", "3 . . . .", ". . . . ."}, {}, 3, 3, 8},
        {"in one row both sides, the lower",
         {". . . . .", ". . . . .", "9 . . . 4", ". . . . .", ". . . . ."}, {}, 3, 3, 4},
        {"the top row outside the grid: the lowest of the bottom row", {". . .", "6 . 2"}, {}, 2, 1, 2},
        {"a value of -150 m inside the mask fills", {"-150 ."}, {}, 2, 1, -150},
        {"nan never fills", {"nan . 4"}, {}, 2, 1, 4},
        {"a value 3 steps away is beyond a radius of 2", {"3 . . ."}, {2}, 4, 1, 0},
        {"and within a radius of 3", {"3 . . ."}, {3}, 4, 1, 3},
    };
    for (const Case& c : cases) {
        const Holes h = holes(c.rows);
        EXPECT_EQ(fillWater(h.view(), h.maskView(), c.params).values[c.x][c.y], c.expected) << c.what;
    }
}

// The value is at x = 1, so cells 2 to 41 lie within the default radius of 40 and are filled, and
// 42 to 50, nine cells, are not. FillCounts lists the filled cells first.
TEST(WaterFill, KeepsTheCellsWithAValueAndCountsWhatItFilled) {
    // One value at the west end of a row of 50: 40 cells lie within the radius.
    std::string row = "-7";
    for (int x = 2; x <= 50; ++x) row += " .";
    const Holes h = holes({row});
    const FilledGrid f = fillWater(h.view(), h.maskView());
    EXPECT_EQ(f.counts, (FillCounts{40, 9}));
    EXPECT_EQ(f.values[1][1], -7);
    EXPECT_EQ(f.values[41][1], -7);
    EXPECT_EQ(f.values[42][1], 0);

    // Cells with a value keep it, though it may not fill.
    const Holes kept = holes({"nan 5000 ."});
    // The missing cell sees a NaN and a 5000 above the ceiling, and neither may fill it. The
    // ceiling limits what is spread, not what a cell may hold itself.
    const FilledGrid k = fillWater(kept.view(), kept.maskView());
    EXPECT_TRUE(std::isnan(k.values[1][1]));
    EXPECT_EQ(k.values[2][1], 5000);
    EXPECT_EQ(k.values[3][1], 0);
    EXPECT_EQ(k.counts, (FillCounts{0, 1}));

    // No mask: nothing is missing.
    const FilledGrid none = fillWater(h.view(), {});
    // Without a mask each cell counts as having a value, so even the placeholder number is passed
    // through unchanged.
    EXPECT_EQ(none.counts, FillCounts{});
    EXPECT_EQ(none.values[2][1], Garbage);
}

// The rule as it reads: each square row by row, every cell of each row.
FilledGrid plainWaterFill(const Holes& h, const WaterFillParams& p) {
    FilledGrid f;
    for (int y = 1; y <= h.yCount; ++y)
        for (int x = 1; x <= h.xCount; ++x) {
            // Cells inside the mask are copied as they are, NaN and values above the ceiling
            // included, and enter neither count.
            if (h.mask[x][y] >= 0) {
                f.values[x][y] = h.values[x][y];
                continue;
            }
            // Starting at the ceiling makes one strict comparison do three jobs: values at or
            // above the ceiling lose, NaN loses as it compares false, and among equal values, +0
            // and -0 too, the westernmost stays.
            float m = p.ceiling;
            bool found = false;
            // Both outer loops stop as soon as a row gave a value, so a smaller square wins over a
            // larger one and an upper row over a lower one.
            for (int r = 1; r <= p.radius && !found; ++r)
                for (int k = y - r; k <= y + r && !found; ++k) {
                    if (k < 1 || k > h.yCount) continue;
                    // The row is read over its full width, though its inner cells belong to
                    // smaller squares. That changes nothing: had one of them been below the
                    // ceiling, the search would have ended there.
                    for (int j = x - r; j <= x + r; ++j)
                        if (j >= 1 && j <= h.xCount && h.mask[j][k] >= 0 && h.values[j][k] < m) m = h.values[j][k];
                    // Decided after the whole row, not at its first hit, so that the lowest value
                    // of the row is taken.
                    found = m < p.ceiling;
                }
            f.values[x][y] = found ? m : 0;
            ++(found ? f.counts.filled : f.counts.unfilled);
        }
    return f;
}

// Random grids with scattered holes, a river, a lake and the sea; values
// drawn from a few, +0 and -0 among them, so that ties show which one is
// taken; the missing cells hold random garbage.
TEST(WaterFill, EqualsThePlainRuleOnRandomGridsWithHoles) {
    // A fixed seed, so that a failing grid comes back on the next run.
    std::mt19937 random(32);
    // 3999.9, 4000 and 5000 lie around the ceiling of 4000, and 250 is just under the ceiling of
    // 251. -Infinity passes each ceiling and must win its row; NaN must never be taken.
    const float values[] = {
        0.0f, -0.0f, 3.5f, 3.5f, -12, 250, 3999.9f, 4000, 5000, -Infinity, std::numeric_limits<float>::quiet_NaN()};
    // The upper bound of this distribution is included, hence the - 1.
    std::uniform_int_distribution<size_t> pick(0, std::size(values) - 1);
    std::uniform_real_distribution<float> unit(0, 1);
    enum Shape { Scattered, River, Lake, Sea };
    struct Case {
        int xCount, yCount;
        Shape shape;
        float density;  // of the cells with a value outside the river, lake or sea
    } const cases[] = {
        {1, 1, Scattered, 0},      {37, 1, Scattered, 0.1f},  {1, 41, Scattered, 0.1f}, {23, 17, Scattered, 0.02f},
        {97, 83, Scattered, 0.3f}, {97, 83, Scattered, 0.9f}, {97, 83, River, 0.9f},    {97, 83, Lake, 1},
        {80, 70, Sea, 0.95f},      {60, 100, Sea, 1},
    };
    const WaterFillParams params[] = {{1, 4000}, {3, Infinity}, {40, 4000}, {40, 251}};
    for (const Case& c : cases) {
        Holes h;
        h.xCount = c.xCount;
        h.yCount = c.yCount;
        for (int x = 1; x <= c.xCount; ++x)
            for (int y = 1; y <= c.yCount; ++y) {
                const double riverY = c.yCount / 2.0 + 12 * std::sin(x / 9.0);
                // With density 0 each cell is missing, so the 1 x 1 grid tests a cell with nothing
                // at all around it.
                bool missing = unit(random) >= c.density;
                if (c.shape == River) missing = missing || std::fabs(y - riverY) < 6;
                // Assigned, not added to the scattered holes, so the lake alone decides. Its
                // circle around y = 40 with radius 45 runs past the north and south edges of the
                // 83 rows.
                if (c.shape == Lake) missing = std::hypot(x - 48, y - 40) < 45;
                // The shore lies around a third of the height. In the grid of 60 x 100 it stays at
                // or above y = 43, so the last rows are more than 40 cells from any value and must
                // remain unfilled.
                if (c.shape == Sea) missing = missing || y > c.yCount / 3 + 10 * std::sin(x / 13.0);
                // The numbers in missing cells run from 0 to 10000, many of them below the
                // ceilings, so a fill that read one by mistake would give a different result.
                h.values[x][y] = missing ? unit(random) * 1e4f : values[pick(random)];
                h.mask[x][y] = missing ? -1 : 0;
            }
        for (const WaterFillParams& p : params) {
            const FilledGrid fast = fillWater(h.view(), h.maskView(), p), plain = plainWaterFill(h, p);
            const std::string what = std::to_string(c.xCount) + " x " + std::to_string(c.yCount) + ", shape " +
                                     std::to_string(c.shape) + ", radius " + std::to_string(p.radius) + ", ceiling " +
                                     std::to_string(p.ceiling);
            EXPECT_EQ(fast.counts, plain.counts) << what;
            // Comparing bits tells +0 from -0 and lets equal NaNs match, where == would do the
            // opposite on both. The differences are summed to give one message per grid.
            int differing = 0;
            for (int x = 1; x <= c.xCount; ++x)
                for (int y = 1; y <= c.yCount; ++y)
                    differing += std::bit_cast<std::uint32_t>(fast.values[x][y]) !=
                                 std::bit_cast<std::uint32_t>(plain.values[x][y]);
            EXPECT_EQ(differing, 0) << what;
        }
    }
}

// ---- The smooth fill.

// A planar slope, each cell its value rounded to a float.
float plane(int x, int y) { return static_cast<float>(0.37 * x - 1.13 * y + 500.2); }

// On a plane, heights change evenly along any line, so interpolating by distance between the two
// ends of a line gives back the plane's own value. Each shape leaves such a line through all its
// cells: in the notch the rays to the north find nothing, but the row has values on both sides.
TEST(SmoothFill, RestoresAPlaneWhereALineThroughTheCellMeetsValuesOnBothSides) {
    struct Case {
        const char* what;
        bool (*missing)(int x, int y);
    } const cases[] = {
        {"a rectangle", [](int x, int y) { return x >= 8 && x <= 20 && y >= 5 && y <= 12; }},
        {"a blob", [](int x, int y) { return std::hypot(x - 15.3, (y - 11.7) * 1.6) < 9; }},
        {"a slash", [](int x, int y) { return std::abs(x - 2 * y) <= 2 && y >= 3 && y <= 20; }},
        {"a notch in the north edge", [](int x, int y) { return x >= 10 && x <= 16 && y <= 6; }},
        {"a band from north to south", [](int x, int) { return x >= 12 && x <= 14; }},
    };
    for (const Case& c : cases) {
        Holes h;
        h.xCount = 30;
        h.yCount = 24;
        for (int x = 1; x <= h.xCount; ++x)
            for (int y = 1; y <= h.yCount; ++y) {
                h.values[x][y] = c.missing(x, y) ? Garbage : plane(x, y);
                h.mask[x][y] = c.missing(x, y) ? -1 : 0;
            }
        const FilledGrid f = fillSmooth(h.view(), h.maskView());
        EXPECT_EQ(f.counts.unfilled, 0) << c.what;
        // Makes sure the shape did cut a hole, as a grid without one would pass the comparison
        // below untouched.
        EXPECT_GT(f.counts.filled, 0) << c.what;
        for (int x = 1; x <= h.xCount; ++x)
            for (int y = 1; y <= h.yCount; ++y)
                EXPECT_FLOAT_EQ(f.values[x][y], plane(x, y)) << c.what << " at (" << x << ", " << y << ")";
    }
}

// Along a single row or column the fill interpolates linearly between the
// nearest values on both sides and carries a value out to an end, as
// gdal_fillnodata does there. The expected values are what GDAL 3.6.2's
// gdal.FillNodata(band, mask, radius, 0) wrote for the same row ("." where it
// found nothing within the radius).
TEST(SmoothFill, AgreesWithGdalFillNodataAlongARowOrAColumn) {
    // In the first row, the cell after 10 is one of four steps towards 30: 10 + 20 / 4 = 15. With
    // radius 2 the 30 is three cells away from it and out of reach, so it takes 10, while the
    // middle cell reaches both and gets 20.
    struct Case {
        const char* row;
        int radius;
        const char* gdal;
    } const cases[] = {
        {"10 . . . 30 . . 5 . .", 40, "10 15 20 25 30 21.666666 13.333333 5 5 5"},
        {"10 . . . 30 . . 5 . .", 2, "10 10 20 30 30 21.666666 13.333333 5 5 5"},
        {". . 7.5 . . . . . . -2 . 4", 3, "7.5 7.5 7.5 7.5 7.5 7.5 -2 -2 -2 -2 1 4"},
        {". . 7.5 . . . . . . -2 . 4", 40,
         "7.5 7.5 7.5 6.142857 4.785714 3.4285715 2.0714285 0.71428573 -0.64285713 -2 1 4"},
        {"1 . . . . . . . . . . . . 2", 5, "1 1 1 1 1 1 . . 2 2 2 2 2 2"},
    };
    for (const Case& c : cases) {
        const Holes row = holes({c.row});
        std::vector<std::string> column;
        std::istringstream cells(c.row), gdal(c.gdal);
        // The same cells one per row make a grid one column wide, so the expected list serves for
        // both directions.
        for (std::string cell; cells >> cell;) column.push_back(cell);
        const Holes col = holes(column);
        const FilledGrid byRow = fillSmooth(row.view(), row.maskView(), c.radius);
        const FilledGrid byColumn = fillSmooth(col.view(), col.maskView(), c.radius);
        long long unfilled = 0;
        for (int i = 1; i <= row.xCount; ++i) {
            std::string expected;
            gdal >> expected;
            // A "." in the expected list means no value within the radius; the fill leaves 0 there
            // and counts the cell as unfilled.
            const float want = expected == "." ? 0 : std::stof(expected);
            unfilled += expected == ".";
            EXPECT_FLOAT_EQ(byRow.values[i][1], want) << c.row << ", radius " << c.radius << ", cell " << i;
            EXPECT_EQ(byColumn.values[1][i], byRow.values[i][1]) << c.row << ", radius " << c.radius << ", cell " << i;
        }
        EXPECT_EQ(byRow.counts.unfilled, unfilled) << c.row;
        EXPECT_EQ(byColumn.counts, byRow.counts) << c.row;
    }
}

// The fill looks along eight rays, and two opposite rays that both met a value make a complete
// line. In the second case no line is complete, so the values 4 and 8 at distance 1 and 10 at
// sqrt(2) are weighted by 1 / d: (4 + 8 + 7.071) / 2.707 is about 7.045.
TEST(SmoothFill, InterpolatesTheCompleteLinesElseTheRaysThatEnded) {
    const double r2 = std::sqrt(2.0);
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int radius, x, y;
        float expected;
        long long unfilled;  // cells no ray of which ended
    } const cases[] = {
        {"the row is complete: 100 to the south, on a ray alone, is left out",  //
         {". . .", "2 . 4", ". 100 ."}, 40, 2, 2, 3, 0},
        {"no complete line: the mean of the rays that ended, by 1 / d",  //
         {". 4", "8 10"}, 40, 1, 1, static_cast<float>((4 + 8 + 10 / r2) / (2 + 1 / r2)), 0},
        {"a diagonal step is sqrt(2) cells: 3 of them lie beyond a radius of 4",
         {". . . .", ". . . .", ". . . .", ". . . 6"}, 4, 1, 1, 0, 7},
        // (1, 2), (1, 3), (2, 1), (2, 3), (3, 1) and (3, 2) lie on no ray from the 6.
        {"and within a radius of 5", {". . . .", ". . . .", ". . . .", ". . . 6"}, 5, 1, 1, 6, 6},
        {"a value off the eight rays is not read: a knight's move away", {". . .", ". . 5"}, 40, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        const Holes h = holes(c.rows);
        const FilledGrid f = fillSmooth(h.view(), h.maskView(), c.radius);
        EXPECT_FLOAT_EQ(f.values[c.x][c.y], c.expected) << c.what;
        EXPECT_EQ(f.counts.unfilled, c.unfilled) << c.what;
    }
}

// ---- What both refuse.

TEST(FillMissing, RefusesARadiusOutsideItsRangeAndAFillWithNothingToDo) {
    const Holes h = holes({"1 .", "2 3"});
    // The values next to the allowed range 1..1200 on both sides, and a negative one. Both fills
    // must refuse them, but the wording is compared for the smooth fill.
    for (const int radius : {0, -1, 1201}) {
        EXPECT_THROW(fillWater(h.view(), h.maskView(), {radius}), Error) << radius;
        try {
            fillSmooth(h.view(), h.maskView(), radius);
            ADD_FAILURE() << radius;
        } catch (const Error& e) {
            EXPECT_EQ(e.english(), "the search radius " + std::to_string(radius) + " must lie in 1..1200 cells");
        }
    }
    // The two ends of the range are accepted, each tried with one of the fills. The grid has a
    // single missing cell, so one is filled and none is left.
    EXPECT_EQ(fillWater(h.view(), h.maskView(), {1200}).counts, (FillCounts{1, 0}));
    EXPECT_EQ(fillSmooth(h.view(), h.maskView(), 1).counts, (FillCounts{1, 0}));

    const Holes full = holes({"1 2", "3 4"});
    // The grid is held by reference, so h and full have to stay alive while the cases are used.
    // The first case passes an empty MaskView over a grid that does have holes: what counts is the
    // mask handed in.
    struct Case {
        const Holes& grid;
        MaskView mask;
        const char* english;  // empty: nothing refused
    } const cases[] = {
        {h, {}, "no mask is in force: the fill gives the cells outside the mask values from the cells around them"},
        {full, full.maskView(), "no cell lies outside the mask: there is nothing to fill"},
        {h, h.maskView(), ""},
    };
    for (const Case& c : cases) {
        // Stays empty when nothing is thrown, so a single comparison covers both the refusals and
        // the accepted case.
        std::string refused;
        try {
            requireCellsToFill(c.grid.view(), c.mask);
        } catch (const Error& e) {
            refused = e.english();
            EXPECT_FALSE(e.japanese().empty());
        }
        EXPECT_EQ(refused, c.english);
    }
}

}  // namespace
}  // namespace tessel2
