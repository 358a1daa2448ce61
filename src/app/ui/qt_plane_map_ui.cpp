// Colour ranges and classes, and the Plane View.
#include "app/ui/qt_ui.h"

#include "app/dialogs/maps/divider_dialog.h"
#include "app/dialogs/maps/missing_dialog.h"
#include "app/dialogs/maps/set_range_dialog.h"
#include "app/frame/main_form.h"
#include "app/views/plane_map_view.h"
#include "core/render/plane_maps.h"

namespace tessel2 {

std::optional<RangeBounds> QtUi::chooseRange(const RangeDialogRequest& request) {
    NormalCursor normal(*this);
    return TfrmSetRange::ask(parent(), request);
}

bool QtUi::askNegativeAsMissing() {
    NormalCursor normal(*this);
    if (!missing_) missing_ = std::make_unique<TfrmMissing>(parent());
    return missing_->ask();
}

std::optional<DividerEntries> QtUi::chooseDividingValues(const std::string& valueRange) {
    NormalCursor normal(*this);
    if (!divider_) divider_ = std::make_unique<TdlgDivider>(parent());
    return divider_->ask(qs(valueRange));
}

void QtUi::showPlaneView(const PlaneMapPicture& picture) {
    mainForm_.showView(ViewKind::PlaneView, new TfrmPlaneMap(mainForm_, picture));
}


}  // namespace tessel2
