#include "commands/files/file_commands.h"

#include "commands/files/recent_files.h"
#include "commands/frame/frame_commands.h"
#include "core/dataset/dataset_files.h"
#include "core/dataset/format_value.h"
#include "core/geo/sidecars.h"
#include "core/mask/mask_file.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

constexpr const char* CountMismatch = "要素数が一致しません。";

// The open dialog set for a data file.
void setDataFileDialog(Session& session) {
    session.OpenDialog.filter = DataFileFilter;
    session.OpenDialog.fileName.clear();
}

// Shows the open dialog for a data file; nothing when the user cancels.
std::optional<std::string> chooseDataFileToOpen(Session& session) {
    setDataFileDialog(session);
    return session.ui.runOpenDialog(session.OpenDialog);
}

std::optional<std::string> chooseDataFileToSave(Session& session, const std::string& proposed) {
    session.SaveDialog.filter = DataFileFilter;
    session.SaveDialog.defaultExt = "ts2";
    session.SaveDialog.fileName = proposed;
    return session.ui.runSaveDialog(session.SaveDialog);
}

// Asks for a data file and opens it, reading its header; nothing when the
// user cancels.
std::optional<DataFileReader> openDataFile(Session& session) {
    const auto path = chooseDataFileToOpen(session);
    if (!path) return std::nullopt;
    BusyCursor busy(session.ui);
    return std::optional<DataFileReader>(std::in_place, *path);
}

// The same with DialogCancelled set when the user cancels.
std::optional<DataFileReader> openSecondFile(Session& session) {
    auto file = openDataFile(session);
    if (!file) session.s.DialogCancelled = true;
    return file;
}

std::nullopt_t refuseMismatch(Session& session) {
    session.ui.showMessage(CountMismatch);
    session.s.DialogCancelled = true;
    return std::nullopt;
}

}  // namespace

void OpenDataView(Session& session) {
    AppState& s = session.s;
    s.DataViewFocus = 0;
    s.XSizeKm = ShownValue(s.XSizeKm);
    s.YSizeKm = ShownValue(s.YSizeKm);
    s.Modified = true;
    datasetReplaced(session);
    session.ui.showDataView();
}

void FileOpenItemClick(Session& session) {
    session.s.ClosingDataset = false;
    const auto path = chooseDataFileToOpen(session);
    if (!path) return;
    OpenDatasetFile(session, *path);
}

void OpenNamedDataFile(Session& session, const std::string& path) {
    session.s.ClosingDataset = false;
    setDataFileDialog(session);
    OpenDatasetFile(session, path);
}

void OpenDatasetFile(Session& session, const std::string& path) {
    AppState& s = session.s;
    BusyCursor busy(session.ui);
    // Read into scratch first: a file that fails leaves the state as it was.
    DataFileReader file(path);
    readDatasetValues(s, file);
    if (!ReplaceOpenDataset(session)) return;
    adoptReadDataset(s, file);
    s.FilePath = path;
    // Sidecars that are missing or do not parse leave the dataset without a
    // georeference; they never stop the file from opening.
    s.Georef = readSidecars(path).georef;
    // The mask saved with the file is in force again, as after Open Mask; a
    // mask sidecar that cannot serve leaves the dataset without one, and says why.
    const Notice maskNote = applyMaskSidecar(s, path);
    OpenDataView(session);
    EnableDatasetMenus(session.Menu, true, s.MaskActive);
    s.FileTitle = fileTitleOf(s.FilePath);
    session.Caption = datasetCaption(s);
    s.Modified = false;
    s.DataViewOpen = true;
    rememberRecentFile(session.RecentFiles, path);
    if (!maskNote.empty()) session.ui.showMessage(maskNote.japanese);
}

void FileSaveItemClick(Session& session) {
    BusyCursor busy(session.ui);
    saveDataset(session.s.FilePath, session.s);
    datasetSaved(session);
    rememberRecentFile(session.RecentFiles, session.s.FilePath);
}

void FileSaveAsItemClick(Session& session) {
    AppState& s = session.s;
    const auto path = chooseDataFileToSave(session, s.FilePath);
    if (!path) return;
    {
        BusyCursor busy(session.ui);
        saveDataset(*path, s);
    }
    // Only a saved file becomes the dataset's file.
    s.FilePath = *path;
    s.FileTitle = fileTitleOf(s.FilePath);
    session.Caption = datasetCaption(s);
    datasetSaved(session);
    rememberRecentFile(session.RecentFiles, *path);
}

namespace {

// Asks for the result's file and writes it with `save`, then tells where it went.
bool saveOperationResult(Session& session, const std::string& operation,
                         void (*save)(const std::string&, const AppState&)) {
    const auto chosen = chooseDataFileToSave(session, "");
    if (!chosen) return false;
    const std::string path = withTs2Extension(*chosen);
    {
        BusyCursor busy(session.ui);
        save(path, session.s);
    }
    rememberRecentFile(session.RecentFiles, path);
    session.ui.showStatus(operation + "を " + fileTitleOf(path) + " に保存しました");
    return true;
}

}  // namespace

bool SaveResultFile(Session& session, const std::string& operation) {
    return saveOperationResult(session, operation, saveResult);
}

bool SaveResizedResultFile(Session& session, const std::string& operation) {
    return saveOperationResult(session, operation, saveResizedResult);
}

std::optional<Header> LoadSecondFile(Session& session) {
    auto file = openDataFile(session);
    if (!file) return std::nullopt;
    AppState& s = session.s;
    if (file->header().XCount != s.XCount || file->header().YCount != s.YCount) {
        session.ui.showMessage(CountMismatch);
        return std::nullopt;
    }
    BusyCursor busy(session.ui);
    loadSecondGrid(s, *file);
    return file->header();
}

std::optional<Header> LoadDrapeFile(Session& session) {
    auto file = openSecondFile(session);
    if (!file) return std::nullopt;
    AppState& s = session.s;
    const int k = drapeFactor(file->header().XCount, file->header().YCount, s.XCount, s.YCount);
    if (k == 0) return refuseMismatch(session);
    BusyCursor busy(session.ui);
    loadEnlargedSecondGrid(s, *file, k);
    return file->header();
}

std::optional<Header> LoadInsertFile(Session& session) {
    auto file = openSecondFile(session);
    if (!file) return std::nullopt;
    BusyCursor busy(session.ui);
    loadSecondGrid(session.s, *file);
    return file->header();
}

}  // namespace tessel2
