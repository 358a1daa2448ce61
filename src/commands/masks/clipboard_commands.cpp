#include "commands/masks/clipboard_commands.h"

#include "commands/dataview/data_view_commands.h"
#include "commands/profile/profile_document.h"
#include "core/dataset/clipboard_text.h"

namespace tessel2 {

void CopyItemClick(Session& session) {
    const AppState& s = session.s;
    if (const auto active = session.ui.activeView(); active == ViewKind::Histogram || active == ViewKind::Scattergram)
        return session.ui.setClipboardText(session.ui.statisticsTable(*active));
    if (session.ui.activeView() == ViewKind::Profile) {
        if (const ProfileDocument* shown = session.ui.profileShown())
            session.ui.setClipboardText(profileDocumentTable(*shown, TableFormat::Tabs));
        return;
    }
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
    storePastedValues(parse.values, at.left, at.top, s.XCount, s.YCount, s.Data);
    session.ui.showAllDataCells();
    s.Modified = true;
}

}  // namespace tessel2
