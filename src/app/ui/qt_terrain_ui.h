/*
 * Asks for viewshed and panorama settings and shows the results. A viewshed goes onto the Relief
 * View that is already open, while a panorama gets a view of its own.
 */
#pragma once

#include "app/ui/qt_ui_context.h"
#include "commands/ui/terrain_ui.h"

namespace tessel2 {

// The viewshed and the panorama: their dialogs and views.
class QtTerrainUi : public virtual TerrainUi {
public:
    explicit QtTerrainUi(QtUiContext& ui);

    std::optional<ViewshedSettings> askViewshed(const ViewshedSettings& initial) override;
    std::optional<PanoramaEntries> askPanorama(const PanoramaEntries& initial) override;
    // Takes ownership of the layer, also when there is no Relief View to show it.
    void showViewshed(std::unique_ptr<ViewshedLayer> layer) override;
    void showPanoramaView(const PanoramaPicture& picture, const std::string& status) override;

private:
    QtUiContext& ui_;
};

}  // namespace tessel2
