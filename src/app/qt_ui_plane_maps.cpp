// Colour ranges, plane maps, and the view windows as Save Picture sees them.
#include "app/qt_ui.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/dialogs/divider_dialog.h"
#include "app/dialogs/missing_dialog.h"
#include "app/dialogs/set_range_dialog.h"
#include "app/main_form.h"
#include "app/views/plane_map_view.h"
#include "commands/session.h"
#include "core/render/plane_maps.h"
#include "imageio/image_io.h"

namespace tessel2 {

// --- Colour ranges, plane maps, saving pictures ---

std::optional<RangeBounds> QtUi::chooseRange(const RangeDialogRequest& request) {
    NormalCursor normal(*this);
    return TfrmSetRange::ask(parent(), request);
}

bool QtUi::askNegativeAsMissing() {
    NormalCursor normal(*this);
    // The dialog is made when first needed and lives on in missing_, so later questions go to the
    // same object.
    if (!missing_) missing_ = std::make_unique<TfrmMissing>(parent());
    return missing_->ask();
}

std::optional<DividerEntries> QtUi::chooseDividingValues(const std::string& valueRange) {
    NormalCursor normal(*this);
    // Kept between calls like missing_, while chooseRange keeps no dialog of its own in this
    // class.
    if (!divider_) divider_ = std::make_unique<TdlgDivider>(parent());
    return divider_->ask(qs(valueRange));
}

void QtUi::showPlaneView(const PlaneMapPicture& picture) {
    // The window is fully built, labels and legend included, before showView gets it under its
    // kind.
    mainForm_.showView(ViewKind::PlaneView, new TfrmPlaneMap(mainForm_, picture));
}

std::optional<ViewKind> QtUi::activeView() {
    const QMdiSubWindow* active = mainForm_.mdiArea()->activeSubWindow();
    for (ViewKind kind : {ViewKind::PlaneView, ViewKind::ReliefView, ViewKind::SurfaceView, ViewKind::Histogram,
                          ViewKind::Scattergram}) {
        const ChildForm* form = mainForm_.view(kind);
        if (active && form && form->subWindow() == active) return kind;
    }
    return std::nullopt;
}

RgbImage QtUi::captureView(ViewKind kind) {
    ChildForm* form = mainForm_.view(kind);
    if (!form) return {};
    // The client area with everything on it, as it is painted, in the
    // program's own pixels: on a scaled display too the file has the
    // window's client size, the pictures pixel for pixel.
    QImage image(form->size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    form->render(&image);
    return fromQImage(image);
}

}  // namespace tessel2
