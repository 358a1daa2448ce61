#include "core/import/gap_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/import/block_grid.h"
#include "support/import_fixtures.h"

namespace tessel2 {
namespace {

using testing::importMissing;
using testing::importValues;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// 6 x 4 cells reduced by 2 to 3 x 2: the first block's mean is 10, the
// second has no value, the third is 5000 m; the reader never reaches the
// second row of blocks.
ImportResult reducedWithGaps() {
    const ReducedGrid reduced{6, 4, 2, "標高モデル", "the elevation models"};
    ImportResult r = newReducedResult(reduced, "標高", "m");
    BlockGrid grid(r, reduced);
    const float row0[] = {8, 12, NaN, NaN, 5000, 5000}, row1[] = {NaN, NaN, NaN, NaN, 5000, 5000};
    grid.add(0, 0, row0, 6);
    grid.add(0, 1, row1, 6);
    grid.finish();
    return r;
}

TEST(ImportGaps, AreFilledByTheWaterFillAndStayWithoutData) {
    const std::vector<std::uint8_t> gaps = {0, 1, 0, 1, 1, 1};
    struct Case {
        WaterFillParams params;
        std::vector<float> values;
    } const cases[] = {
        {{}, {10, 10, 5000, 10, 10, 10}},  // 5000 m lies above the survey's ceiling
        {{40, std::numeric_limits<float>::infinity()}, {10, 10, 5000, 10, 10, 5000}},
    };
    for (const Case& c : cases) {
        ImportResult r = reducedWithGaps();
        ASSERT_EQ(importMissing(r), gaps);
        EXPECT_EQ(fillImportGaps(r, c.params), (FillCounts{4, 0}));
        EXPECT_EQ(importValues(r), c.values) << c.params.ceiling;
        EXPECT_EQ(importMissing(r), gaps);
    }
}

TEST(ImportGaps, AreNoneInAnImportWithoutMask) {
    ImportResult r = newImportResult(2, 1, ImportMask::ClearMask, "標高", "m");
    r.cells.row(1).values[0] = 7;
    EXPECT_EQ(fillImportGaps(r), FillCounts{});
    EXPECT_EQ(importValues(r), (std::vector<float>{7, 0}));
}

}  // namespace
}  // namespace tessel2
