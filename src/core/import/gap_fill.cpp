/*
 * Gives the no-data cells of a masked import values in place: values and marks are copied into
 * full grids, the water fill runs on them, and only cells marked missing are written back, their
 * marks left set.
 */
#include "core/import/gap_fill.h"

namespace tessel2 {

FillCounts fillImportGaps(ImportResult& result, const WaterFillParams& p) {
    ImportCells& cells = result.cells;
    if (cells.mask() != ImportMask::Masked) return {};
    const int xCount = result.header.XCount, yCount = result.header.YCount;
    bool anyMissing = false;
    for (int y = 1; y <= yCount && !anyMissing; ++y)
        for (int x = 1; x <= xCount && !anyMissing; ++x) anyMissing = cells.missing(x, y);
    if (!anyMissing) return {};
    Grid values, mask;
    for (int x = 1; x <= xCount; ++x)
        for (int y = 1; y <= yCount; ++y) {
            values[x][y] = cells.value(x, y);
            if (cells.missing(x, y)) mask[x][y] = -1;
        }
    const FilledGrid filled = fillWater({&values, xCount, yCount}, {&mask}, p);
    if (filled.counts == FillCounts{}) return {};
    for (int y = 1; y <= yCount; ++y) {
        // A row not yet written to gets its background and no-data marks from this call, so the
        // marks tested below are valid.
        const ImportCells::Row row = cells.row(y);
        for (int x = 1; x <= xCount; ++x)
            if (row.missing[static_cast<size_t>(x - 1)]) row.values[static_cast<size_t>(x - 1)] = filled.values[x][y];
    }
    return filled.counts;
}

}  // namespace tessel2
