#pragma once

#include <QDialog>

class QLabel;
class QGroupBox;
class QRadioButton;
class QPushButton;

namespace tessel2 {

// The Missing Value dialog: are negative values missing values? It lives for
// the whole run; each time it shows, "いいえ" is selected and has the focus.
// It has no Cancel: Esc (and the desktop's close) answer as "OK" does, with
// the choice shown.
class TfrmMissing : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMissing(QWidget* parent);

    // Shows the dialog modally; true when "はい" was chosen.
    bool ask();

    QLabel* Label1;
    QGroupBox* rgMissing;
    QRadioButton* rbYes;
    QRadioButton* rbNo;
    QPushButton* btnOk;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override { accept(); }
};

}  // namespace tessel2
