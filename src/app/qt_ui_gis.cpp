// The dialogs of the GIS raster commands.
#include "app/dialogs/dlg_raster_window.h"
#include "app/qt_ui.h"

namespace tessel2 {

// --- GIS rasters ---

std::optional<RasterWindowEntries> QtUi::runRasterWindowDialog(const RasterWindowDialogTexts& texts) {
    NormalCursor normal(*this);
    if (!rasterWindowDialog_) rasterWindowDialog_ = std::make_unique<TDlgRasterWindow>(parent());
    return rasterWindowDialog_->run(texts);
}

}  // namespace tessel2
