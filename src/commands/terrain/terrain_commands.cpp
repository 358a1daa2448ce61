// The viewshed over the relief and the panorama from a point.
#include "commands/terrain/terrain_commands.h"

#include <memory>

#include "commands/files/file_commands.h"
#include "commands/frame/menu_state.h"
#include "commands/ops/ops_commands.h"
#include "commands/terrain/panorama_picture.h"
#include "commands/terrain/viewshed_layer.h"
#include "commands/views3d/views3d_scenes.h"
#include "core/dataset/format_value.h"
#include "core/dataset/state_geometry.h"
#include "core/ops/geometry.h"
#include "core/render/picture_inputs.h"
#include "core/render/relief.h"
#include "core/render/scene/light_angles.h"

namespace tessel2 {

namespace {

// The relief to click on and to tint, when there is none: drawn as the
// relief command draws it, without its questions.
void showDefaultRelief(Session& session) {
    AppState& s = session.s;
    BusyCursor busy(session.ui);
    ExtendBorders(s);
    // Magnification and light are written to the state before the scene is built from it, and they
    // stay there as the current relief settings.
    s.Magnification = 1.0f;
    s.LightVector = reliefLight(PanoramaParams{}.light);
    auto scene = std::make_unique<ReliefScene>(s, reliefParams(s), std::nullopt);
    // Drawn before the scene is handed over: after the move below, this pointer is empty.
    const ReliefPicture picture = scene->draw();
    session.ui.showReliefView(picture, std::move(scene));
    s.ReliefOpen = true;
    PictureViewShown(session.Menu);
}

void askForPoint(Session& session, PointPick pick, const char* prompt) {
    AppState& s = session.s;
    // Checked before the relief is drawn and the pick is set, so an error here leaves both the
    // views and any pending pick as they were.
    requireDrawableTerrain(dataCells(s));
    if (!s.PlaneMapOpen && !s.ReliefOpen) showDefaultRelief(session);
    session.ui.showMessage(prompt);
    // Set last, once there is a picture to click on. PickPointOnMap reads it at the next click;
    // asking again for the other kind of point simply replaces it.
    session.Pick = pick;
}

// The viewshed stored in WorkData, saved as an operation's result is.
void saveStoredViewshed(Session& session) {
    // Saves what is in WorkData, so the layer's storeResult must have run first, as both callers
    // see to.
    announceResultSave(session, {"可視域の計算結果をファイルに保存します。", true});
    SaveResultFile(session, ViewshedVariableName);
}

std::string panoramaStatus(const AppState& s, const PanoramaSettings& p, GridCell eye) {
    // The ground height is read straight from the data at the eye, whose x and y must therefore be
    // a cell of the grid.
    return "視点 " + std::to_string(eye.x) + ", " + std::to_string(eye.y) + " 高さ " +
           FormatValue(static_cast<float>(p.eyeHeight)) + " m 方位 " + FormatValue(static_cast<float>(p.azimuth)) +
           "° 視野 " + FormatValue(static_cast<float>(p.fieldOfView)) + "° 地面 " +
           FormatValue(s.Data[eye.x][eye.y]) + " m";
}

}  // namespace

void DrawViewshedItemClick(Session& session) { askForPoint(session, PointPick::Viewshed, ObserverPrompt); }
void DrawPanoramaItemClick(Session& session) { askForPoint(session, PointPick::Panorama, EyePrompt); }

bool PickPointOnMap(Session& session, std::optional<GridCell> cell) {
    const PointPick pick = session.Pick;
    if (pick == PointPick::None) return false;
    // A click beside the cells puts nothing and waits for the next.
    if (!cell) return true;
    // Cleared before the command starts, so a cancelled dialog or an error does not leave the next
    // click asking for a point again.
    session.Pick = PointPick::None;
    if (pick == PointPick::Viewshed)
        ShowViewshedFrom(session, *cell);
    else
        ShowPanoramaFrom(session, *cell);
    return true;
}

void CancelPointPick(Session& session) { session.Pick = PointPick::None; }

void ShowViewshedFrom(Session& session, GridCell observer) {
    AppState& s = session.s;
    const auto settings = session.ui.askViewshed({});
    if (!settings) return;
    std::unique_ptr<ViewshedLayer> layer;
    {
        BusyCursor busy(session.ui);
        // Computed before any view is touched: if this throws, no relief has been opened and
        // WorkData still holds its former contents.
        layer = std::make_unique<ViewshedLayer>(s, *settings, observer);
    }
    // The tint needs a Relief View beneath it. An open Plane View is enough to click on, but not
    // for this.
    if (!s.ReliefOpen) showDefaultRelief(session);
    // Has to come before the layer is moved into the window, since the pointer is empty
    // afterwards.
    layer->storeResult(s);
    session.ui.showViewshed(std::move(layer));
    saveStoredViewshed(session);
}

void SaveShownViewshed(Session& session, ViewshedLayer& layer) {
    // Stores again because the observer may have moved since the last save; a layer that is out of
    // date is recomputed on the way.
    layer.storeResult(session.s);
    saveStoredViewshed(session);
}

void ShowPanoramaFrom(Session& session, GridCell eye) {
    AppState& s = session.s;
    const auto entries = session.ui.askPanorama({});
    if (!entries) return;
    BusyCursor busy(session.ui);
    // Drawn before the old view goes: a refusal leaves it as it was.
    const std::vector<PeakName> names =
        entries->peaksFile.empty() ? std::vector<PeakName>{} : readPeaksFile(s, entries->peaksFile);
    const PanoramaPicture picture = drawPanoramaPicture(s, entries->settings, eye, names);
    if (s.PanoramaOpen) {
        session.ui.closeView(ViewKind::PanoramaView);
        s.PanoramaOpen = false;
    }
    session.ui.showPanoramaView(picture, panoramaStatus(s, entries->settings, eye));
    // Set after the new view is shown, because the close handler of the old one clears this same
    // flag.
    s.PanoramaOpen = true;
    PictureViewShown(session.Menu);
}

void PanoramaViewFormActivate(Session& session, const std::string& status) {
    PictureViewShown(session.Menu);
    session.ui.showStatus(status);
}

void PanoramaViewFormClose(Session& session) {
    // The status line is cleared only when the panorama is the active view; otherwise the text
    // there may belong to another window.
    if (session.ui.activeView() == ViewKind::PanoramaView) session.ui.showStatus("");
    session.s.PanoramaOpen = false;
}

}  // namespace tessel2
