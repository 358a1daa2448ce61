#pragma once

#include "core/import/import_result.h"
#include "core/terrain/fill_water.h"

namespace tessel2 {

// Gives the cells of a masked import that have no data (those no file
// reached, those the source marks, the blocks of a reduction in which no cell
// had a value) a value by the water fill, from the cells that have one; they
// stay without data, so the mask still leaves them out. An import that is
// not masked has none. Returns what the fill did, for the import's notice.
FillCounts fillImportGaps(ImportResult& result, const WaterFillParams& p = {});

}  // namespace tessel2
