/*
 * Carries an import from choosing a file to showing its dataset. BeginImport leaves the path in
 * session.ImportSource, and FinishImport later takes it from there for the recent files, so they
 * run in that order. The reader runs between them and hands over an ImportResult.
 */
#include "commands/imports/import_steps.h"

#include "commands/files/file_commands.h"
#include "commands/files/recent_files.h"
#include "commands/frame/frame_commands.h"

namespace tessel2 {

namespace {

constexpr const char* RangeCaption = "Tessel2";

}  // namespace

std::optional<std::string> BeginImport(Session& session, std::string_view filter,
                                       const std::optional<std::string>& file) {
    session.s.ClosingDataset = false;
    session.OpenDialog.filter = filter;
    auto path = file ? file : session.ui.runOpenDialog(session.OpenDialog);
    // A cancelled dialog empties the source, so the path of an earlier import does not linger.
    session.ImportSource = path.value_or("");
    return path;
}

void FinishImport(Session& session, const ImportResult& result, bool saveAllowed) {
    AppState& s = session.s;
    if (!ReplaceOpenDataset(session)) return;
    commitImport(s, result);
    OpenDataView(session);
    EnableDatasetMenus(session.Menu, saveAllowed, s.MaskActive);
    session.OpenDialog.filter = DataFileFilter;
    // Built from s, so it has to follow commitImport.
    session.Caption = datasetCaption(s);
    s.Modified = false;
    s.DataViewOpen = true;
    if (!session.ImportSource.empty()) rememberRecentFile(session.RecentFiles, session.ImportSource);
    for (const ImportNotice& notice : result.notices) session.ui.showMessage(notice.japanese);
}

void FinishWindowImport(Session& session, const ImportFormat& format, const std::function<ImportResult()>& read) {
    ImportResult result;
    try {
        // Only the read is guarded: other exceptions, and those of FinishImport, go on to the
        // caller.
        result = read();
    } catch (const OutsideDataError& e) {
        session.ui.showErrorBox(RangeCaption, e.japanese());
        return;
    }
    FinishImport(session, result, format.saveAllowed);
}

void importWholeFile(Session& session, const ImportFormat& format, const std::optional<std::string>& file) {
    const auto path = BeginImport(session, format.filter, file);
    if (!path) return;
    // Lives to the end of the function, so it spans both the read and FinishImport.
    BusyCursor busy(session.ui);
    FinishImport(session, format.read({{*path}}), format.saveAllowed);
}

}  // namespace tessel2
