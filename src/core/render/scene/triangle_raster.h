#pragma once

#include "core/render/canvas.h"

namespace tessel2 {

// Screen corners are kept within this distance of the picture's origin; the
// projection clamps farther ones to it, so that the rasteriser's integer
// arithmetic never overflows.
inline constexpr int ScreenCoordinateLimit = 1 << 28;

// The canvas's polygon call for a triangle, with pen and brush of one colour:
// the interior (every pixel whose centre, at integer coordinates, lies inside
// the triangle or on its edges) and the one-pixel outline (the three lines
// a-b, b-c and c-a as forEachLinePixel draws them, end points included).
// Clipped to the picture. A triangle without area paints its outline only.
// Corners must lie within ScreenCoordinateLimit of the origin.
void fillTriangle(RgbImage& image, Point a, Point b, Point c, Rgb colour);

}  // namespace tessel2
