#pragma once

#include "core/render/plane_maps.h"
#include "core/render/rgb_image.h"
#include "core/render/surface.h"
#include "core/terrain/contour_drawing.h"
#include "core/terrain/contour_lines.h"

namespace tessel2 {

// Contours on the perspective surface (drawSurface's 960 x 600 picture of
// the grid from the eye, target and focal length of `params`): each vertex of a line
// at the centre of its cells and at its level's height, in km and magnified
// as the corner heights are, projected as the surface's corners are, in the
// style's colour and widths (no labels). A line shows where no part of the
// terrain nearer the eye covers it: the terrain's depth is taken per pixel
// from the same triangles, and a line within a cell and a half of that
// surface counts as lying on it (its heights are the cells', the surface's
// the corners' means). Parts on or behind the eye's plane, or over no
// terrain (a line's height a little above the surface's at its outline),
// are left out.
void drawSurfaceContours(RgbImage& surface, const MapGrid& grid, const CornerHeights& corners,
                         const SurfaceParams& params, const ContourSet& lines, const ContourStyle& style);

}  // namespace tessel2
