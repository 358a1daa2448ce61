#pragma once

#include "core/dataset/grid.h"
#include "core/dataset/grid_view.h"

namespace tessel2 {

// What the fills of missing cells share. A fill reads a raw grid and a mask:
// the cells outside the mask are missing, the others have a value. It makes a
// new grid holding the cells with a value as they are and each missing cell
// filled from the cells with a value near it, or 0 where none is near enough.
// A fill reads only cells with a value and writes only missing cells, so its
// result does not depend on the order in which the cells are filled (and the
// value a missing cell held is never read).

inline constexpr int DefaultFillRadius = 40;        // cells
inline constexpr int MaxFillRadius = MaxGridCount;  // cells: the largest grid's side

struct FillCounts {
    long long filled = 0;    // missing cells that got a value
    long long unfilled = 0;  // missing cells with no value near enough: 0, and still missing
    bool operator==(const FillCounts&) const = default;
};

struct FilledGrid {
    Grid values;  // cells 1..xCount by 1..yCount; the border is 0
    FillCounts counts;
};

// Whether a cell lies outside the mask (none when no mask is in force).
bool anyCellMissing(const GridView& raw, const MaskView& mask);

// Refuses a fill that has nothing to do: no mask in force, or a mask that
// leaves no cell out.
void requireCellsToFill(const GridView& raw, const MaskView& mask);

// Refuses a search radius outside 1..MaxFillRadius.
void checkFillRadius(int radius);

// The raw grid's cells copied into a new result, which a fill then completes.
FilledGrid startFill(const GridView& raw);

}  // namespace tessel2
