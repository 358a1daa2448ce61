/*
 * Widens one running pair of bounds over the grid, letting a cell count only after it passes the
 * requested mask and missing-value tests and a finiteness check.
 */
#include "core/render/range_scan.h"

#include <cmath>

namespace tessel2 {

std::optional<ValueRange> scanRange(const AppState& s, const Grid& grid, ScanTests tests) {
    std::optional<ValueRange> range;
    const bool missing = tests.missing && s.NegativeAsMissing;
    for (int y = 1; y <= s.YCount; ++y)
        for (int x = 1; x <= s.XCount; ++x) {
            const float v = grid[x][y];
            if (tests.mask && !s.takesPart(x, y)) continue;
            if (missing && v < 0) continue;
            if (!std::isfinite(v)) continue;
            // The first accepted value sets both bounds, so a later one can move at most one of
            // them.
            if (!range)
                range = ValueRange{v, v};
            else if (v < range->lowest)
                range->lowest = v;
            else if (v > range->highest)
                range->highest = v;
        }
    return range;
}

}  // namespace tessel2
