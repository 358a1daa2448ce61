#pragma once

#include <string>

#include "core/geometry/normals.h"

namespace tessel2 {

// A distant light given by its direction in the sky, as the views' status
// line shows it and tessel2-cli's --azimuth and --altitude take it.
struct LightAngles {
    double azimuth = 0;   // degrees clockwise from north, where the light comes from
    double altitude = 0;  // degrees above the horizon
    bool operator==(const LightAngles&) const = default;
};

// The direction towards a light at these angles: (sin A cos H, -cos A cos H,
// sin H) in the scene frame (x east, y south, z up).
TVector3 LightTowards(double azimuthDegrees, double altitudeDegrees);

// The two ways round a light's direction is given: the shaded relief takes
// the unit direction in which the light travels (down onto the ground, as
// CellNormal points), the perspective surface the unit direction towards
// the light (as SurfaceNormal points, up). Each has its own conversions, so
// no caller turns one into the other.
TVector3 reliefLight(LightAngles light);
TVector3 surfaceLight(LightAngles light);

// The one rounding of the views' angles: to a tenth of a degree, with the
// azimuth in 0 <= A < 360. The value is the one that reading its text (as
// --azimuth and --altitude read it) gives, so that the status line's numbers
// draw the same picture in tessel2-cli.
LightAngles roundedLightAngles(double azimuth, double altitude);
// "135.0": the text of an angle rounded so, one decimal.
std::string angleText(double degrees);

// The light picked on the sky seen from above as a dome over a picture: the
// pointer (dx, dy) pixels from the picture's centre (dx to the right, east;
// dy upwards, north), `radius` pixels the horizon. The azimuth is
// atan2(dx, dy), the altitude acos(min(sqrt(dx² + dy²) / radius, 1)): the
// centre is the zenith, the rim and beyond it the horizon. Rounded.
LightAngles lightOnDome(double dx, double dy, double radius);
// The same for the pixel (px, py) of a picture of width x height pixels: the
// dome centred on the picture, its radius half the shorter side.
LightAngles lightOnPicture(int px, int py, int width, int height);

// The angles of a light from the direction towards it, rounded.
LightAngles lightAnglesTowards(TVector3 towards);
// The same from the direction in which it travels (the relief's light).
LightAngles lightAnglesTravelling(TVector3 travels);

}  // namespace tessel2
