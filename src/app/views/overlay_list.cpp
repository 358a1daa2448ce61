/*
 * Shows the session's vector layers as a checkable list and turns clicks into commands on the main
 * form. The list holds no layer data of its own: refresh() rebuilds it from the session, and a row
 * number is the layer's index there. So rows must stay in session order, and the list must be
 * refreshed whenever the layers change. The refreshing_ flag separates changes made by refresh()
 * from those made by the user.
 */
#include "app/views/overlay_list.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "app/frame/fonts.h"
#include "app/frame/main_form.h"
#include "app/frame/qt_strings.h"
#include "commands/overlays/overlay_commands.h"

namespace tessel2 {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(left, top, 89, 25);
    return b;
}

}  // namespace

TfrmOverlays::TfrmOverlays(TMainForm& mainForm) : QDialog(&mainForm), mainForm_(mainForm) {
    setObjectName("frmOverlays");
    setWindowTitle("重ね合わせの一覧");
    // Replaces all window flags, which makes the dialog a tool window.
    setWindowFlags(Qt::Tool);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(420, 208);

    lstLayers = new QListWidget(this);
    lstLayers->setObjectName("lstLayers");
    lstLayers->setGeometry(8, 8, 300, 192);
    btnAdd = button(this, "btnAdd", "追加(&A)…", 320, 8);
    btnStyle = button(this, "btnStyle", "スタイル(&S)…", 320, 40);
    btnRemove = button(this, "btnRemove", "削除(&D)", 320, 72);
    btnClose = button(this, "btnClose", "閉じる", 320, 175);

    connect(lstLayers, &QListWidget::itemChanged, this, &TfrmOverlays::lstLayersItemChanged);
    connect(lstLayers, &QListWidget::currentRowChanged, this, [this] { enableButtons(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { mainForm_.run(DrawOverlayItemClick); });
    connect(btnStyle, &QPushButton::clicked, this, &TfrmOverlays::btnStyleClick);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmOverlays::btnRemoveClick);
    // Only hides the window, so it can be shown again with its state.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::hide);
    // Fills the list and sets the buttons, so it comes after all controls exist.
    refresh();
}

void TfrmOverlays::refresh() {
    // Setting a check state below emits itemChanged; without this flag each rebuilt row would run
    // a command as if the user had clicked it.
    refreshing_ = true;
    // Read before clear(), which resets the current row to -1.
    const int row = lstLayers->currentRow();
    lstLayers->clear();
    for (const VectorOverlay& overlay : mainForm_.session().Overlays) {
        const QString text = QFileInfo(qs(overlay.layer.path)).fileName() + "（" +
                             QString::number(overlay.layer.features.size()) + " 個の地物）";
        auto* item = new QListWidgetItem(text, lstLayers);
        item->setToolTip(qs(overlay.layer.path));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(overlay.visible ? Qt::Checked : Qt::Unchecked);
    }
    // Keeps the selection within the new list. With row 2 of three layers and the last one
    // removed, the count is 2 and row 1 is chosen; with no row before (-1), row 0 is. The count
    // check matters because clamp needs its upper bound not below 0.
    if (lstLayers->count() > 0) lstLayers->setCurrentRow(std::clamp(row, 0, lstLayers->count() - 1));
    refreshing_ = false;
    // An empty list has row -1, so this also greys out the style and remove buttons after the last
    // layer goes.
    enableButtons();
}

void TfrmOverlays::enableButtons() {
    const bool chosen = lstLayers->currentRow() >= 0;
    btnStyle->setEnabled(chosen);
    btnRemove->setEnabled(chosen);
}

void TfrmOverlays::lstLayersItemChanged(QListWidgetItem* item) {
    if (refreshing_) return;
    const auto index = static_cast<std::size_t>(lstLayers->row(item));
    const bool shown = item->checkState() == Qt::Checked;
    // The command gets the index and state by value and not the item, since a refresh() deletes
    // the items.
    mainForm_.run([index, shown](Session& session) { OverlayShownChanged(session, index, shown); });
}

void TfrmOverlays::btnStyleClick() {
    const int row = lstLayers->currentRow();
    // Row -1 means nothing is selected; cast to size_t it would become a huge index.
    if (row < 0) return;
    mainForm_.run([row](Session& session) { OverlayStyleClick(session, static_cast<std::size_t>(row)); });
}

void TfrmOverlays::btnRemoveClick() {
    const int row = lstLayers->currentRow();
    if (row < 0) return;
    mainForm_.run([row](Session& session) { OverlayRemoveClick(session, static_cast<std::size_t>(row)); });
}

}  // namespace tessel2
