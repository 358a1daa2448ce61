/*
 * Replays the import dialogs: every run method stores the texts or settings it was given, then
 * hands back the next queued answer, where an empty optional stands for a cancelled dialog. The
 * queue is shared with the other scripted parts, so answers must be queued in the order in which
 * an import opens its dialogs, across all of them.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/ui/imports_ui.h"
#include "support/scripted_ui/script.h"

namespace tessel2::testing {

// The imports' own dialogs. Answers: std::optional<GeoCenter> and
// std::optional<SrtmCenter> for the centre dialogs,
// std::optional<RasterWindowEntries> for the raster window dialog,
// std::optional<std::vector<std::string>> for the files dialog,
// std::optional<std::string> for the folder chooser, std::optional<int> for
// the reduction dialog.
class ScriptedImportsUi : public virtual ImportsUi, public virtual Script {
public:
    // Answers the dialog for several files with one list; a dialog for a single file takes a plain
    // optional string, which is another kind of answer.
    void chooseFiles(const std::vector<std::string>& paths) { answer(std::optional<std::vector<std::string>>(paths)); }

    std::vector<Gtopo30DialogTexts> gtopo30Dialogs;
    std::vector<SrtmDialogTexts> srtmDialogs;
    std::vector<RasterWindowDialogTexts> rasterWindowDialogs;
    std::vector<FileDialogSettings> openFilesDialogs, folderDialogs;
    std::vector<ReduceDialogTexts> reduceDialogs;

    std::optional<GeoCenter> runGtopo30Dialog(const Gtopo30DialogTexts& texts) override {
        gtopo30Dialogs.push_back(texts);
        return next<std::optional<GeoCenter>>("GTOPO30 dialog");
    }
    std::optional<SrtmCenter> runSrtmDialog(const SrtmDialogTexts& texts) override {
        srtmDialogs.push_back(texts);
        return next<std::optional<SrtmCenter>>("SRTM dialog");
    }
    std::optional<RasterWindowEntries> runRasterWindowDialog(const RasterWindowDialogTexts& texts) override {
        rasterWindowDialogs.push_back(texts);
        return next<std::optional<RasterWindowEntries>>("raster window dialog");
    }
    std::optional<std::vector<std::string>> runOpenFilesDialog(const FileDialogSettings& settings) override {
        openFilesDialogs.push_back(settings);
        return next<std::optional<std::vector<std::string>>>("files dialog");
    }
    // Takes the same answer type as the open and save dialogs, so chooseFile and cancelFileDialog
    // of ScriptedFilesUi serve here too. The type cannot tell a folder from a file: only the queue
    // order decides which dialog gets which path.
    std::optional<std::string> runFolderDialog(const FileDialogSettings& settings) override {
        folderDialogs.push_back(settings);
        return next<std::optional<std::string>>("folder chooser");
    }
    std::optional<int> runReduceDialog(const ReduceDialogTexts& texts) override {
        reduceDialogs.push_back(texts);
        return next<std::optional<int>>("reduction dialog");
    }
};

}  // namespace tessel2::testing
