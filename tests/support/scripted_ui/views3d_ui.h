#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/ui/views3d_ui.h"
#include "commands/views3d/views3d_scenes.h"
#include "core/render/relief.h"
#include "core/render/surface.h"
#include "support/scripted_ui/script.h"

namespace tessel2::testing {

// The shaded relief and the perspective surface. Answers:
// std::optional<float> for the Magnification Factor dialog, WindowClicks for
// the light-source and Viewpoint Setting windows, std::optional<EyeSettings>
// for the elevation and angle dialog.
class ScriptedViews3dUi : public virtual Views3dUi, public virtual Script {
public:
    struct WindowClicks {
        // Client points, each one the window takes; when they run out before
        // the handler closes the window, the user closes it with its close box.
        std::vector<std::pair<int, int>> clicks;
    };
    void answerMagnification(float m) { answer(std::optional<float>(m)); }
    void cancelMagnification() { answer(std::optional<float>()); }
    void answerClicks(std::vector<std::pair<int, int>> clicks) { answer(WindowClicks{std::move(clicks)}); }
    void answerEye(float elevation, float focalLength) {
        answer(std::optional<EyeSettings>(EyeSettings{elevation, focalLength}));
    }
    void cancelEye() { answer(std::optional<EyeSettings>()); }

    std::vector<std::string> magnificationDialogs;  // the initial text of each
    std::vector<SmallMapWindow> lightSourceWindows, viewpointWindows;
    std::vector<std::string> windowMessages;  // lblMessage after each click that left the window open
    std::vector<std::pair<int, int>> windowMarks;  // the points marked with the red cross
    std::vector<std::pair<std::string, std::string>> eyeDialogs;  // elevation and focal length texts
    std::vector<ReliefPicture> reliefViews;
    std::vector<SurfacePicture> surfaceViews;
    // The scenes of the last views shown, which their views would draw again.
    std::unique_ptr<ReliefScene> reliefScene;
    std::unique_ptr<SurfaceScene> surfaceScene;

    std::optional<float> askMagnification(const std::string& initial) override {
        magnificationDialogs.push_back(initial);
        return next<std::optional<float>>("Magnification Factor dialog");
    }
    bool runLightSourceWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                              const WindowMouseMove& mouseMove) override {
        lightSourceWindows.push_back(window);
        return clickWindow(mouseUp, mouseMove, "light-source window");
    }
    bool runViewpointWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                            const WindowMouseMove& mouseMove) override {
        viewpointWindows.push_back(window);
        return clickWindow(mouseUp, mouseMove, "Viewpoint Setting window");
    }
    std::optional<EyeSettings> askElevationAndAngle(const std::string& elevation,
                                                    const std::string& focalLength) override {
        eyeDialogs.emplace_back(elevation, focalLength);
        return next<std::optional<EyeSettings>>("elevation and angle dialog");
    }
    void showReliefView(const ReliefPicture& picture, std::unique_ptr<ReliefScene> scene) override {
        EXPECT_FALSE(reliefViewOpen) << "a second Relief View";
        reliefViews.push_back(picture);
        reliefScene = std::move(scene);
        reliefViewOpen = true;
        active = ViewKind::ReliefView;
    }
    void showSurfaceView(const SurfacePicture& picture, std::unique_ptr<SurfaceScene> scene) override {
        EXPECT_FALSE(surfaceViewOpen) << "a second Surface View";
        surfaceViews.push_back(picture);
        surfaceScene = std::move(scene);
        surfaceViewOpen = true;
        active = ViewKind::SurfaceView;
    }

protected:
    // The pointer comes to each click's point, then the button is released there.
    bool clickWindow(const WindowMouseUp& mouseUp, const WindowMouseMove& mouseMove, const char* what) {
        for (const auto& [x, y] : next<WindowClicks>(what).clicks) {
            mouseMove(x, y);
            const WindowClickResult result = mouseUp(x, y);
            if (result.close) return true;
            windowMessages.push_back(result.message);
            if (result.markPoint) windowMarks.emplace_back(x, y);
        }
        return false;
    }
};

}  // namespace tessel2::testing
