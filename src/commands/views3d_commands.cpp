// Shaded relief, perspective surface and their drapes.
#include "commands/views3d_commands.h"

#include "commands/command_table.h"
#include "commands/drape_commands.h"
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

// The light-source window: LightVector from the click. False when the window
// was closed with its close box: there is no light then, and the command
// stops as on Cancel.
bool pickReliefLight(Session& session) {
    AppState& s = session.s;
    const SmallMapWindow window{ReliefSmallMap(s), SmallMapRect(s.XSizeKm, s.YSizeKm), LightPrompt};
    return session.ui.runLightSourceWindow(window, [&s](int X, int Y) {
        s.LightVector = ReliefLightFromClick(X, Y, s.YSizeKm);
        return WindowClickResult{};
    });
}

// The Viewpoint Setting window; false when cancelled at either stage.
bool pickViewpointAndLight(Session& session, const CornerHeights& corners) {
    AppState& s = session.s;
    const SmallMapWindow window{SurfaceSmallMap(s, corners), SmallMapRect(s.XSizeKm, s.YSizeKm), ViewpointPrompt};
    std::string message = window.message;
    const bool clicked = session.ui.runViewpointWindow(
        window, [&](int X, int Y) { return frmSetViewpointMouseUp(session, message, X, Y); });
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

    const ReliefPicture picture = drape ? drawReliefDrape(s, *drape) : drawPlainRelief(s);
    session.ui.showReliefView(picture);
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
    const CornerHeights corners = CornerHeight(s);
    s.MeanHeight = drape ? DrapeMeanHeight(corners) : MeanCornerHeight(corners);
    if (!pickViewpointAndLight(session, corners)) return stop();
    s.LightVector = normalised(s.LightVector);

    const SurfacePicture picture = drape ? drawSurfaceDrape(s, corners, *drape) : drawPlainSurface(s, corners);
    session.ui.showSurfaceView(picture);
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
    return {false, message};
}

void DrawReliefNormalItemClick(Session& session) { DrawRelief(session); }
void DrawSurface2ItemClick(Session& session) { DrawSurface(session); }

void ReliefViewFormActivate(Session& session) { PictureViewShown(session.Menu); }
void ReliefViewFormClose(Session& session) { session.s.ReliefOpen = false; }
void SurfaceViewFormActivate(Session& session) { PictureViewShown(session.Menu); }
void SurfaceViewFormClose(Session& session) { session.s.SurfaceOpen = false; }

void addViews3dCommands(CommandTable& table) {
    table.set(MenuId::DrawReliefNormalItem, DrawReliefNormalItemClick);
    table.set(MenuId::DrawSurface2Item, DrawSurface2ItemClick);
    addDrapeCommands(table);
}

}  // namespace tessel2
