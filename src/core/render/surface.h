#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dataset/grid_view.h"
#include "core/geometry/normals.h"
#include "core/render/legends.h"
#include "core/render/plane_maps.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// The perspective surface: every cell becomes two flat-shaded triangles
// between heights at its corners, painted back to front onto a 960 x 600
// picture from the view parameters.

// What the surface is drawn with besides its cells.
struct SurfaceParams {
    TVector3 eye;     // Viewpoint
    TVector3 target;  // ViewTarget
    // The unit direction towards the light (surfaceLight,
    // SurfaceLightFromClick: the surface's LightVector).
    TVector3 towardsLight;
    float magnification = 1;  // of the corner heights, and told by a drape's label
    float focalLength = 35;   // mm of a 35 mm camera
};

// The heights of the cell corners in km, magnified: corner (i, j),
// 0 <= i <= XCount, 0 <= j <= YCount, is shared by cells (i, j) to (i + 1, j + 1).
struct CornerHeights {
    int xCount = 0, yCount = 0;
    std::vector<float> heights;  // row by row: (i, j) at j * (xCount + 1) + i
    float hmin = 0, hmax = 0;
    double sum = 0;  // of all corners, j outer and i inner, in a 64-bit float

    float operator()(int i, int j) const { return heights[static_cast<size_t>(j) * (xCount + 1) + i]; }
};

// The corner heights of a grid of heights in metres: the mean of the four
// cells around an inner corner (metres / 1000 x magnification), edge corners
// extrapolated from the two next corners inwards and the outer corners along
// the diagonal, as 32-bit floats. Needs at least 3 cells along each axis.
CornerHeights CornerHeight(const GridView& heights, float magnification);
// The mean height the eye looks at: the sum over the number of corners.
double MeanCornerHeight(const CornerHeights& corners);

// The scene position of corner (i, j): (XSizeKm i / XCount, YSizeKm j / YCount, height).
TVector3 cornerPosition(const MapGrid& grid, const CornerHeights& corners, int i, int j);

// The brightness of a triangle with unit normal n: Trunc(256 n . towardsLight)
// clamped to 0..255, in extended precision. A face turned away is black.
int TriangleBrightness(TVector3 n, TVector3 towardsLight);

// The plain surface's colour of a triangle of brightness b: grey (b, b, b),
// (b div 2, b div 2, b div 2 + 63) when its cell lies outside the mask.
Rgb plainSurfaceColour(int b, bool inside);

// How the triangles are coloured, in two steps. `cell` gives a word for every
// cell (cx, cy), asked in the grids' own order (cx outer, cy inner) so that
// it can read them fast: what the colour of the cell's triangles depends on,
// such as whether the cell lies inside the mask and its base colour.
// `colour` then gives the colour of each drawn triangle from its cell's word
// and its brightness b, called once per triangle in drawing order.
struct SurfaceColouring {
    std::function<std::uint32_t(int cx, int cy)> cell;
    std::function<Rgb(std::uint32_t cellWord, int b)> colour;
};

// The 960 x 600 picture: black, the base outline of the region at height 0
// in silver, then every triangle in painter's order, filled and outlined in
// its colour. The light must be a unit vector. Triangles with a corner on
// or behind the plane through the eye perpendicular to the view direction
// are left out, and so are outline edges with such an end.
//
// A cornerStep K above 1 draws a preview from every K-th corner along each
// axis (and the last one): cells of K x K, each coloured as the first
// dataset cell it covers, about K² times fewer triangles.
RgbImage drawSurface(const MapGrid& grid, const CornerHeights& corners, const SurfaceParams& params,
                     const SurfaceColouring& colouring, int cornerStep = 1);

// The corner step of a preview that keeps a frame within budgetMillis,
// given what a drawing has cost per cell: the least K >= 1 for which the
// ceil(XCount / K) x ceil(YCount / K) cells of the preview cost no more.
int previewCornerStep(double millisPerCell, int xCount, int yCount, double budgetMillis);

// The small grey map of the Viewpoint Setting window, SmallMapRect's size:
// every step-th corner (step (YCount + 1) div 50, at least 1) in a grey from
// hmin (0) to hmax (255); all 0 when they are equal.
RgbImage SurfaceSmallMap(const MapGrid& grid, const CornerHeights& corners);

// Everything the Surface View shows: the picture at (8, 8) and, for a drape,
// its labels and legend; sizes are the window's client size. The plain
// surface (976 x 616) shows the picture alone.
struct SurfacePicture {
    int clientWidth = 976, clientHeight = 616;
    RgbImage surface;  // 960 x 600

    std::string heightName;     // lblVar1Name, after "高さ："
    std::string drapeName;      // lblVar2Name, after "色相："
    RgbImage strip;             // imgLegend (256 x 25); empty: hidden
    std::string minText, maxText;  // lblMin2, lblMax2
    BoxLegend legend;           // shpCatBox, lblCat
};

// The plain surface over a grid and its mask (a preview for a cornerStep above 1).
SurfacePicture drawPlainSurface(const MapGrid& grid, const MaskView& mask, const CornerHeights& corners,
                                const SurfaceParams& params, int cornerStep = 1);

}  // namespace tessel2
