#pragma once

#include <QDialog>

class QLabel;
class QGroupBox;
class QRadioButton;
class QPushButton;

namespace tessel2 {

// The Missing Value dialog: are negative values missing values? It lives for
// the whole run; each time it shows, "いいえ" is selected. Only "OK" closes it.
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
    void reject() override {}  // Esc does not close it: the question needs an answer
};

}  // namespace tessel2
