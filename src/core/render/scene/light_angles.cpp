/*
 * Converts between a light's angles and its direction vector, and turns a pointer position on a
 * picture into angles. Every function here that returns angles ends in roundedLightAngles, which
 * sends them through their printed text, so a light picked by a click or derived from a vector
 * holds exactly the value its text reads back as.
 */
#include "core/render/scene/light_angles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/text/numbers.h"

namespace tessel2 {

namespace {

using LD = long double;

constexpr double DegreesPerRadian = 180 / std::numbers::pi;

// The text of a number of tenths: "-0.5", "135.0".
std::string tenthsText(long long tenths) {
    // The sign is set apart because integer division would lose it: -5 tenths has the whole part
    // 0, yet must read "-0.5".
    const long long whole = std::llabs(tenths);
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(whole / 10);
    text += '.';
    text += std::to_string(whole % 10);
    return text;
}

// What reading the text gives: extended precision rounded to a double, as
// the command line's options are read.
double readBack(const std::string& text) {
    long double value = 0;
    fromCharsExtended(text.data(), text.data() + text.size(), value);
    return static_cast<double>(value);
}

long long tenthsOf(double degrees) { return std::llround(degrees * 10); }

}  // namespace

TVector3 LightTowards(double azimuthDegrees, double altitudeDegrees) {
    const LD az = azimuthDegrees * std::numbers::pi_v<LD> / 180, alt = altitudeDegrees * std::numbers::pi_v<LD> / 180;
    return {static_cast<float>(std::sin(az) * std::cos(alt)), static_cast<float>(-std::cos(az) * std::cos(alt)),
            static_cast<float>(std::sin(alt))};
}

TVector3 reliefLight(LightAngles light) {
    const TVector3 towards = LightTowards(light.azimuth, light.altitude);
    return normalised({-towards.x, -towards.y, -towards.z});
}

TVector3 surfaceLight(LightAngles light) { return normalised(LightTowards(light.azimuth, light.altitude)); }

LightAngles roundedLightAngles(double azimuth, double altitude) {
    // The remainder keeps the sign of the tenths, so -45 degrees goes from -450 to 3150, then
    // 315.0. Wrapping after the rounding also turns 359.97 into 0 instead of 360.
    long long a = tenthsOf(azimuth) % 3600;
    if (a < 0) a += 3600;
    const long long h = std::clamp(tenthsOf(altitude), 0LL, 900LL);
    return {readBack(tenthsText(a)), readBack(tenthsText(h))};
}

std::string angleText(double degrees) { return tenthsText(tenthsOf(degrees)); }

LightAngles lightOnDome(double dx, double dy, double radius) {
    const double r = std::hypot(dx, dy);
    const double azimuth = std::atan2(dx, dy) * DegreesPerRadian;
    // The min keeps the argument within the domain of acos: beyond the rim the altitude stays 0,
    // and halfway out it is 60.
    const double altitude = std::acos(std::min(r / radius, 1.0)) * DegreesPerRadian;
    return roundedLightAngles(azimuth < 0 ? azimuth + 360 : azimuth, altitude);
}

LightAngles lightOnPicture(int px, int py, int width, int height) {
    // Pixel rows count downwards, so py is subtracted to make dy point north.
    return lightOnDome(px - width / 2.0, height / 2.0 - py, std::min(width, height) / 2.0);
}

LightAngles lightAnglesTowards(TVector3 towards) {
    const double x = towards.x, y = towards.y, z = towards.z;
    // y is negated because the scene's y points south. Neither atan2 needs a unit vector, since
    // only the ratios count.
    const double azimuth = std::atan2(x, -y) * DegreesPerRadian;
    const double altitude = std::atan2(z, std::hypot(x, y)) * DegreesPerRadian;
    return roundedLightAngles(azimuth < 0 ? azimuth + 360 : azimuth, altitude);
}

LightAngles lightAnglesTravelling(TVector3 travels) { return lightAnglesTowards({-travels.x, -travels.y, -travels.z}); }

}  // namespace tessel2
