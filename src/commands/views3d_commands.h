#pragma once

#include <functional>
#include <string>

#include "commands/session.h"
#include "core/render/relief.h"
#include "core/render/surface.h"

namespace tessel2 {

// 描画 > レリーフ(&R) > 通常(&N): the plain shaded relief in a new Relief View.
void DrawReliefNormalItemClick(Session& session);
// 描画 > サーフェス(&S) > 通常(&N): the plain perspective surface in a new Surface View.
void DrawSurface2ItemClick(Session& session);

// The steps a relief drape adds to the relief frame; empty ones are skipped.
struct ReliefDrape {
    // Reads and prepares the second input before the magnification is asked;
    // false when the user cancelled (the frame then stops without a view).
    std::function<bool(Session&)> input;
    // The colour of cell (x, y) with shade level s.
    ReliefColour colour;
    // Window size, labels and legend of the picture (the plain relief's:
    // MapWidth + 16 by 616 and nothing else).
    std::function<void(Session&, ReliefPicture&)> legend;
};
// The relief frame: replace the Relief View, the drape's input, the
// magnification, the light-source click, the picture in a new Relief View.
// Every cancel leaves no view, ReliefOpen and DialogCancelled false.
void DrawRelief(Session& session, const ReliefDrape& drape);

// The steps a surface drape adds to the surface frame; empty ones are skipped.
struct SurfaceDrape {
    std::function<bool(Session&)> input;  // as ReliefDrape::input
    SurfaceColouring colouring;           // the colour of each triangle from its cell and brightness
    std::function<void(Session&, SurfacePicture&)> legend;  // window size, labels, legend
    // MeanHeight from the corner heights (the plain surface's: their mean).
    std::function<double(const CornerHeights&)> meanHeight;
};
// The surface frame: replace the Surface View, the drape's input, the
// magnification, the corner heights, the Viewpoint Setting window with the
// elevation and angle dialog, the picture in a new Surface View. Every cancel
// (the close box of the viewpoint window at either stage included) leaves no
// view, SurfaceOpen and DialogCancelled false.
void DrawSurface(Session& session, const SurfaceDrape& drape);

// The Viewpoint Setting window's mouse-up: at the first stage (lblMessage
// holding the viewpoint prompt) the eye position, the target, the proposed
// eye height and the elevation and angle dialog; at the second the light.
// `message` is the window's lblMessage.
WindowClickResult frmSetViewpointMouseUp(Session& session, std::string& message, int X, int Y);

// The views' own events.
void ReliefViewFormActivate(Session& session);
void ReliefViewFormClose(Session& session);
void SurfaceViewFormActivate(Session& session);
void SurfaceViewFormClose(Session& session);

}  // namespace tessel2
