/*
 * Runs the import dialogs and the file and folder choosers for the import commands. Each import
 * dialog sits in its own holder and is built when first asked for, while the choosers are made
 * afresh on each call and carry over just the last folder, through the program settings.
 */
#pragma once

#include "app/ui/kept_dialog.h"
#include "app/ui/qt_ui_context.h"
#include "commands/ui/imports_ui.h"

namespace tessel2 {

// Declarations are enough for the holders below, as long as the destructor stays out of line.
class TDlgGtopo30;
class TDlgSrtm;
class TDlgRasterWindow;
class TDlgReduce;

// The imports' own dialogs, and the choosers of several files or a folder.
class QtImportsUi : public virtual ImportsUi {
public:
    explicit QtImportsUi(QtUiContext& ui);
    ~QtImportsUi() override;

    std::optional<GeoCenter> runGtopo30Dialog(const Gtopo30DialogTexts& texts) override;
    std::optional<SrtmCenter> runSrtmDialog(const SrtmDialogTexts& texts) override;
    std::optional<RasterWindowEntries> runRasterWindowDialog(const RasterWindowDialogTexts& texts) override;
    std::optional<std::vector<std::string>> runOpenFilesDialog(const FileDialogSettings& settings) override;
    std::optional<std::string> runFolderDialog(const FileDialogSettings& settings) override;
    std::optional<int> runReduceDialog(const ReduceDialogTexts& texts) override;

private:
    QtUiContext& ui_;
    KeptDialog<TDlgGtopo30> gtopo30Dialog_;
    KeptDialog<TDlgSrtm> srtmDialog_;
    KeptDialog<TDlgRasterWindow> rasterWindowDialog_;
    KeptDialog<TDlgReduce> reduceDialog_;
};

}  // namespace tessel2
