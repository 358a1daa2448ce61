#pragma once

#include <optional>
#include <string>

#include "core/dataset/clipboard_text.h"

namespace tessel2 {

// Element counts entered in the New Data dialog.
struct ArraySize {
    int x = 0;
    int y = 0;
    bool operator==(const ArraySize&) const = default;
};

// How the Edit Value dialog was closed, and the value it holds for Next and OK.
enum class EditAction { Next, Ok, Cancel };
struct EditAnswer {
    EditAction action = EditAction::Cancel;
    float value = 0;
};

// The Data View and its dialogs.
class DataViewUi {
public:
    virtual ~DataViewUi() = default;

    // Builds the Data View from the state (header fields, count label, grid).
    virtual void showDataView() = 0;
    // Closes the Data View as its close box does, close query included;
    // false when it stays open.
    virtual bool closeDataView() = 0;

    // The New Data dialog (caption "New Data") with `label` above two count
    // fields that start at `initial`. It accepts only whole numbers
    // 1..MaxGridCount; nothing when cancelled.
    virtual std::optional<ArraySize> askArraySize(const std::string& label, ArraySize initial) = 0;
    // The Edit Value dialog for cell (x, y) showing `text`, placed in the
    // middle of the screen when `centre`, else where "Next" last left it.
    // Next and OK accept only a number that a float holds.
    virtual EditAnswer runEditDialog(int x, int y, const std::string& text, bool centre) = 0;

    // The Data View shows cell (x, y) of Data anew and makes it the current cell.
    virtual void showDataCell(int x, int y) = 0;
    // The Data View shows every cell of Data anew, and which lie outside the mask.
    virtual void showAllDataCells() = 0;
    // The Data View's header fields show the header anew (their change
    // handlers do not run).
    virtual void showDataViewHeader() = 0;
    // The grid's selected block; at least the current cell.
    virtual CellBlock dataGridSelection() = 0;
    // A header field (DataViewFocus 0..4) copies its selected text to the
    // clipboard / replaces its selection with the clipboard text, as its own
    // Copy and Paste do.
    virtual void copyDataViewField(int field) = 0;
    virtual void pasteDataViewField(int field) = 0;
};

}  // namespace tessel2
