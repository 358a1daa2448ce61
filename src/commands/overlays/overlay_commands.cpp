#include "commands/overlays/overlay_commands.h"

#include <algorithm>
#include <utility>

#include "core/geo/dataset_frame.h"
#include "core/render/plane_maps.h"
#include "gis/map_furniture.h"
#include "gis/vector_import.h"

namespace tessel2 {

namespace {

// The label the dialog proposes: a feature's name, as GPS receivers and
// most GIS files have one.
std::string proposedLabel(const VectorLayer& layer) {
    try {
        attributeTexts(layer, "name");
        return "name";
    } catch (const Error&) {
        return "";
    }
}

}  // namespace

void DrawOverlayItemClick(Session& session) {
    const AppState& s = session.s;
    FileDialogSettings dialog{OverlayFileFilter, "", "", session.OpenDialog.initialDir};
    const auto path = session.ui.runOpenDialog(dialog);
    if (!path) return;
    VectorLayer layer;
    {
        BusyCursor busy(session.ui);
        layer = gis::readVectorLayer(*path, s.Georef, s.XCount, s.YCount);
    }
    OverlayStyle initial;
    initial.label = proposedLabel(layer);
    const auto style = session.ui.askOverlayStyle({*path, initial, layer.attributeNames});
    if (!style) return;
    const Notice unplaced = unplacedNotice(layer);
    session.Overlays.push_back(makeOverlay(std::move(layer), *style));
    if (!unplaced.empty()) session.ui.showMessage(unplaced.japanese);
    session.ui.overlaysChanged();
}

void DrawMapLayoutItemClick(Session& session) {
    const auto options = session.ui.askMapLayout(session.Furniture);
    if (!options) return;
    // What PROJ cannot place is said now, not at every redraw of a view
    // (extents that give no map have no view to draw on).
    const AppState& s = session.s;
    if (s.XSizeKm > 0 && s.YSizeKm > 0 && s.XSizeKm / s.YSizeKm * PlaneMapHeight <= MaxMapWidth)
        gis::mapFurniture({mapPictureFrame(s), MapWidth(s.XSizeKm, s.YSizeKm), PlaneMapHeight}, *options);
    session.Furniture = *options;
    session.ui.overlaysChanged();
}

void DrawOverlayListItemClick(Session& session) { session.ui.showOverlayList(); }

void OverlayShownChanged(Session& session, std::size_t index, bool shown) {
    if (index >= session.Overlays.size() || session.Overlays[index].visible == shown) return;
    session.Overlays[index].visible = shown;
    session.ui.overlaysChanged();
}

void OverlayStyleClick(Session& session, std::size_t index) {
    if (index >= session.Overlays.size()) return;
    const VectorOverlay& overlay = session.Overlays[index];
    const auto style =
        session.ui.askOverlayStyle({overlay.layer.path, overlay.style, overlay.layer.attributeNames});
    if (!style) return;
    // Reading the labels may fail; the layer keeps its style then.
    VectorOverlay& restyled = session.Overlays[index];
    restyle(restyled, *style);
    session.ui.overlaysChanged();
}

void OverlayRemoveClick(Session& session, std::size_t index) {
    if (index >= session.Overlays.size()) return;
    session.Overlays.erase(session.Overlays.begin() + static_cast<std::ptrdiff_t>(index));
    session.ui.overlaysChanged();
}

}  // namespace tessel2
