// The viewshed and the panorama: their dialogs and views.
#include "app/ui/qt_terrain_ui.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/dialogs/terrain/panorama_dialog.h"
#include "app/dialogs/terrain/viewshed_dialog.h"
#include "app/frame/main_form.h"
#include "app/views/panorama_view.h"
#include "app/views/relief_view.h"

namespace tessel2 {

QtTerrainUi::QtTerrainUi(QtUiContext& ui) : ui_(ui) {}

std::optional<ViewshedSettings> QtTerrainUi::askViewshed(const ViewshedSettings& initial) {
    NormalCursor normal(ui_);
    return TdlgViewshed::ask(ui_.parent(), initial);
}

std::optional<PanoramaEntries> QtTerrainUi::askPanorama(const PanoramaEntries& initial) {
    NormalCursor normal(ui_);
    return TdlgPanorama::ask(ui_.parent(), initial);
}

void QtTerrainUi::showViewshed(std::unique_ptr<ViewshedLayer> layer) {
    // The viewshed is drawn on an existing Relief View; this method never opens one. Without it
    // the method returns, and the layer is destroyed with the parameter that owns it.
    auto* relief = qobject_cast<TfrmRelief*>(ui_.mainForm().view(ViewKind::ReliefView));
    if (!relief) return;
    // Ownership passes to the view here, so the layer must not be used below this line.
    relief->showViewshed(std::move(layer));
    // The Relief View becomes the active window once it has its layer, so the user sees the result
    // even if another view was in front.
    ui_.mainForm().mdiArea()->setActiveSubWindow(relief->subWindow());
}

void QtTerrainUi::showPanoramaView(const PanoramaPicture& picture, const std::string& status) {
    ui_.mainForm().showView(ViewKind::PanoramaView, new TfrmPanorama(ui_.mainForm(), picture, status));
}

}  // namespace tessel2
