/*
 * Runs the dialogs for magnification, light source and viewpoint, and opens the relief and surface
 * views with the scenes given to them. The two window methods pass mouse events back through
 * callbacks, so the caller decides what a click or move means while the window runs.
 */
#pragma once

#include "app/ui/qt_ui_context.h"
#include "commands/ui/views3d_ui.h"

namespace tessel2 {

// Shaded relief and perspective surface: their dialogs and views.
class QtViews3dUi : public virtual Views3dUi {
public:
    explicit QtViews3dUi(QtUiContext& ui);

    std::optional<float> askMagnification(const std::string& initial) override;
    bool runLightSourceWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                              const WindowMouseMove& mouseMove) override;
    bool runViewpointWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                            const WindowMouseMove& mouseMove) override;
    std::optional<EyeSettings> askElevationAndAngle(const std::string& elevation,
                                                    const std::string& focalLength) override;
    // Takes ownership of the scene, as does showSurfaceView; the picture stays with the caller.
    void showReliefView(const ReliefPicture& picture, std::unique_ptr<ReliefScene> scene) override;
    void showSurfaceView(const SurfacePicture& picture, std::unique_ptr<SurfaceScene> scene) override;

private:
    QtUiContext& ui_;
};

}  // namespace tessel2
