// The imports' own dialogs.
#include "app/dialogs/dlg_gtopo30.h"
#include "app/dialogs/dlg_raster_window.h"
#include "app/dialogs/dlg_srtm.h"
#include "app/qt_ui.h"

namespace tessel2 {

std::optional<GeoCenter> QtUi::runGtopo30Dialog(const Gtopo30DialogTexts& texts) {
    // The guard is a local declared first, so it stays in force until run has returned and is
    // undone on the way out, even through an exception.
    NormalCursor normal(*this);
    // The member is tested before it is filled, so the second and later calls reach the same
    // dialog object.
    if (!gtopo30Dialog_) gtopo30Dialog_ = std::make_unique<TDlgGtopo30>(parent());
    return gtopo30Dialog_->run(texts);
}

std::optional<SrtmCenter> QtUi::runSrtmDialog(const SrtmDialogTexts& texts) {
    NormalCursor normal(*this);
    if (!srtmDialog_) srtmDialog_ = std::make_unique<TDlgSrtm>(parent());
    return srtmDialog_->run(texts);
}
std::optional<RasterWindowEntries> QtUi::runRasterWindowDialog(const RasterWindowDialogTexts& texts) {
    NormalCursor normal(*this);
    if (!rasterWindowDialog_) rasterWindowDialog_ = std::make_unique<TDlgRasterWindow>(parent());
    return rasterWindowDialog_->run(texts);
}

}  // namespace tessel2
