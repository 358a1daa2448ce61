// Colour ranges and classes, and the Plane View.

#include "app/ui/qt_plane_map_ui.h"

#include "app/dialogs/maps/divider_dialog.h"
#include "app/dialogs/maps/missing_dialog.h"
#include "app/dialogs/maps/set_range_dialog.h"
#include "app/frame/main_form.h"
#include "app/frame/qt_strings.h"
#include "app/views/plane_map_view.h"
#include "core/render/plane_maps.h"

namespace tessel2 {

QtPlaneMapUi::QtPlaneMapUi(QtUiContext& ui) : ui_(ui) {}

// The header only forward-declares the dialog classes, so the destructor is defined here, where
// their headers make the types complete for destroying the kept dialogs.
QtPlaneMapUi::~QtPlaneMapUi() = default;

std::optional<RangeBounds> QtPlaneMapUi::chooseRange(const RangeDialogRequest& request) {
    NormalCursor normal(ui_);
    return TfrmSetRange::ask(ui_.parent(), request);
}

bool QtPlaneMapUi::askNegativeAsMissing() {
    NormalCursor normal(ui_);
    return missing_.get(ui_.parent()).ask();
}

std::optional<DividerEntries> QtPlaneMapUi::chooseDividingValues(const std::string& valueRange) {
    NormalCursor normal(ui_);
    // The same kept dialog serves every call, so the value range is passed to ask() each time and
    // not at creation.
    return divider_.get(ui_.parent()).ask(qs(valueRange));
}

void QtPlaneMapUi::showPlaneView(const PlaneMapPicture& picture) {
    // The view is built from the picture before the main form receives it under its kind.
    ui_.mainForm().showView(ViewKind::PlaneView, new TfrmPlaneMap(ui_.mainForm(), picture));
}

}  // namespace tessel2
