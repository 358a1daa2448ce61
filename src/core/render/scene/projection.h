#pragma once

#include <cmath>
#include <cstdint>

#include "core/geometry/normals.h"
#include "core/render/scene/triangle_raster.h"

namespace tessel2 {

// The Surface View's picture.
inline constexpr int SurfacePictureWidth = 960;
inline constexpr int SurfacePictureHeight = 600;

// A perspective camera: the eye E looking at the target T, with the focal
// factor f (FocalLength / 18, so that sx = -1 and 1 are the left and right
// edges of the picture). Looking north, east is on the right and the near
// edge of the region at the bottom.
//
// As the program computes it: every intermediate value is a 32-bit float;
// square roots and the expressions between two stored values are taken in
// extended precision.
class Camera {
public:
    Camera(TVector3 eye, TVector3 target, float f);

    // False when the eye is at the target or straight above or below it:
    // there is then no view direction or no horizon.
    bool valid() const { return valid_; }

    // The picture coordinates (sx, sy) of the scene point P. False when P lies
    // on or behind the plane through the eye perpendicular to the view
    // direction (it would be mirrored across the picture); sx and sy are then
    // left as they were.
    bool project(TVector3 p, float& sx, float& sy) const;

    // project() for the n points (xs[i], y, zs[i]) of a row of corners:
    // drawn[i] tells whether point i is projected, into (sx[i], sy[i]). The
    // same results, computed side by side in double for speed, with
    // project() itself for the points where double could round otherwise.
    // The arrays do not overlap.
    void projectRow(const float* xs, float y, const float* zs, int n, float* sx, float* sy,
                    std::uint8_t* drawn) const;

private:
    TVector3 eye_;
    TVector3 u_;  // unit view direction
    TVector3 a_;  // screen right
    TVector3 b_;  // screen down
    float f_;
    bool valid_;
};

// ProjectPoint(E, T, P, f, sx, sy): the projection of one point; see Camera.
bool ProjectPoint(TVector3 E, TVector3 T, TVector3 P, float f, float& sx, float& sy);

// The pixel of a projected point in the 960 x 600 picture: Trunc(480 + 480 sx)
// and Trunc(300 + 480 sy), computed in extended precision and kept within
// ScreenCoordinateLimit of the origin.
int ScreenX(float sx);
int ScreenY(float sy);

// --- Implementation ---

namespace detail {
int screenPixelExtended(double origin, float s);

// Trunc(origin + 480 s): 480 s is exact in double, and so is the sum unless s
// is tiny, when extended precision keeps the side of the whole number. NaN
// and everything beyond the limit go to the limit.
inline int screenPixel(double origin, float s) {
    if (std::fabs(s) < 0x1p-20f) return screenPixelExtended(origin, s);
    const double v = origin + 480 * double(s);
    if (!(v > -ScreenCoordinateLimit)) return -ScreenCoordinateLimit;
    if (!(v < ScreenCoordinateLimit)) return ScreenCoordinateLimit;
    return static_cast<int>(v);
}
}  // namespace detail

inline int ScreenX(float sx) { return detail::screenPixel(480, sx); }
inline int ScreenY(float sy) { return detail::screenPixel(300, sy); }

}  // namespace tessel2
