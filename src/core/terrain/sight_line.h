#pragma once

#include "core/terrain/sight_frame.h"

namespace tessel2 {

// The exact test of one sight line: whether the straight line from the eye
// to the target (the ground at the centre of cell (x, y) plus targetHeight)
// passes above the terrain everywhere between, the terrain sampled at every
// crossing of the line with a column or a row of cell centres (there the
// bilinear surface is the linear interpolation of the two centres beside
// the crossing) and lowered by the curvature. Ground that rises above the
// line by no more than SightFrame::Tolerance, and a sample next to a cell
// without a height, hide nothing; so a cell next to the eye, with no
// crossing between, is always seen. The target's own cell is not tested.
bool sightLineClear(const SightFrame& frame, int x, int y, double targetHeight);

}  // namespace tessel2
