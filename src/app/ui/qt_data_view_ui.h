/*
 * Implements the data view commands by forwarding each to the main form's current view or to a
 * dialog. The view is looked up anew on every call, while the edit dialog is kept between calls.
 */
#pragma once

#include "app/ui/kept_dialog.h"
#include "app/ui/qt_ui_context.h"
#include "commands/ui/data_view_ui.h"

namespace tessel2 {

class TfrmEditDialog;

// The Data View and its dialogs.
class QtDataViewUi : public virtual DataViewUi {
public:
    explicit QtDataViewUi(QtUiContext& ui);
    ~QtDataViewUi() override;

    void showDataView() override;
    std::optional<ArraySize> askArraySize(const std::string& label, ArraySize initial) override;
    EditAnswer runEditDialog(int x, int y, const std::string& text, bool centre) override;
    void showDataCell(int x, int y) override;
    bool closeDataView() override;
    CellBlock dataGridSelection() override;
    void showAllDataCells() override;
    void showDataViewHeader() override;
    void copyDataViewField(int field) override;
    void pasteDataViewField(int field) override;

private:
    // Held by reference, so the context must outlive this object.
    QtUiContext& ui_;
    KeptDialog<TfrmEditDialog> editDialog_;
};

}  // namespace tessel2
