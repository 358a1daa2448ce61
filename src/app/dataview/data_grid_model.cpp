/*
 * Serves the dataset's cells to a table view on request and keeps no copy of them: text and mask
 * shading are worked out from the live state at each call. A change in the state therefore has to
 * be announced through cellChanged or allChanged for the view to repaint.
 */
#include "app/dataview/data_grid_model.h"

#include "core/dataset/format_value.h"

namespace tessel2 {

DataGridModel::DataGridModel(const AppState& state, QObject* parent)
    : QAbstractTableModel(parent), state_(state), xCount_(state.XCount), yCount_(state.YCount) {}

// Cells have no children, so a valid parent gets 0, as Qt expects of a flat table.
int DataGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : yCount_; }

int DataGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : xCount_; }

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int x = index.column() + 1, y = index.row() + 1;
    if (role == Qt::DisplayRole) return QString::fromLatin1(FormatCell(state_.Data[x][y]));
    // A cell outside the mask in force keeps its value, shown and editable, on grey.
    if (role == Qt::BackgroundRole && !state_.takesPart(x, y)) return MaskedCellBackground;
    return {};
}

QVariant DataGridModel::headerData(int section, Qt::Orientation, int role) const {
    if (role == Qt::DisplayRole) return QString::fromLatin1(FormatCell(section + 1));
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

void DataGridModel::cellChanged(int x, int y) {
    const QModelIndex changed = cell(x, y);
    // Announces the text alone; a changed mask needs allChanged, which covers the background too.
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void DataGridModel::allChanged() {
    // An empty grid has no corner cells to name in the signal.
    if (xCount_ > 0 && yCount_ > 0)
        emit dataChanged(index(0, 0), index(yCount_ - 1, xCount_ - 1), {Qt::DisplayRole, Qt::BackgroundRole});
}

}  // namespace tessel2
