// The operations' and imports' dialogs.
#include "app/qt_ui.h"

#include <QMessageBox>

#include "app/dialogs/dlg_gtopo30.h"
#include "app/dialogs/dlg_srtm.h"
#include "app/dialogs/set_const_dialog.h"
#include "app/dialogs/set_thres_dialog.h"

namespace tessel2 {

// --- Operations ---

std::optional<double> QtUi::askConstant(const std::string& prompt, const std::string& initial) {
    // The guard lives to the end of the function, so it covers the whole time the dialog is up.
    NormalCursor normal(*this);
    // No dialog is kept for this question: prompt and starting text go in anew with each call.
    return TfrmSetConst::ask(parent(), qs(prompt), qs(initial));
}

std::optional<float> QtUi::askThreshold(const std::string& initial) {
    NormalCursor normal(*this);
    if (!thresDialog_) thresDialog_ = std::make_unique<TdlgSetThres>(parent());
    // The starting text goes to run and not to the constructor, because the constructor runs on
    // the first call alone.
    return thresDialog_->run(qs(initial));
}

// --- Imports ---

void QtUi::showErrorBox(const std::string& caption, const std::string& text) {
    NormalCursor normal(*this);
    QMessageBox box(QMessageBox::Critical, qs(caption), qs(text), QMessageBox::Ok, parent());
    // exec blocks until the box is closed, so the box can live on the stack. Its result is
    // dropped, since Ok is the one button.
    box.exec();
}

std::optional<GeoCenter> QtUi::runGtopo30Dialog(const Gtopo30DialogTexts& texts) {
    NormalCursor normal(*this);
    if (!gtopo30Dialog_) gtopo30Dialog_ = std::make_unique<TDlgGtopo30>(parent());
    return gtopo30Dialog_->run(texts);
}

std::optional<SrtmCenter> QtUi::runSrtmDialog(const SrtmDialogTexts& texts) {
    NormalCursor normal(*this);
    if (!srtmDialog_) srtmDialog_ = std::make_unique<TDlgSrtm>(parent());
    return srtmDialog_->run(texts);
}

}  // namespace tessel2
