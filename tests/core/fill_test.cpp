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
#include "core/terrain/fill_water.h"

namespace tessel2 {
namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float Garbage = 12345;  // what a missing cell holds: never read

// A small grid with holes, written row by row: numbers (or "nan") are cells
// with a value, "." cells outside the mask.
struct Holes {
    Grid values, mask;
    int xCount = 0, yCount = 0;
    GridView view() const { return {&values, xCount, yCount}; }
    MaskView maskView() const { return {&mask}; }
};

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
                h.values[x][y] = cell == "nan" ? std::numeric_limits<float>::quiet_NaN() : std::stof(cell);
            }
        }
        h.xCount = std::max(h.xCount, x);
    }
    return h;
}

// ---- The water fill.

TEST(WaterFill, TakesTheLowestValueOfTheFirstRowOfTheSmallestSquareWithOne) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        WaterFillParams params;
        int x, y;
        float expected;
    } const cases[] = {
        {"the radius-1 square's top row holds only the north neighbour",
         {". 12.3 .", "10 . 11", ". 9.5 ."},
         {},
         2,
         2,
         12.3f},
        {"the nearest square holds only 4000 m, which never fills; in the next the top row's lowest, not the nearest",
         {"7 . . . 5", ". . . . .", ". . . 4000 .", ". . . . .", ". . 1 . ."},
         {},
         3,
         3,
         5},
        {"with no ceiling 4000 m fills like any other value",
         {"7 . . . 5", ". . . . .", ". . . 4000 .", ". . . . .", ". . 1 . ."},
         {40, Infinity},
         3,
         3,
         4000},
        {"a ceiling of 6 passes over 7 and 6 too",
         {"7 . . . 6", ". . . . .", ". . . 8 .", ". . . . .", ". . 1 . ."},
         {40, 6},
         3,
         3,
         1},
        {"below the top row the square's sides: the upper row first, though the lower holds less",
         {". . . . .", ". . . . 8", ". . . . .", "3 . . . .", ". . . . ."},
         {},
         3,
         3,
         8},
        {"in one row both sides, the lower",
         {". . . . .", ". . . . .", "9 . . . 4", ". . . . .", ". . . . ."},
         {},
         3,
         3,
         4},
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
    const FilledGrid k = fillWater(kept.view(), kept.maskView());
    EXPECT_TRUE(std::isnan(k.values[1][1]));
    EXPECT_EQ(k.values[2][1], 5000);
    EXPECT_EQ(k.values[3][1], 0);
    EXPECT_EQ(k.counts, (FillCounts{0, 1}));

    // No mask: nothing is missing.
    const FilledGrid none = fillWater(h.view(), {});
    EXPECT_EQ(none.counts, FillCounts{});
    EXPECT_EQ(none.values[2][1], Garbage);
}

// The rule as it reads: each square row by row, every cell of each row.
FilledGrid plainWaterFill(const Holes& h, const WaterFillParams& p) {
    FilledGrid f;
    for (int y = 1; y <= h.yCount; ++y)
        for (int x = 1; x <= h.xCount; ++x) {
            if (h.mask[x][y] >= 0) {
                f.values[x][y] = h.values[x][y];
                continue;
            }
            float m = p.ceiling;
            bool found = false;
            for (int r = 1; r <= p.radius && !found; ++r)
                for (int k = y - r; k <= y + r && !found; ++k) {
                    if (k < 1 || k > h.yCount) continue;
                    for (int j = x - r; j <= x + r; ++j)
                        if (j >= 1 && j <= h.xCount && h.mask[j][k] >= 0 && h.values[j][k] < m) m = h.values[j][k];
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
    std::mt19937 random(32);
    const float values[] = {
        0.0f, -0.0f, 3.5f, 3.5f, -12, 250, 3999.9f, 4000, 5000, -Infinity, std::numeric_limits<float>::quiet_NaN()};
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
                bool missing = unit(random) >= c.density;
                if (c.shape == River) missing = missing || std::fabs(y - riverY) < 6;
                if (c.shape == Lake) missing = std::hypot(x - 48, y - 40) < 45;
                if (c.shape == Sea) missing = missing || y > c.yCount / 3 + 10 * std::sin(x / 13.0);
                h.values[x][y] = missing ? unit(random) * 1e4f : values[pick(random)];
                h.mask[x][y] = missing ? -1 : 0;
            }
        for (const WaterFillParams& p : params) {
            const FilledGrid fast = fillWater(h.view(), h.maskView(), p), plain = plainWaterFill(h, p);
            const std::string what = std::to_string(c.xCount) + " x " + std::to_string(c.yCount) + ", shape " +
                                     std::to_string(c.shape) + ", radius " + std::to_string(p.radius) + ", ceiling " +
                                     std::to_string(p.ceiling);
            EXPECT_EQ(fast.counts, plain.counts) << what;
            int differing = 0;
            for (int x = 1; x <= c.xCount; ++x)
                for (int y = 1; y <= c.yCount; ++y)
                    differing += std::bit_cast<std::uint32_t>(fast.values[x][y]) !=
                                 std::bit_cast<std::uint32_t>(plain.values[x][y]);
            EXPECT_EQ(differing, 0) << what;
        }
    }
}

// ---- What both refuse.

TEST(FillMissing, RefusesARadiusOutsideItsRangeAndAFillWithNothingToDo) {
    const Holes h = holes({"1 .", "2 3"});
    for (const int radius : {0, -1, 1201}) {
        try {
            fillWater(h.view(), h.maskView(), {radius});
            ADD_FAILURE() << radius;
        } catch (const Error& e) {
            EXPECT_EQ(e.english(), "the search radius " + std::to_string(radius) + " must lie in 1..1200 cells");
        }
    }
    EXPECT_EQ(fillWater(h.view(), h.maskView(), {1200}).counts, (FillCounts{1, 0}));

    const Holes full = holes({"1 2", "3 4"});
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
