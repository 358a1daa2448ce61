// The Contour dialog, and the contours over the views.

#include "app/ui/qt_contours_ui.h"

#include "app/dialogs/contours/contour_dialog.h"
#include "app/frame/main_form.h"
#include "app/views/contour_layer.h"

namespace tessel2 {

namespace {

// Gives null both when no view of this kind is open and when the open view carries no contour
// layer, so callers test one pointer for both cases.
ContourLayer* layerOf(QtUiContext& ui, ViewKind kind) { return dynamic_cast<ContourLayer*>(ui.mainForm().view(kind)); }

}  // namespace

QtContoursUi::QtContoursUi(QtUiContext& ui) : ui_(ui) {}

std::optional<ContourChoice> QtContoursUi::askContours(const ContourDialogRequest& request) {
    NormalCursor normal(ui_);
    return TdlgContour::ask(ui_.parent(), request);
}

std::optional<ContourSettings> QtContoursUi::viewContours(ViewKind kind) {
    const ContourLayer* layer = layerOf(ui_, kind);
    if (!layer || !layer->contours()) return std::nullopt;
    // The settings are returned by value, so the caller can keep them after the view drops or
    // replaces its overlay.
    return layer->contours()->settings;
}

void QtContoursUi::setViewContours(ViewKind kind, std::shared_ptr<const ContourOverlay> overlay) {
    // Without a layer the call does nothing, and the overlay reference is released with the
    // parameter.
    if (ContourLayer* layer = layerOf(ui_, kind)) layer->setContours(std::move(overlay));
}

}  // namespace tessel2
