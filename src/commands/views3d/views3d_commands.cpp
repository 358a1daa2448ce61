// Shaded relief, perspective surface and their drapes.
#include "commands/views3d/views3d_commands.h"

#include "commands/contours/contour_commands.h"
#include "commands/views3d/drape_commands.h"
#include "commands/views3d/views3d_scenes.h"
#include "core/dataset/format_value.h"
#include "core/render/picture_inputs.h"
#include "core/render/range_scan.h"
#include "core/render/scene/viewpoint_window.h"

namespace tessel2 {

namespace {

// TfrmSetMagni: Magnification starts at 1 for every drawing. False when cancelled.
bool askMagnification(Session& session) {
    AppState& s = session.s;
    s.Magnification = 1.0f;
    const auto magnification = session.ui.askMagnification(FormatValue(s.Magnification));
    if (!magnification) return false;
    s.Magnification = *magnification;
    return true;
}

// While the pointer is at (X, Y) over a window in which the light is
// clicked: the light a click there gives, or nothing where the window takes
// no click.
void showLightOfClick(Session& session, int X, int Y, LightAngles light) {
    const AppState& s = session.s;
    session.ui.showStatus(windowTakesClick(X, Y, s.XSizeKm, s.YSizeKm) ? sceneStatusText(light) : "");
}

// The light-source window: LightVector from the click. False when the window
// was closed with its close box: there is no light then, and the command
// stops as on Cancel.
bool pickReliefLight(Session& session) {
    AppState& s = session.s;
    const SmallMapWindow window{ReliefSmallMap(dataCells(s), s.RangeMin, s.RangeMax), SmallMapRect(s.XSizeKm, s.YSizeKm),
                                LightPrompt};
    const bool clicked = session.ui.runLightSourceWindow(
        window,
        [&s](int X, int Y) {
            s.LightVector = ReliefLightFromClick(X, Y, s.YSizeKm);
            return WindowClickResult{};
        },
        [&](int X, int Y) {
            showLightOfClick(session, X, Y, lightAnglesTravelling(ReliefLightFromClick(X, Y, s.YSizeKm)));
        });
    session.ui.showStatus("");
    return clicked;
}

// The Viewpoint Setting window; false when cancelled at either stage.
bool pickViewpointAndLight(Session& session, const CornerHeights& corners) {
    AppState& s = session.s;
    const SmallMapWindow window{SurfaceSmallMap(mapGridOf(s), corners), SmallMapRect(s.XSizeKm, s.YSizeKm),
                                ViewpointPrompt};
    ViewpointWindowStage stage{window.message};
    session.ui.showStatus("");  // nothing on the line until the eye is put
    const bool clicked = session.ui.runViewpointWindow(
        window, [&](int X, int Y) { return frmSetViewpointMouseUp(session, stage, X, Y); },
        [&](int X, int Y) {
            // Over the window the line is its own: empty until the eye is put.
            if (stage.message == ViewpointPrompt) return session.ui.showStatus("");
            showLightOfClick(session, X, Y, lightAnglesTowards(SurfaceLightFromClick(X, Y, s.YSizeKm)));
        });
    session.ui.showStatus("");
    return clicked && !stage.eyeCancelled;
}

}  // namespace

void DrawRelief(Session& session, const DrapeInput& input) {
    AppState& s = session.s;
    requireDrawableTerrain(dataCells(s));
    s.DialogCancelled = false;
    if (s.ReliefOpen) {
        // From here on the old picture is gone, even if the command stops.
        session.ui.closeView(ViewKind::ReliefView);
        s.ReliefOpen = false;
    }
    BusyCursor busy(session.ui);
    auto stop = [&s] {
        s.DialogCancelled = false;
        s.ReliefOpen = false;
    };
    std::optional<Drape> drape;
    if (input && !(drape = input(session))) return stop();
    if (!askMagnification(session)) return stop();

    if (const auto range = scanRange(s, s.Data, {})) {
        s.RangeMin = range->lowest;
        s.RangeMax = range->highest;
    }
    if (!pickReliefLight(session)) return stop();
    s.LightVector = normalised(s.LightVector);

    auto scene = std::make_unique<ReliefScene>(s, reliefParams(s), std::move(drape));
    const ReliefPicture picture = scene->draw();
    session.ui.showReliefView(picture, std::move(scene));
    s.ReliefOpen = true;
    PictureViewShown(session.Menu);
}

void DrawSurface(Session& session, const DrapeInput& input) {
    AppState& s = session.s;
    requireDrawableTerrain(dataCells(s));
    if (s.SurfaceOpen) {
        session.ui.closeView(ViewKind::SurfaceView);
        s.SurfaceOpen = false;
    }
    auto stop = [&s] {
        s.DialogCancelled = false;
        s.SurfaceOpen = false;
    };
    s.DialogCancelled = false;
    std::optional<Drape> drape;
    if (input && !(drape = input(session))) return stop();
    if (!askMagnification(session)) return stop();

    BusyCursor busy(session.ui);
    CornerHeights corners = CornerHeight(s.dataView(), s.Magnification);
    s.MeanHeight = drape ? DrapeMeanHeight(corners) : MeanCornerHeight(corners);
    if (!pickViewpointAndLight(session, corners)) return stop();
    s.LightVector = normalised(s.LightVector);

    auto scene = std::make_unique<SurfaceScene>(s, std::move(corners), surfaceParams(s), std::move(drape));
    const SurfacePicture picture = scene->draw();
    session.ui.showSurfaceView(picture, std::move(scene));
    s.SurfaceOpen = true;
    PictureViewShown(session.Menu);
}

WindowClickResult frmSetViewpointMouseUp(Session& session, ViewpointWindowStage& stage, int X, int Y) {
    AppState& s = session.s;
    if (stage.message != ViewpointPrompt) {
        s.LightVector = SurfaceLightFromClick(X, Y, s.YSizeKm);
        return {};
    }
    // An eye straight above the centre has no view (a region much narrower
    // than it is tall has a map too thin to click beside): say so and wait.
    const auto refuse = [&] {
        session.ui.showMessage(EyeWithoutViewMessage);
        return WindowClickResult{false, stage.message};
    };
    const EyeAndTarget placed = eyeByClick(X, Y, s.XSizeKm, s.YSizeKm, s.MeanHeight);
    s.Viewpoint = placed.eye;
    s.ViewTarget = placed.target;
    if (!eyeHasView(s.Viewpoint, s.ViewTarget)) return refuse();
    // The focal length always starts at 35, whatever was entered before.
    const auto eye = session.ui.askElevationAndAngle(FormatValue(s.Viewpoint.z), "35");
    if (!eye) {
        stage.eyeCancelled = true;
        return {};
    }
    s.Viewpoint.z = eye->elevation;
    s.FocalLength = eye->focalLength;
    if (!eyeHasView(s.Viewpoint, s.ViewTarget)) return refuse();
    stage.message = LightPrompt;
    return {false, stage.message, true};
}

void DrawReliefNormalItemClick(Session& session) { DrawRelief(session); }
void DrawSurface2ItemClick(Session& session) { DrawSurface(session); }

namespace {

// A view that closes while it is active leaves the status line empty.
void clearStatusOfClosing(Session& session, ViewKind kind) {
    if (session.ui.activeView() == kind) session.ui.showStatus("");
}

}  // namespace

void SceneViewFormActivate(Session& session, const std::string& statusText) {
    PictureViewShown(session.Menu);
    ContourViewActivated(session.Menu, true);
    session.ui.showStatus(statusText);
}
void SceneViewFormDeactivate(Session& session) {
    ContourViewActivated(session.Menu, false);
    session.ui.showStatus("");
}
void ReliefViewFormClose(Session& session) {
    clearStatusOfClosing(session, ViewKind::ReliefView);
    ContourViewClosed(session, ViewKind::ReliefView);
    session.s.ReliefOpen = false;
}
void SurfaceViewFormClose(Session& session) {
    clearStatusOfClosing(session, ViewKind::SurfaceView);
    ContourViewClosed(session, ViewKind::SurfaceView);
    session.s.SurfaceOpen = false;
}

void ReliefViewLightDrag(Session& session, ReliefScene& scene, int px, int py) {
    scene.setLightAt(px, py);
    session.ui.showStatus(scene.statusText());
}

void SurfaceViewOrbitDrag(Session& session, SurfaceScene& scene, int dx, int dy) {
    scene.orbitBy(dx, dy);
    session.ui.showStatus(scene.statusText());
}

void SurfaceViewLightDrag(Session& session, SurfaceScene& scene, int px, int py) {
    scene.setLightAt(px, py);
    session.ui.showStatus(scene.statusText());
}

void SurfaceViewWheel(Session& session, SurfaceScene& scene, int notches) {
    scene.zoom(notches);
    // The wheel turns over a view without activating it; the status line
    // stays with the active window.
    if (session.ui.activeView() == ViewKind::SurfaceView) session.ui.showStatus(scene.statusText());
}

}  // namespace tessel2
