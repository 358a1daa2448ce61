#include "core/render/scene/orbit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "core/text/numbers.h"

namespace tessel2 {

namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180;

// v kept within lowest..highest, widened to take in where it started: a
// value the dialogs put outside is not thrown across the limits by a click
// or a notch, and only comes back towards them.
double keptWithin(double v, double start, double lowest, double highest) {
    return std::clamp(v, std::min(lowest, start), std::max(highest, start));
}

}  // namespace

Orbit orbitOf(TVector3 eye, TVector3 target) {
    const double dx = double(eye.x) - target.x, dy = double(eye.y) - target.y, dz = double(eye.z) - target.z;
    const double ground = std::hypot(dx, dy);
    // atan2 needs no division, so an eye straight above the target gives 90 degrees.
    return {std::sqrt(dx * dx + dy * dy + dz * dz), std::atan2(dy, dx) / RadiansPerDegree,
            std::atan2(dz, ground) / RadiansPerDegree};
}

TVector3 eyeOnOrbit(const Orbit& o, TVector3 target) {
    const double a = o.azimuth * RadiansPerDegree, e = o.elevation * RadiansPerDegree;
    const double ground = o.distance * std::cos(e);
    return {static_cast<float>(target.x + ground * std::cos(a)), static_cast<float>(target.y + ground * std::sin(a)),
            static_cast<float>(target.z + o.distance * std::sin(e))};
}

Orbit orbitDragged(const Orbit& start, int dx, int dy) {
    Orbit o = start;
    o.azimuth = std::remainder(start.azimuth + OrbitDegreesPerPixel * dx, 360.0);
    o.elevation = keptWithin(start.elevation + OrbitDegreesPerPixel * dy, start.elevation, LowestOrbitElevation,
                             HighestOrbitElevation);
    return o;
}

Orbit orbitZoomed(const Orbit& orbit, int notches, double diagonal) {
    Orbit o = orbit;
    o.distance = keptWithin(orbit.distance * std::pow(ZoomPerNotch, notches), orbit.distance, NearestZoom * diagonal,
                            FarthestZoom * diagonal);
    return o;
}

std::string kmText(double km) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, km, std::chars_format::fixed, 3);
    // A number too long for the buffer in fixed notation ends up here.
    if (error != std::errc()) return "0.000";
    const std::string text(buffer, end);
    // Small negatives such as -0.0004 would otherwise print a signed zero.
    return text == "-0.000" ? "0.000" : text;
}

float roundedKm(double km) {
    // As a dialog's field or the command line's --eye-km reads the text.
    return static_cast<float>(parseNumber(kmText(km)).value_or(0));
}

TVector3 roundedEye(TVector3 eye) { return {roundedKm(eye.x), roundedKm(eye.y), roundedKm(eye.z)}; }

}  // namespace tessel2
