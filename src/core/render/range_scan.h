#pragma once

#include <optional>

#include "core/dataset/app_state.h"
#include "core/dataset/grid_view.h"

namespace tessel2 {

struct ValueRange {
    float lowest = 0, highest = 0;
};

// Which cells a range scan takes.
struct ScanTests {
    bool mask = false;     // the full mask test: no mask in force, or the cell inside
    bool missing = false;  // NegativeAsMissing off, or the value not negative
};

// The lowest and highest finite value of the cells 1..XCount by 1..YCount of
// a grid that pass the tests; nothing when no cell passes (the callers then
// keep the bounds they held). Values that are not finite (NaN, infinities
// from an overflowing operation) are no bounds: they take the end colours of
// the scale, or none.
std::optional<ValueRange> scanRange(const AppState& s, const Grid& grid, ScanTests tests);

// The same for the cells of a view that take part in the mask.
std::optional<ValueRange> scanRange(const GridView& grid, const MaskView& mask);

}  // namespace tessel2
