#pragma once

#include <optional>
#include <string>

#include "commands/frame/session.h"

namespace tessel2 {

// The Data View's handlers: what happens to the state and the menu when the
// user works in the Data View. The window calls them through runCommand.

// The Data View's text fields, numbered as DataViewFocus counts them.
enum class DataViewField { RegionName = 0, VariableName = 1, UnitName = 2, XSize = 3, YSize = 4 };
// DataViewFocus of the grid.
inline constexpr int DataGridFocus = 5;

// A value typed by the user: the whole text one number that a float holds.
// Otherwise nothing, and `message` (when given) tells why.
std::optional<float> parseValueEntry(const std::string& text, std::string* message = nullptr);

// A field's text changed (at every keystroke). A name is stored as it
// stands; a size is stored when the text is a number, while an unfinished
// text ("", "-", "1e") leaves the last valid size. Modified is set when the
// header changed. The keystrokes in one field make one step of the history,
// recorded when the field's editing finishes (or another step comes first).
void DataViewFieldChange(Session& session, DataViewField field, const std::string& text);
// Editing of a field finished (focus left, or Enter): its edit becomes a step.
void DataViewFieldEditingFinished(Session& session);
// Editing of a size field finished (focus left, or Enter). A text that is no
// number is reported, and the text the field must show instead (the last
// valid size) is returned; nothing when the text stands.
std::optional<std::string> DataViewSizeEditingFinished(Session& session, DataViewField field,
                                                       const std::string& text);

// The edit loop of a double click on cell (x, y): the Edit Value dialog for
// the cell; "Next" stores and walks on row by row up to the last cell, "OK"
// stores and ends, "Cancel" ends. A click on the row or column numbers, or
// outside the cells (x or y below 1), opens nothing.
void DataViewGridDblClick(Session& session, int x, int y);

// The Data View became the active child window / stopped being it.
void DataViewFormActivate(Session& session);
void DataViewFormDeactivate(Session& session);
// The close query: asks whether to save a modified dataset. True when the
// window may close; Cancel, a cancelled Save As or a failed save keep it
// open with the changes.
bool DataViewFormCloseQuery(Session& session);
// The window closes. Closed by the user (not by File Close), the views close
// and the menu returns to the no-dataset state.
void DataViewFormClose(Session& session);

}  // namespace tessel2
