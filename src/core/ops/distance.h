#pragma once

#include "core/dataset/app_state.h"

namespace tessel2 {

// The horizontal distance in km from the point (xKm, yKm) to the centre of
// every cell into WorkData; the origin is the top left corner of cell [1][1],
// y grows downwards. Names: "距離", "km". The mask is ignored.
void distanceFrom(AppState& s, float xKm, float yKm);

}  // namespace tessel2
