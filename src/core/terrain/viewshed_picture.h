#pragma once

#include "core/dataset/grid_view.h"
#include "core/render/plane_maps.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// The viewshed over the relief: the cells seen from the observer tinted, a
// translucent colour over the shading, every other cell as the relief shows
// it, and the observer marked.

// The tint and how much of it a seen cell's pixel takes (of 256).
inline constexpr Rgb ViewshedTint{255, 196, 0};
inline constexpr int ViewshedTintShare = 96;

// The mark of the observer: a red disc in a white ring round the centre of
// its cell.
inline constexpr Rgb ObserverColour{220, 0, 0};
inline constexpr double ObserverRadius = 4, ObserverRingRadius = 6;

// The picture of a map picture of the grid (the relief, MapWidth x 600)
// with the viewshed's seen cells (VisibleCell) tinted, each pixel after the
// cell it shows (ShownCells), and the observer's cell marked:
// (relief * (256 - share) + tint * share + 128) / 256 on each channel.
RgbImage drawViewshed(const RgbImage& relief, const MapGrid& grid, const GridView& viewshed, GridCell observer);

}  // namespace tessel2
