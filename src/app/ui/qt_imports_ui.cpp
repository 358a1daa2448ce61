// The imports' own dialogs, and the choosers of several files or a folder.
#include <QFileDialog>
#include <QFileInfo>

#include "app/dialogs/imports/dlg_gtopo30.h"
#include "app/dialogs/imports/dlg_raster_window.h"
#include "app/dialogs/imports/dlg_reduce.h"
#include "app/dialogs/imports/dlg_srtm.h"
#include "app/ui/qt_ui.h"

namespace tessel2 {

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

std::optional<RasterWindowEntries> QtUi::runRasterWindowDialog(const RasterWindowDialogTexts& texts) {
    NormalCursor normal(*this);
    if (!rasterWindowDialog_) rasterWindowDialog_ = std::make_unique<TDlgRasterWindow>(parent());
    return rasterWindowDialog_->run(texts);
}

std::optional<std::vector<std::string>> QtUi::runOpenFilesDialog(const FileDialogSettings& settings) {
    NormalCursor normal(*this);
    QFileDialog dialog(parent());
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // filters regardless of case, as runFileDialog
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(qtNameFilters(settings.filter));
    dialog.setDirectory(dialogFolder(settings));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    std::vector<std::string> chosen;
    for (const QString& file : dialog.selectedFiles()) chosen.push_back(file.toStdString());
    rememberDialogFolder(settings, dialog.selectedFiles().constFirst());
    return chosen;
}

std::optional<std::string> QtUi::runFolderDialog(const FileDialogSettings& settings) {
    NormalCursor normal(*this);
    QFileDialog dialog(parent());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(dialogFolder(settings));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    rememberDialogFolder(settings, chosen);
    return chosen.toStdString();
}

std::optional<int> QtUi::runReduceDialog(const ReduceDialogTexts& texts) {
    NormalCursor normal(*this);
    if (!reduceDialog_) reduceDialog_ = std::make_unique<TDlgReduce>(parent());
    return reduceDialog_->run(texts);
}

}  // namespace tessel2
