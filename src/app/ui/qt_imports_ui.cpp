// The imports' own dialogs, and the choosers of several files or a folder.
#include "app/ui/qt_imports_ui.h"

#include <QFileDialog>
#include <QFileInfo>

#include "app/dialogs/imports/dlg_gtopo30.h"
#include "app/dialogs/imports/dlg_raster_window.h"
#include "app/dialogs/imports/dlg_reduce.h"
#include "app/dialogs/imports/dlg_srtm.h"
#include "app/frame/main_form.h"
#include "app/ui/qt_files_ui.h"

namespace tessel2 {

QtImportsUi::QtImportsUi(QtUiContext& ui) : ui_(ui) {}

// The four kept dialogs are deleted from here, where their headers are included. Defaulted in the
// header, this would not compile, as the types are merely declared there.
QtImportsUi::~QtImportsUi() = default;

std::optional<GeoCenter> QtImportsUi::runGtopo30Dialog(const Gtopo30DialogTexts& texts) {
    NormalCursor normal(ui_);
    // get builds the dialog on the first call and run shows it with the texts of this call, so the
    // texts may differ from one import to the next.
    return gtopo30Dialog_.get(ui_.parent()).run(texts);
}

std::optional<SrtmCenter> QtImportsUi::runSrtmDialog(const SrtmDialogTexts& texts) {
    NormalCursor normal(ui_);
    return srtmDialog_.get(ui_.parent()).run(texts);
}

std::optional<RasterWindowEntries> QtImportsUi::runRasterWindowDialog(const RasterWindowDialogTexts& texts) {
    NormalCursor normal(ui_);
    return rasterWindowDialog_.get(ui_.parent()).run(texts);
}

std::optional<std::vector<std::string>> QtImportsUi::runOpenFilesDialog(const FileDialogSettings& settings) {
    NormalCursor normal(ui_);
    QFileDialog dialog(ui_.parent());
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // filters regardless of case, as runFileDialog
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // This mode lets several files be picked at once, where runFileDialog takes a single existing
    // one.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(qtNameFilters(settings.filter));
    // With initialDir "." the dialog opens in the folder remembered for this filter, or in the
    // current directory if there is none. With "maps" it opens in "maps".
    dialog.setDirectory(dialogFolder(ui_.mainForm().settings(), settings));
    // Cancelling returns before the folder is remembered, so an abandoned dialog does not change
    // where the next one opens.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    std::vector<std::string> chosen;
    for (const QString& file : dialog.selectedFiles()) chosen.push_back(file.toStdString());
    // One folder is kept per filter, and the first file chosen supplies it.
    rememberDialogFolder(ui_.mainForm().settings(), settings, dialog.selectedFiles().constFirst());
    return chosen;
}

// No name filters are set here. The filter in settings serves as the key under which the folder is
// remembered.
std::optional<std::string> QtImportsUi::runFolderDialog(const FileDialogSettings& settings) {
    NormalCursor normal(ui_);
    QFileDialog dialog(ui_.parent());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(dialogFolder(ui_.mainForm().settings(), settings));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    // What is remembered is the folder that holds the chosen one: after "/data/tiles" is picked,
    // the next dialog of this kind opens in "/data", with "tiles" in its list.
    rememberDialogFolder(ui_.mainForm().settings(), settings, chosen);
    return chosen.toStdString();
}

std::optional<int> QtImportsUi::runReduceDialog(const ReduceDialogTexts& texts) {
    NormalCursor normal(ui_);
    return reduceDialog_.get(ui_.parent()).run(texts);
}

}  // namespace tessel2
