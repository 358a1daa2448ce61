/*
 * Both public scans run one loop and differ only in the test they hand it for whether a cell takes
 * part. The range stays empty until a finite value passes, which is how the callers learn that
 * nothing did.
 */
#include "core/render/range_scan.h"

#include <cmath>

namespace tessel2 {

namespace {

template <class TakesPart>
std::optional<ValueRange> scan(const Grid& grid, int xCount, int yCount, TakesPart takesPart) {
    // Column by column, as the cells lie in memory.
    std::optional<ValueRange> range;
    for (int x = 1; x <= xCount; ++x)
        for (int y = 1; y <= yCount; ++y) {
            const float v = grid[x][y];
            if (!takesPart(x, y, v) || !std::isfinite(v)) continue;
            // The first value sets both bounds, so a later one can move only one of them: 5, 3, 9
            // gives 5..5, 3..5, 3..9.
            if (!range)
                range = ValueRange{v, v};
            else if (v < range->lowest)
                range->lowest = v;
            else if (v > range->highest)
                range->highest = v;
        }
    return range;
}

}  // namespace

std::optional<ValueRange> scanRange(const AppState& s, const Grid& grid, ScanTests tests) {
    const bool missing = tests.missing && s.NegativeAsMissing;
    return scan(grid, s.XCount, s.YCount, [&](int x, int y, float v) {
        return !(tests.mask && !s.takesPart(x, y)) && !(missing && v < 0);
    });
}

std::optional<ValueRange> scanRange(const GridView& grid, const MaskView& mask) {
    return scan(*grid.grid, grid.xCount, grid.yCount, [&](int x, int y, float) { return mask.takesPart(x, y); });
}

}  // namespace tessel2
