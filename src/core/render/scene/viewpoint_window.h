#pragma once

#include <string>

#include "core/geometry/normals.h"

namespace tessel2 {

// The Viewpoint Setting window, in which the eye and the light are picked by
// clicks around a small grey map of the region (the relief's light-source
// window has the same layout). Its formulas live here, so that the window and
// tessel2-cli turn a click into the same vector.

// The window's client area is 400 x 400 pixels; (200, 200) is its centre.
inline constexpr int ViewpointWindowSize = 400;

// A control's place in the window: clicks on it go to the control.
struct WindowRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
    bool operator==(const WindowRect&) const = default;
};

// lblMessage: the prompt at the top of the window.
inline constexpr WindowRect MessageLabelRect{8, 8, 377, 13};
inline constexpr const char* ViewpointPrompt = "視点をクリックしてください。";
inline constexpr const char* LightPrompt = "光源をクリックしてください。";

// imgSmallMap: 100 pixels for YSizeKm on both axes, centred at x = 200:
// left Trunc(200 - 50 XSizeKm / YSizeKm), top 150, width Trunc(100 XSizeKm / YSizeKm), height 100.
WindowRect SmallMapRect(float xSizeKm, float ySizeKm);

// Whether a mouse release at client point (X, Y) reaches the window's own
// handler: inside the client area and not on the small map or the message
// label, which take their clicks and do nothing with them.
bool windowTakesClick(int X, int Y, float xSizeKm, float ySizeKm);

// The relief's light: ((200 - X) / 100 YSizeKm, (200 - Y) / 100 YSizeKm, -YSizeKm),
// the way the light travels from a point one YSizeKm above the click.
TVector3 ReliefLightFromClick(int X, int Y, float ySizeKm);

// Stage 1 of the surface's window: the eye's ground position under the click,
// in the scale of the map (z left 0).
TVector3 ViewpointFromClick(int X, int Y, float xSizeKm, float ySizeKm);
// The target: the centre of the region at MeanHeight.
TVector3 ViewTargetOf(float xSizeKm, float ySizeKm, double meanHeight);
// The eye height the elevation dialog proposes: half the horizontal distance
// to the target above MeanHeight.
float ProposedEyeHeight(TVector3 viewpoint, TVector3 target, double meanHeight);
// Stage 1 as the window takes a click at (X, Y): the eye (Viewpoint) under
// the click at the proposed height, the target (ViewTarget) at meanHeight.
struct EyeAndTarget {
    TVector3 eye, target;
};
EyeAndTarget eyeByClick(int X, int Y, float xSizeKm, float ySizeKm, double meanHeight);
// Whether an eye at `eye` looking at `target` has a view: false when it is
// at the target or straight above or below it (no view direction or no horizon).
bool eyeHasView(TVector3 eye, TVector3 target);
// What the window says when a click puts the eye there; it then waits for another.
inline constexpr const char* EyeWithoutViewMessage =
    "視点を領域の中心の真上や真下に置くことはできません。ほかの位置をクリックしてください。";
// Stage 2: the surface's light, ((X - 200) / 100 YSizeKm, (Y - 200) / 100 YSizeKm, YSizeKm),
// the direction towards the light.
TVector3 SurfaceLightFromClick(int X, int Y, float ySizeKm);

}  // namespace tessel2
