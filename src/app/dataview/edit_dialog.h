#pragma once

#include <QDialog>
#include <QPoint>
#include <optional>

#include "commands/ui/ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// The Edit Value dialog of the Data View's edit loop: one instance for the
// whole run, so that the place where the user moved it is kept from one
// "Next" to the next. It closes only through its buttons (Esc is Cancel).
class TfrmEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditDialog(QWidget* parent);

    // Shows the dialog modally for cell (x, y) with `text` selected, in the
    // middle of the screen when `centre`, else where "Next" last left it.
    EditAnswer run(int x, int y, const QString& text, bool centre);

    QLabel* lblX;
    QLabel* lblY;
    QLineEdit* edtValue;
    QPushButton* btnNext;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void btnNextClick();
    void btnOkClick();
    void btnCancelClick();
    bool takeValue();

    EditAnswer answer_;
    std::optional<QPoint> position_;  // remembered by "Next"
};

}  // namespace tessel2
