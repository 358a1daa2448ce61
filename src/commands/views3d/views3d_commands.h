#pragma once

#include <functional>
#include <optional>
#include <string>

#include "commands/frame/session.h"
#include "commands/views3d/views3d_scenes.h"
#include "core/render/drapes.h"

namespace tessel2 {

// 描画 > レリーフ(&R) > 通常(&N): the plain shaded relief in a new Relief View.
void DrawReliefNormalItemClick(Session& session);
// 描画 > サーフェス(&S) > 通常(&N): the plain perspective surface in a new Surface View.
void DrawSurface2ItemClick(Session& session);

// The input step of a drape: reads and prepares the second input before the
// magnification is asked; nothing when the user cancelled (the frame then
// stops without a view).
using DrapeInput = std::function<std::optional<Drape>(Session&)>;

// The relief frame: replace the Relief View, the drape's input (none for the
// plain relief), the magnification, the light-source click, the picture in a
// new Relief View. Every cancel leaves no view, ReliefOpen and
// DialogCancelled false.
void DrawRelief(Session& session, const DrapeInput& drape = {});

// The surface frame: replace the Surface View, the drape's input, the
// magnification, the corner heights, the Viewpoint Setting window with the
// elevation and angle dialog, the picture in a new Surface View. Every cancel
// (the close box of the viewpoint window at either stage included) leaves no
// view, SurfaceOpen and DialogCancelled false.
void DrawSurface(Session& session, const DrapeInput& drape = {});

// The Viewpoint Setting window as its mouse-up handler leaves it: the text
// of lblMessage, and whether the elevation and angle dialog was cancelled
// (the window then closes, and the command stops as on Cancel).
struct ViewpointWindowStage {
    std::string message;
    bool eyeCancelled = false;
};
// The Viewpoint Setting window's mouse-up: at the first stage (lblMessage
// holding the viewpoint prompt) the eye position, the target, the proposed
// eye height and the elevation and angle dialog; at the second the light.
WindowClickResult frmSetViewpointMouseUp(Session& session, ViewpointWindowStage& stage, int X, int Y);

// The views' own events. While a view is active, the status line shows the
// status text of its scene: the light, and on the surface the eye.
void SceneViewFormActivate(Session& session, const std::string& statusText);
void SceneViewFormDeactivate(Session& session);
void ReliefViewFormClose(Session& session);
void SurfaceViewFormClose(Session& session);

// The mouse on a view's picture: the scene follows, and the status line
// shows its values; the view then draws the scene again.
// Relief, left drag: the light at pixel (px, py) of the picture.
void ReliefViewLightDrag(Session& session, ReliefScene& scene, int px, int py);
// Surface, left drag: the eye orbited by (dx, dy) pixels since the press
// (after scene.beginOrbit()); Shift + left drag: the light at pixel (px, py);
// the wheel: `notches` nearer (forward) or farther (backward).
void SurfaceViewOrbitDrag(Session& session, SurfaceScene& scene, int dx, int dy);
void SurfaceViewLightDrag(Session& session, SurfaceScene& scene, int px, int py);
void SurfaceViewWheel(Session& session, SurfaceScene& scene, int notches);

}  // namespace tessel2
