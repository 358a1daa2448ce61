#pragma once

#include <cstdint>

#include "core/geometry/normals.h"

namespace tessel2 {

// The brightness of a matte surface with the unit normal `normal` under a
// distant light travelling in the unit direction `light`:
// Trunc(255 x normal . light), computed in extended precision and limited to
// 0..255. CellNormal points into the ground, as the light travels, so a face
// turned squarely towards the light gets 255.
std::uint8_t lightLevel(const TVector3& normal, const TVector3& light);

}  // namespace tessel2
