#pragma once

#include "app/frame/child_form.h"
#include "commands/dataview/data_view_commands.h"
#include "core/dataset/clipboard_text.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace tessel2 {

class DataGridModel;

// The Data View: the dataset's header as text fields and its values in a grid
// with a fixed row and column of numbers. Built from the state when the
// dataset opens (OpenDataView); its handlers run the Data View commands.
class TfrmData : public ChildForm {
    Q_OBJECT
public:
    explicit TfrmData(TMainForm& mainForm);

    // Cell (x, y) shows Data[x][y] anew and becomes the current cell.
    void showCell(int x, int y);
    // Every cell shows Data anew.
    void showAllCells();
    // The header fields and the count show the header anew, without running
    // the fields' change handlers.
    void showHeader();
    // The selected block of the grid; the current cell when nothing is
    // selected, cell (1, 1) before there is one.
    CellBlock selection() const;
    // The header field that DataViewFocus numbers 0..4.
    QLineEdit* headerField(int focus) const;

    QLineEdit* edtRegionName;
    QLineEdit* edtVariableName;
    QLineEdit* edtUnitName;
    QLabel* lblArraySize;
    QLineEdit* edtXSize;
    QLineEdit* edtYSize;
    QTableView* sgDataGrid;
    DataGridModel* model() const { return model_; }

    void FormActivate() override;
    void FormDeactivate() override;
    bool FormCloseQuery() override;
    void FormClose() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fieldChange(DataViewField field, QLineEdit* edit, const QString& text);
    void sizeEditingFinished(DataViewField field, QLineEdit* edit);
    void sgDataGridDblClick(const QModelIndex& index);
    void editFromCurrentCell();

    DataGridModel* model_;
    bool filling_ = false;    // the fields are being set, not edited
    bool reporting_ = false;  // a bad size is being reported
};

}  // namespace tessel2
