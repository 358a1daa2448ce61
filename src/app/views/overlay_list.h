#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tessel2 {

class TMainForm;

// The layer list (重ね合わせの一覧): the session's vector layers in their
// drawing order, each shown or hidden by its check box, restyled
// (スタイル…) or removed (削除); 追加… runs 描画 > 重ね合わせ. A tool window
// beside the main window, not modal; it follows the layers as they change.
class TfrmOverlays : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOverlays(TMainForm& mainForm);

    // Lists the session's layers as they are now, keeping the selection.
    void refresh();

    QListWidget* lstLayers;
    QPushButton* btnAdd;
    QPushButton* btnStyle;
    QPushButton* btnRemove;
    QPushButton* btnClose;

private:
    void lstLayersItemChanged(QListWidgetItem* item);
    void btnStyleClick();
    void btnRemoveClick();
    void enableButtons();

    TMainForm& mainForm_;
    bool refreshing_ = false;
};

}  // namespace tessel2
