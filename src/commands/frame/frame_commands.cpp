/*
 * Creates, closes and replaces the dataset, and handles program exit and the help items. Closing
 * asks the save question first and only then tears down views, mask, menus, names and overlays;
 * ReplaceOpenDataset reuses that path before another file is loaded. The open flags in AppState
 * are the shared record of which windows exist, and DataViewOpen also tells whether a close went
 * through.
 */
#include "commands/frame/frame_commands.h"

#include <filesystem>

#include "commands/dataview/data_view_commands.h"
#include "commands/files/file_commands.h"

namespace tessel2 {

bool& viewOpenFlag(AppState& s, ViewKind kind) {
    switch (kind) {
    case ViewKind::PlaneView: return s.PlaneMapOpen;
    case ViewKind::ReliefView: return s.ReliefOpen;
    case ViewKind::SurfaceView: return s.SurfaceOpen;
    case ViewKind::Histogram: return s.HistogramOpen;
    case ViewKind::Scattergram: return s.ScattergramOpen;
    case ViewKind::PanoramaView: return s.PanoramaOpen;
    // Profile takes the return below the switch, so the function ends in a return whatever the
    // kind.
    case ViewKind::Profile: break;
    }
    return s.ProfileOpen;
}

void closeViews(Session& session) {
    for (ViewKind kind : AllViewKinds) {
        session.ui.closeView(kind);
        viewOpenFlag(session.s, kind) = false;
    }
}

void FileNewItemClick(Session& session) {
    AppState& s = session.s;
    s.DialogCancelled = false;
    s.Modified = false;
    s.ClosingDataset = false;
    const auto size = session.ui.askArraySize(NewDataLabel, {10, 10});
    if (!size) {
        s.DialogCancelled = true;
        return;
    }

    BusyCursor busy(session.ui);
    s.FileTitle = UntitledFileTitle;
    s.FilePath = (std::filesystem::current_path() / s.FileTitle).string();
    // The header comes before the fill, which takes its size from XCount and YCount.
    s.setHeader({"", "", "", 0, size->x, size->y, 10, 10});
    s.Georef.reset();
    s.Data.fill(s.XCount, s.YCount, 0);
    OpenDataView(session);
    s.MaskData.fill(0);
    s.MaskActive = false;
    EnableDatasetMenus(session.Menu, true, false);
    session.Caption = datasetCaption(s);
    // Set after OpenDataView: the history's fresh start, run once the command is over, reads
    // Modified to decide whether this state counts as saved.
    s.Modified = true;
    s.DataViewOpen = true;
}

void FileCloseItemClick(Session& session) {
    AppState& s = session.s;
    // The save question comes first: answered Cancel (or its Save As
    // cancelled), nothing is closed and the dataset stays as it is.
    if (s.DataViewOpen && !DataViewFormCloseQuery(session)) return;

    s.ClosingDataset = true;
    closeViews(session);
    if (s.DataViewOpen) {
        session.ui.closeDataView();
        s.DataViewOpen = false;
    }
    s.MaskData.fill(0);
    s.MaskActive = false;
    NoDatasetMenuStep(session.Menu, true);
    s.FilePath.clear();
    s.FileTitle.clear();
    s.Georef.reset();
    s.Modified = false;
    // This only marks the fresh start as due; Modified is already false when the history takes it
    // up, so the empty state counts as saved.
    datasetReplaced(session);
    session.Caption = "Tessel2";
    if (!session.Overlays.empty()) {
        session.Overlays.clear();
        session.ui.overlaysChanged();
    }
}

bool ReplaceOpenDataset(Session& session) {
    if (session.s.DataViewOpen) {
        FileCloseItemClick(session);
        // FileCloseItemClick returns nothing, so a flag still set is the sign that the user
        // cancelled.
        if (session.s.DataViewOpen) return false;
    }
    session.s.ClosingDataset = false;
    return true;
}

void FileExitItemClick(Session& session) { session.ui.closeMainWindow(); }

void HelpAboutItemClick(Session& session) { session.ui.showAboutBox(); }

void HelpGuideItemClick(Session& session) {
    const std::string& guide = session.GuideFile;
    std::error_code error;
    // With the error_code overload, a path that cannot be examined counts as missing instead of
    // throwing.
    if (guide.empty() || !std::filesystem::is_regular_file(guide, error)) {
        session.ui.showMessage("使い方のページ \"" + guide + "\" が見つかりません。使い方は Tessel2 のパッケージと共にインストールされます。");
        return;
    }
    if (!session.ui.showInBrowser(guide))
        session.ui.showMessage("使い方のページ \"" + guide + "\" をブラウザーで開けませんでした。");
}

// Without a Data View the window may close at once; otherwise the result of closeDataView decides.
bool MainFormCloseQuery(Session& session) { return !session.s.DataViewOpen || session.ui.closeDataView(); }

}  // namespace tessel2
