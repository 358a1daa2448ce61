// Shaded relief and perspective surface: their dialogs and views.
#include <QApplication>

#include "app/dialogs/views3d/set_angle_dialog.h"
#include "app/dialogs/views3d/set_magni_dialog.h"
#include "app/dialogs/views3d/set_viewpoint_dialog.h"
#include "app/frame/main_form.h"
#include "app/ui/qt_ui.h"
#include "app/views/relief_view.h"
#include "app/views/surface_view.h"
#include "commands/views3d/views3d_scenes.h"
#include "core/render/relief.h"
#include "core/render/surface.h"

namespace tessel2 {

// --- Shaded relief and perspective surface ---

std::optional<float> QtUi::askMagnification(const std::string& initial) {
    NormalCursor normal(*this);
    return TfrmSetMagni::ask(parent(), qs(initial));
}

bool QtUi::runLightSourceWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                                const WindowMouseMove& mouseMove) {
    NormalCursor normal(*this);
    return TfrmSetLightSource::run(parent(), window, mouseUp, mouseMove);
}

bool QtUi::runViewpointWindow(const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                              const WindowMouseMove& mouseMove) {
    NormalCursor normal(*this);
    return TfrmSetViewpoint2::run(parent(), window, mouseUp, mouseMove);
}

std::optional<EyeSettings> QtUi::askElevationAndAngle(const std::string& elevation, const std::string& focalLength) {
    NormalCursor normal(*this);
    // Owned by the Viewpoint Setting window, which is up meanwhile.
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent();
    return TfrmSetAngle::ask(owner, qs(elevation), qs(focalLength));
}

void QtUi::showReliefView(const ReliefPicture& picture, std::unique_ptr<ReliefScene> scene) {
    mainForm_.showView(ViewKind::ReliefView, new TfrmRelief(mainForm_, picture, std::move(scene)));
}

void QtUi::showSurfaceView(const SurfacePicture& picture, std::unique_ptr<SurfaceScene> scene) {
    mainForm_.showView(ViewKind::SurfaceView, new TfrmSurface(mainForm_, picture, std::move(scene)));
}

}  // namespace tessel2
