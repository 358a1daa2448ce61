// Vector layers over the map views: the style dialog and the layer list.

#include "app/ui/qt_overlays_ui.h"

#include "app/dialogs/maps/map_layout_dialog.h"
#include "app/dialogs/maps/overlay_style_dialog.h"
#include "app/frame/main_form.h"
#include "app/views/map_overlays.h"
#include "app/views/overlay_list.h"

namespace tessel2 {

QtOverlaysUi::QtOverlaysUi(QtUiContext& ui) : ui_(ui) {}

std::optional<OverlayStyle> QtOverlaysUi::askOverlayStyle(const OverlayStyleRequest& request) {
    NormalCursor normal(ui_);
    return TdlgOverlayStyle::ask(ui_.parent(), request);
}

std::optional<FurnitureOptions> QtOverlaysUi::askMapLayout(const FurnitureOptions& initial) {
    NormalCursor normal(ui_);
    return TdlgMapLayout::ask(ui_.parent(), initial);
}

void QtOverlaysUi::showOverlayList() {
    // Built on the first request. Later calls find list_ set and go on with the same window.
    if (!list_) list_ = new TfrmOverlays(ui_.mainForm());
    // Refreshed before it is shown, so a list that was hidden does not come up with old entries.
    list_->refresh();
    list_->show();
    // show alone does not bring forward a window that is already open behind others, so it is
    // raised and given the focus.
    list_->raise();
    list_->activateWindow();
}

void QtOverlaysUi::overlaysChanged() {
    // Just these two kinds are told of a change. The cast gives null for a kind with no open view,
    // which is then passed over.
    for (const ViewKind kind : {ViewKind::PlaneView, ViewKind::ReliefView})
        if (auto* view = dynamic_cast<MapOverlays*>(ui_.mainForm().view(kind))) view->overlaysChanged();
    // A list that has not been opened yet is not created here, since showOverlayList refreshes it
    // anyway.
    if (list_) list_->refresh();
}

}  // namespace tessel2
