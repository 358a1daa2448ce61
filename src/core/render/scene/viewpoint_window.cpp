/*
 * Converts clicks in the viewpoint window into kilometre vectors for the eye and the lights, at
 * 100 pixels per ySizeKm on both axes. Intermediates stay in long double and are rounded to float
 * at the end. eyeByClick chains the ground position, the target and the proposed height;
 * eyeHasView then tells whether Camera accepts that pair.
 */
#include "core/render/scene/viewpoint_window.h"

#include <cmath>

#include "core/render/scene/projection.h"

namespace tessel2 {

namespace {

using LD = long double;

// The negated comparisons also catch NaN, which goes to the lower limit; converting an
// out-of-range value to int would be undefined.
int truncated(LD v) {
    if (!(v > -1e9L)) return -1000000000;
    if (!(v < 1e9L)) return 1000000000;
    return static_cast<int>(v);
}

}  // namespace

WindowRect SmallMapRect(float xSizeKm, float ySizeKm) {
    const LD r = LD(xSizeKm) / ySizeKm;
    return {truncated(200 - 50 * r), 150, truncated(100 * r), 100};
}

bool windowTakesClick(int X, int Y, float xSizeKm, float ySizeKm) {
    const WindowRect client{0, 0, ViewpointWindowSize, ViewpointWindowSize};
    return client.contains(X, Y) && !MessageLabelRect.contains(X, Y) && !SmallMapRect(xSizeKm, ySizeKm).contains(X, Y);
}

TVector3 ReliefLightFromClick(int X, int Y, float ySizeKm) {
    return {static_cast<float>((200 - LD(X)) / 100 * ySizeKm), static_cast<float>((200 - LD(Y)) / 100 * ySizeKm),
            -ySizeKm};
}

TVector3 ViewpointFromClick(int X, int Y, float xSizeKm, float ySizeKm) {
    // The untruncated map origin: the ground position under the click.
    const LD origin = 200 - 50 * LD(xSizeKm) / ySizeKm;
    // For a 150 x 100 km region the origin is 125, so a click at (200, 200) gives (75, 50), the
    // region's centre.
    return {static_cast<float>((X - origin) / 100 * ySizeKm), static_cast<float>((Y - LD(150)) / 100 * ySizeKm), 0};
}

TVector3 ViewTargetOf(float xSizeKm, float ySizeKm, double meanHeight) {
    return {static_cast<float>(LD(xSizeKm) / 2), static_cast<float>(LD(ySizeKm) / 2), static_cast<float>(meanHeight)};
}

float ProposedEyeHeight(TVector3 viewpoint, TVector3 target, double meanHeight) {
    const LD dx = LD(viewpoint.x) - target.x, dy = LD(viewpoint.y) - target.y;
    return static_cast<float>(0.5L * std::sqrt(dx * dx + dy * dy) + meanHeight);
}

EyeAndTarget eyeByClick(int X, int Y, float xSizeKm, float ySizeKm, double meanHeight) {
    EyeAndTarget e{ViewpointFromClick(X, Y, xSizeKm, ySizeKm), ViewTargetOf(xSizeKm, ySizeKm, meanHeight)};
    // Needs eye.x and eye.y already set; directly over the centre the height equals meanHeight, so
    // eye and target coincide.
    e.eye.z = ProposedEyeHeight(e.eye, e.target, meanHeight);
    return e;
}

// The focal factor plays no part in valid(), so 1 serves.
bool eyeHasView(TVector3 eye, TVector3 target) { return Camera(eye, target, 1).valid(); }

TVector3 SurfaceLightFromClick(int X, int Y, float ySizeKm) {
    return {static_cast<float>((LD(X) - 200) / 100 * ySizeKm), static_cast<float>((LD(Y) - 200) / 100 * ySizeKm),
            ySizeKm};
}

}  // namespace tessel2
