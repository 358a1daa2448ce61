#pragma once

#include "core/dataset/grid_view.h"

namespace tessel2 {

// The horizontal distance in km from the point (xKm, yKm) to the centre of
// every cell of a grid of xCount by yCount cells over `extent` into
// `result`; the origin is the top left corner of cell [1][1], y grows
// downwards.
void distanceFrom(int xCount, int yCount, ExtentKm extent, float xKm, float yKm, Grid& result);

}  // namespace tessel2
