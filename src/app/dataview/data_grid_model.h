#pragma once

#include <QAbstractTableModel>
#include <QColor>

#include "core/dataset/app_state.h"

namespace tessel2 {

// The Data View's grid as a table over Data: cell (row y - 1, column x - 1)
// shows FormatCell(Data[x][y]), on grey where a mask in force leaves the
// cell out; the headers show the row and column numbers padded the same way. Texts are made when the view asks for them, so the
// largest grid opens and scrolls as quickly as a small one.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The grid takes XCount by YCount from the state now; the counts do not
    // change while the Data View exists.
    explicit DataGridModel(const AppState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The cell of Data[x][y] (1-based).
    QModelIndex cell(int x, int y) const { return index(y - 1, x - 1); }
    // Data[x][y] changed.
    void cellChanged(int x, int y);
    // Any part of Data, or the mask, changed.
    void allChanged();

    // The background of a cell outside the mask.
    static inline const QColor MaskedCellBackground{0xd0, 0xd0, 0xd0};

private:
    const AppState& state_;
    int xCount_;
    int yCount_;
};

}  // namespace tessel2
