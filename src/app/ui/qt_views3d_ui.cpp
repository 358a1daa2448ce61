// Shaded relief and perspective surface: their dialogs and views.
#include "app/ui/qt_views3d_ui.h"

#include <QApplication>

#include "app/dialogs/views3d/set_angle_dialog.h"
#include "app/dialogs/views3d/set_magni_dialog.h"
#include "app/dialogs/views3d/set_viewpoint_dialog.h"
#include "app/frame/main_form.h"
#include "app/frame/qt_strings.h"
#include "app/views/relief_view.h"
#include "app/views/surface_view.h"
#include "commands/views3d/views3d_scenes.h"
#include "core/render/relief.h"
#include "core/render/surface.h"

namespace tessel2 {

QtViews3dUi::QtViews3dUi(QtUiContext& ui) : ui_(ui) {}

std::optional<float> QtViews3dUi::askMagnification(const std::string& initial) {
    NormalCursor normal(ui_);
    return TfrmSetMagni::ask(ui_.parent(), qs(initial));
}

bool QtViews3dUi::runLightSourceWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                                const WindowMouseMove& mouseMove) {
    NormalCursor normal(ui_);
    // The window reports the mouse through the two callbacks, which are passed on as references
    // and must stay valid until run() returns.
    return TfrmSetLightSource::run(ui_.parent(), window, mouseUp, mouseMove);
}

bool QtViews3dUi::runViewpointWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                              const WindowMouseMove& mouseMove) {
    NormalCursor normal(ui_);
    return TfrmSetViewpoint2::run(ui_.parent(), window, mouseUp, mouseMove);
}

std::optional<EyeSettings> QtViews3dUi::askElevationAndAngle(const std::string& elevation, const std::string& focalLength) {
    // When asked from within runViewpointWindow, this is the second NormalCursor: the depth goes
    // from 1 to 2 and back to 1, so the cursor is left alone until the outer window ends.
    NormalCursor normal(ui_);
    // Owned by the Viewpoint Setting window, which is up meanwhile.
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : ui_.parent();
    // With no modal window up, the main window is the owner. Using the main window while another
    // modal window is up could put this dialog behind it.
    return TfrmSetAngle::ask(owner, qs(elevation), qs(focalLength));
}

void QtViews3dUi::showReliefView(const ReliefPicture& picture, std::unique_ptr<ReliefScene> scene) {
    // The scene moves into the view, which keeps what it needs beyond this call; the picture is
    // only lent by reference.
    ui_.mainForm().showView(ViewKind::ReliefView, new TfrmRelief(ui_.mainForm(), picture, std::move(scene)));
}

void QtViews3dUi::showSurfaceView(const SurfacePicture& picture, std::unique_ptr<SurfaceScene> scene) {
    // As for the relief, the scene changes hands here and the caller is left with an empty
    // pointer.
    ui_.mainForm().showView(ViewKind::SurfaceView, new TfrmSurface(ui_.mainForm(), picture, std::move(scene)));
}

}  // namespace tessel2
