#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/render/rgb_image.h"
#include "core/render/scene/viewpoint_window.h"

namespace tessel2 {

struct ReliefPicture;
struct SurfacePicture;
class ReliefScene;
class SurfaceScene;

// The Viewpoint Setting window and the relief's light-source window as a
// command opens them: the small grey map, its place, and lblMessage's text.
struct SmallMapWindow {
    RgbImage map;
    WindowRect place;
    std::string message;
};
// What the window does after a mouse release on it: close, or show a new
// message and wait for the next click, the point released marked with a
// small red cross when markPoint is set (the eye's place at the second stage).
struct WindowClickResult {
    bool close = true;
    std::string message;
    bool markPoint = false;
};
// The window's mouse-up handler: client coordinates of the release.
using WindowMouseUp = std::function<WindowClickResult(int X, int Y)>;
// The pointer over the window: client coordinates of a move, or (-1, -1)
// when it leaves the window.
using WindowMouseMove = std::function<void(int X, int Y)>;

// What the Viewpoint Elevation and Angle dialog returns on OK.
struct EyeSettings {
    float elevation = 0;    // km, in the magnified frame
    float focalLength = 0;  // mm of a 35 mm camera
    bool operator==(const EyeSettings&) const = default;
};

// The shaded relief and the perspective surface: their dialogs, the small
// windows in which light and eye are clicked, and their views.
class Views3dUi {
public:
    virtual ~Views3dUi() = default;

    // The Magnification Factor dialog (TfrmSetMagni) with `initial` in its
    // field. OK accepts only a number a float holds (otherwise the
    // conversion message, and the dialog stays open); nothing when cancelled.
    virtual std::optional<float> askMagnification(const std::string& initial) = 0;
    // The relief's light-source window (TfrmSetLightSource) and the surface's
    // Viewpoint Setting window (TfrmSetViewpoint2), modal, 400 x 400. Every
    // mouse release on the window itself (not on its small map or label)
    // goes to `mouseUp`, which says whether the window closes; every move of
    // the pointer over the window, and its leaving, to `mouseMove`. True
    // when it closed that way; false when the user closed it with its close box.
    virtual bool runLightSourceWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                                      const WindowMouseMove& mouseMove) = 0;
    virtual bool runViewpointWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                                    const WindowMouseMove& mouseMove) = 0;
    // The Viewpoint Elevation and Angle dialog (TfrmSetAngle) with the two
    // texts in its fields. OK accepts any number as the eye height and a
    // positive one as the focal length (otherwise a message, and the dialog
    // stays open); nothing when cancelled.
    virtual std::optional<EyeSettings> askElevationAndAngle(const std::string& elevation,
                                                            const std::string& focalLength) = 0;
    // Create the Relief View or the Surface View showing the picture and make
    // it the active child window. At most one of each exists: the commands
    // close the previous one first (closeView). The view keeps the scene the
    // picture was drawn from and draws it again as the mouse moves its light
    // or eye (the views' events in views3d_commands.h).
    virtual void showReliefView(const ReliefPicture& picture, std::unique_ptr<ReliefScene> scene) = 0;
    virtual void showSurfaceView(const SurfacePicture& picture, std::unique_ptr<SurfaceScene> scene) = 0;
};

}  // namespace tessel2
