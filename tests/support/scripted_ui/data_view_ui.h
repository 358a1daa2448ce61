#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/dataview/data_view_commands.h"
#include "commands/ui/data_view_ui.h"
#include "support/scripted_ui/script.h"

namespace tessel2::testing {

// The Data View and its dialogs. Answers: std::optional<ArraySize> for the
// New Data dialog, EditAnswer for the Edit Value dialog. closeDataView runs
// the window's own close handlers on the session, when there is one.
class ScriptedDataViewUi : public virtual DataViewUi, public virtual Script {
public:
    int dataViewsShown = 0;
    std::vector<std::string> arraySizeLabels;  // one per New Data dialog
    std::vector<ArraySize> arraySizeInitials;
    struct EditDialogShown {
        int x, y;
        std::string text;
        bool centre;
    };
    std::vector<EditDialogShown> editDialogs;
    std::vector<std::pair<int, int>> dataCellsShown;
    int dataViewCloses = 0;
    // What the Data View reports and holds: the grid's selection, the header
    // fields' own copies and pastes.
    CellBlock selection;
    std::vector<int> fieldCopies, fieldPastes;
    int allCellsShown = 0;
    int headersShown = 0;

    // What the window does as the Data View shows (its events refresh the frame).
    std::function<void()> onShowDataView;

    void showDataView() override {
        ++dataViewsShown;
        if (onShowDataView) onShowDataView();
    }
    bool closeDataView() override {
        ++dataViewCloses;
        if (!session) return true;
        if (!DataViewFormCloseQuery(*session)) return false;
        DataViewFormClose(*session);
        return true;
    }
    std::optional<ArraySize> askArraySize(const std::string& label, ArraySize initial) override {
        arraySizeLabels.push_back(label);
        arraySizeInitials.push_back(initial);
        return next<std::optional<ArraySize>>("New Data dialog");
    }
    EditAnswer runEditDialog(int x, int y, const std::string& text, bool centre) override {
        editDialogs.push_back({x, y, text, centre});
        return next<EditAnswer>("Edit Value dialog");
    }
    void showDataCell(int x, int y) override { dataCellsShown.emplace_back(x, y); }
    void showAllDataCells() override { ++allCellsShown; }
    void showDataViewHeader() override { ++headersShown; }
    CellBlock dataGridSelection() override { return selection; }
    void copyDataViewField(int field) override { fieldCopies.push_back(field); }
    void pasteDataViewField(int field) override { fieldPastes.push_back(field); }
};

}  // namespace tessel2::testing
