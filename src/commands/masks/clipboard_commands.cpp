#include "commands/masks/clipboard_commands.h"

#include <algorithm>

#include "commands/dataview/data_view_commands.h"
#include "core/dataset/clipboard_text.h"

namespace tessel2 {

namespace {

// The cells a paste at `at` can reach: its rows from the selection's top
// left cell on, as wide as the longest, within the dataset (empty when none).
CellBlock pastedBlock(const PastedValues& values, const CellBlock& at, const AppState& s) {
    std::size_t width = 0;
    for (std::size_t r = 0; r < values.rowCount(); ++r) width = std::max(width, values.row(r).size());
    // The last cell reached from `first` by `count` cells, at most `last`.
    const auto reach = [](int first, std::size_t count, int last) {
        return static_cast<int>(std::min<long long>(last, first + static_cast<long long>(count) - 1));
    };
    return {at.left, at.top, reach(at.left, width, s.XCount), reach(at.top, values.rowCount(), s.YCount)};
}

}  // namespace

void CopyItemClick(Session& session) {
    const AppState& s = session.s;
    if (const auto active = session.ui.activeView(); active == ViewKind::Histogram || active == ViewKind::Scattergram)
        return session.ui.setClipboardText(session.ui.statisticsTable(*active));
    if (s.DataViewFocus != DataGridFocus) return session.ui.copyDataViewField(s.DataViewFocus);
    BusyCursor busy(session.ui);
    session.ui.setClipboardText(copyBlockText(s.Data, session.ui.dataGridSelection()));
}

void PasteItemClick(Session& session) {
    AppState& s = session.s;
    if (s.DataViewFocus != DataGridFocus) {
        session.ui.pasteDataViewField(s.DataViewFocus);
        s.Modified = true;
        return;
    }
    BusyCursor busy(session.ui);
    const PasteParse parse = parsePastedText(session.ui.clipboardText());
    if (parse.error) return session.ui.showError(pasteErrorMessage(*parse.error));
    const CellBlock at = session.ui.dataGridSelection();
    if (!changeDataset(session, "貼り付け", {.cells = {pastedBlock(parse.values, at, s)}},
                       [&] { storePastedValues(parse.values, at.left, at.top, s.XCount, s.YCount, s.Data); }))
        return;
    session.ui.showAllDataCells();
    s.Modified = true;
}

}  // namespace tessel2
