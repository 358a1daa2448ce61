#pragma once

#include <cmath>
#include <limits>
#include <optional>

#include "core/dataset/grid_view.h"
#include "core/ops/geometry.h"

namespace tessel2 {

// Sight lines over the terrain: an eye at a cell centre, heights in metres
// on cells whose spacing is given in metres, the ground between two cell
// centres the bilinear interpolation of the centres. The viewshed, the
// panorama and the summits' visibility all look through this frame.

// The Earth's curvature and the light's refraction together lower the ground
// at a horizontal distance of d metres from the eye by coefficient * d² / D,
// D = EarthDiameterMetres. The coefficient is 1 minus the refraction
// coefficient: 1 for light that travels straight, 0 for a flat earth, and
// 0.85714 (1 - 1/7, the usual refraction of visible light) by default.
struct Curvature {
    bool on = true;
    double coefficient = 0.85714;
};

// 2 x 6378137 m: the diameter at the equator of WGS 84 and GRS 80 (the
// ellipsoid of JGD2000 and JGD2011), which GDAL takes for data on those
// datums, so that both lower the ground alike.
inline constexpr double EarthDiameterMetres = 12756274;

// Where the eye is: the cell and the height above its ground, how far it
// looks (metres between cell centres; none: the whole grid) and the curvature.
struct Eye {
    int x = 1, y = 1;
    double height = 1.6;
    std::optional<double> maxDistance;
    Curvature curvature;
};

// The frame every sight line from one eye shares.
struct SightFrame {
    GridView view;
    MaskView mask;
    int x = 1, y = 1;       // the eye's cell
    double eyeZ = 0;        // ground at the eye's cell plus the eye's height
    double dx = 0, dy = 0;  // cell spacing in metres
    double drop = 0;        // the curvature's lowering per square metre of distance: coefficient / D
    double maxDistance2 = std::numeric_limits<double>::infinity();  // square of the greatest distance

    // Terrain that rises above a sight line by no more than this (metres)
    // does not hide what lies behind it, so that ground lying on the line (a
    // plane seen along itself) is seen: a nanometre, far above the rounding
    // of the double arithmetic along a line at terrain heights (some 1e-12 m)
    // and far below what the lines of a grazing view differ by.
    static constexpr double Tolerance = 1e-9;

    // The square of the horizontal distance in metres from the eye to the
    // centre of cell (x, y).
    double distance2(int cx, int cy) const {
        const double ex = (cx - x) * dx, ey = (cy - y) * dy;
        return ex * ex + ey * ey;
    }
    // Whether cell (x, y) gets an answer: inside the greatest distance, in
    // the mask, with a height.
    bool considers(int cx, int cy) const {
        return distance2(cx, cy) <= maxDistance2 && mask.takesPart(cx, cy) && std::isfinite(view.at(cx, cy));
    }
};

// The frame of an eye, or an Error (in Japanese and English) when the eye
// lies outside the grid, on a masked cell or on a cell without a height;
// when its height or greatest distance is negative or no finite number; when
// the curvature coefficient lies outside 0..1; or when the spacing is not a
// positive finite number.
SightFrame sightFrame(const GridView& view, const MaskView& mask, CellSpacing spacing, const Eye& eye);

// Refuses a height above the ground (what=the observer's or the target's:
// its Japanese and English names) that is negative or no finite number.
void checkHeightAboveGround(double height, const char* japaneseName, const char* englishName);

}  // namespace tessel2
