#pragma once

#include <string>

#include "core/geometry/normals.h"

namespace tessel2 {

// The eye of the Surface View moved with the mouse: it orbits the target at
// its distance, and the wheel brings it nearer or farther.

// The eye on a sphere around the target.
struct Orbit {
    double distance = 0;   // km from the target
    double azimuth = 0;    // degrees: atan2(y, x) of the eye's ground offset from the target (x east, y south)
    double elevation = 0;  // degrees above the target's height
};

Orbit orbitOf(TVector3 eye, TVector3 target);
// The eye of an orbit, unrounded.
TVector3 eyeOnOrbit(const Orbit& orbit, TVector3 target);

// What one pixel of a drag turns the eye by, and the elevations it stays within.
inline constexpr double OrbitDegreesPerPixel = 0.5;
inline constexpr double LowestOrbitElevation = 2;
inline constexpr double HighestOrbitElevation = 89;

// The orbit after a drag of (dx, dy) pixels from where it started. To the
// right the azimuth grows: the eye goes clockwise around the target on a
// north-up map (from the south towards the west), so that the near side of
// the terrain moves with the pointer. Down raises the eye. The elevation
// stays within 2..89 degrees (or within the start, when the eye was put
// beyond them), the distance is kept.
Orbit orbitDragged(const Orbit& start, int dx, int dy);

// What one notch of the wheel does to the distance, and its limits in
// diagonals of the region.
inline constexpr double ZoomPerNotch = 0.9;
inline constexpr double NearestZoom = 0.05;
inline constexpr double FarthestZoom = 20;
// The orbit after `notches` notches of the wheel, forward (positive) nearer:
// the distance times 0.9 per notch forward, divided by 0.9 backward, kept
// between 0.05 and 20 times `diagonal` (or the distance before, when that
// lies beyond).
Orbit orbitZoomed(const Orbit& orbit, int notches, double diagonal);

// The one rounding of the eye: each coordinate to 0.001 km. The value is the
// float that reading its text gives (as --eye-km and --eye-height read it),
// so that the status line's numbers draw the same picture in tessel2-cli.
float roundedKm(double km);
TVector3 roundedEye(TVector3 eye);
// "12.345": the text of a coordinate rounded so, three decimals.
std::string kmText(double km);

}  // namespace tessel2
