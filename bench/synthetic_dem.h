#pragma once

#include "core/dataset/app_state.h"

namespace tessel2::bench {

// Fills the state with a 1200 x 1200 elevation grid in metres with one
// decimal, as the national 50 m meshes hold: ridges and valleys from a few
// sine waves plus deterministic noise, 0 m to about 3000 m, 60 km square.
// Other counts give the top left corner of the same land, 50 m a cell.
void makeSyntheticDem(AppState& s, int count = MaxGridCount);
void makeSyntheticDem(AppState& s, int xCount, int yCount);
// The 1200 x 1200 grid, made on first use and kept for the run (the
// operations' benchmarks write their results into its WorkData).
AppState& syntheticDem();

// Puts `count` round voids of radius minRadius..maxRadius cells, placed by a
// deterministic noise, outside the mask (-1) of an xCount by yCount grid.
void addVoids(Grid& mask, int xCount, int yCount, int count, int minRadius, int maxRadius);

}  // namespace tessel2::bench
