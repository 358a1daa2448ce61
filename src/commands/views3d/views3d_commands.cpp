// Shaded relief, perspective surface and their drapes.
#include "commands/views3d/views3d_commands.h"

#include "commands/profile/profile_commands.h"
#include "commands/views3d/drape_commands.h"
#include "commands/views3d/views3d_scenes.h"
#include "core/dataset/format_value.h"
#include "core/ops/geometry.h"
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
// clicked: the light a click there gives (the direction towards it from the
// click), or nothing where the window takes no click.
void showLightOfClick(Session& session, int X, int Y, TVector3 towardsLight) {
    const AppState& s = session.s;
    session.ui.showStatus(windowTakesClick(X, Y, s.XSizeKm, s.YSizeKm) ? sceneStatusText(lightAnglesTowards(towardsLight))
                                                                       : "");
}

// The light-source window: LightVector from the click. False when the window
// was closed with its close box: there is no light then, and the command
// stops as on Cancel.
bool pickReliefLight(Session& session) {
    AppState& s = session.s;
    const SmallMapWindow window{ReliefSmallMap(s), SmallMapRect(s.XSizeKm, s.YSizeKm), LightPrompt};
    const bool clicked = session.ui.runLightSourceWindow(
        window,
        [&s](int X, int Y) {
            s.LightVector = ReliefLightFromClick(X, Y, s.YSizeKm);
            return WindowClickResult{};
        },
        [&](int X, int Y) {
            // The relief's light travels towards the centre: it comes from the other way.
            const TVector3 travels = ReliefLightFromClick(X, Y, s.YSizeKm);
            showLightOfClick(session, X, Y, {-travels.x, -travels.y, -travels.z});
        });
    session.ui.showStatus("");
    return clicked;
}

// The Viewpoint Setting window; false when cancelled at either stage.
bool pickViewpointAndLight(Session& session, const CornerHeights& corners) {
    AppState& s = session.s;
    const SmallMapWindow window{SurfaceSmallMap(s, corners), SmallMapRect(s.XSizeKm, s.YSizeKm), ViewpointPrompt};
    std::string message = window.message;
    session.ui.showStatus("");  // nothing on the line until the eye is put
    const bool clicked = session.ui.runViewpointWindow(
        window, [&](int X, int Y) { return frmSetViewpointMouseUp(session, message, X, Y); },
        [&](int X, int Y) {
            // Over the window the line is its own: empty until the eye is put.
            if (message == ViewpointPrompt) return session.ui.showStatus("");
            showLightOfClick(session, X, Y, SurfaceLightFromClick(X, Y, s.YSizeKm));
        });
    session.ui.showStatus("");
    return clicked && !s.DialogCancelled;
}

}  // namespace

void DrawRelief(Session& session, const DrapeInput& input) {
    AppState& s = session.s;
    requireDrawableTerrain(s);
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
    ExtendBorders(s);

    if (const auto range = scanRange(s, s.Data, {})) {
        s.RangeMin = range->lowest;
        s.RangeMax = range->highest;
    }
    if (!pickReliefLight(session)) return stop();
    s.LightVector = normalised(s.LightVector);

    auto scene = std::make_unique<ReliefScene>(s, std::move(drape));
    const ReliefPicture picture = scene->draw();
    session.ui.showReliefView(picture, std::move(scene));
    s.ReliefOpen = true;
    PictureViewShown(session.Menu);
}

void DrawSurface(Session& session, const DrapeInput& input) {
    AppState& s = session.s;
    requireDrawableTerrain(s);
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
    CornerHeights corners = CornerHeight(s);
    s.MeanHeight = drape ? DrapeMeanHeight(corners) : MeanCornerHeight(corners);
    if (!pickViewpointAndLight(session, corners)) return stop();
    s.LightVector = normalised(s.LightVector);

    auto scene = std::make_unique<SurfaceScene>(s, std::move(corners), std::move(drape));
    const SurfacePicture picture = scene->draw();
    session.ui.showSurfaceView(picture, std::move(scene));
    s.SurfaceOpen = true;
    PictureViewShown(session.Menu);
}

WindowClickResult frmSetViewpointMouseUp(Session& session, std::string& message, int X, int Y) {
    AppState& s = session.s;
    if (message != ViewpointPrompt) {
        s.LightVector = SurfaceLightFromClick(X, Y, s.YSizeKm);
        return {};
    }
    // An eye straight above the centre has no view (a region much narrower
    // than it is tall has a map too thin to click beside): say so and wait.
    const auto refuse = [&] {
        session.ui.showMessage(EyeWithoutViewMessage);
        return WindowClickResult{false, message};
    };
    placeEyeByClick(s, X, Y);
    if (!eyeHasView(s.Viewpoint, s.ViewTarget)) return refuse();
    // The focal length always starts at 35, whatever was entered before.
    const auto eye = session.ui.askElevationAndAngle(FormatValue(s.Viewpoint.z), "35");
    if (!eye) {
        s.DialogCancelled = true;
        return {};
    }
    s.Viewpoint.z = eye->elevation;
    s.FocalLength = eye->focalLength;
    if (!eyeHasView(s.Viewpoint, s.ViewTarget)) return refuse();
    message = LightPrompt;
    return {false, message, true};
}

void DrawReliefNormalItemClick(Session& session) { DrawRelief(session); }
void DrawSurface2ItemClick(Session& session) { DrawSurface(session); }

namespace {

// A view that closes while it is active leaves the status line empty.
void clearStatusOfClosing(Session& session, ViewKind kind) {
    if (session.ui.activeView() == kind) session.ui.showStatus("");
}

}  // namespace

void ReliefViewFormActivate(Session& session, const ReliefScene& scene) {
    ReliefViewActivated(session.Menu);
    session.ui.showStatus(scene.statusText());
}
void ReliefViewFormDeactivate(Session& session) {
    ReliefViewDeactivated(session.Menu);
    session.ui.showStatus("");
}
void ReliefViewFormClose(Session& session) {
    ProfileMapViewClosed(session, ViewKind::ReliefView);
    clearStatusOfClosing(session, ViewKind::ReliefView);
    session.s.ReliefOpen = false;
}
void SurfaceViewFormActivate(Session& session, const SurfaceScene& scene) {
    PictureViewShown(session.Menu);
    session.ui.showStatus(scene.statusText());
}
void SurfaceViewFormDeactivate(Session& session) { session.ui.showStatus(""); }
void SurfaceViewFormClose(Session& session) {
    clearStatusOfClosing(session, ViewKind::SurfaceView);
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
