#pragma once

#include "core/dataset/app_state.h"

namespace tessel2::bench {

// Fills the state with a 1200 x 1200 elevation grid in metres with one
// decimal, as the national 50 m meshes hold: ridges and valleys from a few
// sine waves plus deterministic noise, 0 m to about 3000 m, 60 km square.
void makeSyntheticDem(AppState& s, int count = MaxGridCount);

}  // namespace tessel2::bench
