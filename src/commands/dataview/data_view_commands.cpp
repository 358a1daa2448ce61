/*
 * Turns what the user does in the Data View into changes of the session's AppState. Header text is
 * stored at each keystroke through editHeaderField and its edit is ended by finishHeaderFieldEdit,
 * while cell values are stored through changeDataset inside the double-click loop. The close query
 * settles a modified dataset by saving or discarding it before the close handler resets the state.
 */
#include "commands/dataview/data_view_commands.h"

#include <cmath>
#include <limits>

#include "commands/files/file_commands.h"
#include "commands/frame/frame_commands.h"
#include "core/dataset/format_value.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

float& sizeOf(AppState& s, DataViewField field) { return field == DataViewField::XSize ? s.XSizeKm : s.YSizeKm; }

bool isSize(DataViewField field) { return field == DataViewField::XSize || field == DataViewField::YSize; }

// The name of a field's edit in the history.
std::string stepName(DataViewField field) {
    switch (field) {
    case DataViewField::RegionName: return "地域名の変更";
    case DataViewField::VariableName: return "変数名の変更";
    case DataViewField::UnitName: return "単位の変更";
    case DataViewField::XSize:
    case DataViewField::YSize: break;
    }
    // Both size fields leave the switch by break and share this one name.
    return "大きさの変更";
}

}  // namespace

std::optional<float> parseValueEntry(const std::string& text, std::string* message) {
    const auto value = parseNumber(text);
    if (!value) {
        if (message) *message = "'" + text + "' は有効な数値ではありません。";
        return std::nullopt;
    }
    // The range is checked on the parsed value before it is narrowed, and fabs covers both signs:
    // 1e39 and -1e39 are numbers, but beyond float's limit of about 3.4e38.
    if (std::fabs(*value) > std::numeric_limits<float>::max()) {
        if (message) *message = "'" + text + "' は扱える数値の範囲を超えています。";
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

void DataViewFieldChange(Session& session, DataViewField field, const std::string& text) {
    AppState& s = session.s;
    std::optional<float> size;
    if (isSize(field)) {
        size = parseValueEntry(text);
        if (!size) return;  // reported when editing finishes
    }
    // A size has already been parsed here, so *size holds a value in the size cases, and
    // unfinished text has returned without touching the history or Modified.
    editHeaderField(session, static_cast<int>(field), stepName(field), [&] {
        switch (field) {
        case DataViewField::RegionName: s.RegionName = text; break;
        case DataViewField::VariableName: s.VariableName = text; break;
        case DataViewField::UnitName: s.UnitName = text; break;
        case DataViewField::XSize:
        case DataViewField::YSize: sizeOf(s, field) = *size; break;
        }
    });
    s.Modified = true;
}

void DataViewFieldEditingFinished(Session& session) { finishHeaderFieldEdit(session); }

std::optional<std::string> DataViewSizeEditingFinished(Session& session, DataViewField field,
                                                       const std::string& text) {
    if (!isSize(field)) return std::nullopt;
    std::string message;
    if (parseValueEntry(text, &message)) return std::nullopt;
    session.ui.showError(message);
    // The rejected text was never stored, so the state still holds the last valid size: after "12"
    // and then "12x", the field goes back to 12.
    return FormatValue(sizeOf(session.s, field));
}

void DataViewGridDblClick(Session& session, int x, int y) {
    AppState& s = session.s;
    // Cells count from 1, so XCount and YCount are themselves valid positions.
    if (x < 1 || y < 1 || x > s.XCount || y > s.YCount) return;
    bool centre = true;
    for (;;) {
        session.ui.showDataCell(x, y);
        const EditAnswer answer = session.ui.runEditDialog(x, y, FormatValue(s.Data[x][y]), centre);
        centre = false;
        if (answer.action == EditAction::Cancel) return;
        // A false result ends the walk before Modified is set.
        if (!changeDataset(session, "値の編集", {.cells = {{x, y, x, y}}}, [&] { s.Data[x][y] = answer.value; }))
            return;
        s.Modified = true;
        session.ui.showDataCell(x, y);
        if (answer.action == EditAction::Ok) return;
        // In a grid of 3 by 2 cells, Next goes from (3, 1) to (1, 2), and stops after storing (3,
        // 2).
        if (x < s.XCount) {
            ++x;
        } else if (y < s.YCount) {
            x = 1;
            ++y;
        } else {
            return;
        }
    }
}

void DataViewFormActivate(Session& session) {
    if (!session.s.ClosingDataset) DataViewActivated(session.Menu);
}

void DataViewFormDeactivate(Session& session) { DataViewDeactivated(session.Menu); }

bool DataViewFormCloseQuery(Session& session) {
    AppState& s = session.s;
    if (!s.Modified) return true;
    const Answer answer =
        session.ui.askYesNoCancel("Close", "\"" + s.FileTitle + "\" は変更されています。保存しますか？");
    switch (answer) {
    case Answer::Cancel: return false;
    case Answer::No: break;
    case Answer::Yes:
        // An untitled dataset has no file of its own yet, so it must go through Save As.
        if (s.FileTitle != UntitledFileTitle) {
            FileSaveItemClick(session);
        } else {
            FileSaveAsItemClick(session);
            if (s.Modified) return false;  // Save As cancelled: keep the window and the changes
        }
        break;
    }
    // Reached after No or a finished save; an exception thrown by a save skips it, which leaves
    // Modified as it was.
    s.Modified = false;
    return true;
}

void DataViewFormClose(Session& session) {
    AppState& s = session.s;
    if (!s.ClosingDataset) {
        closeViews(session);
        NoDatasetMenuStep(session.Menu, false);
        s.Modified = false;
        session.Caption = "Tessel2";
    }
    // Needed for both ways of closing; only the view and menu reset above depends on who closed
    // the window.
    s.DataViewOpen = false;
    datasetReplaced(session);
}

}  // namespace tessel2
