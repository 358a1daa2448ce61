#pragma once

#include <QDialog>
#include <optional>

#include "commands/ui/ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// The Range dialog: the lowest and highest value found, and the lower and
// upper bound of a colour scale, which start at those values. "OK" closes it
// only when both bounds are numbers; otherwise the conversion message shows
// and the dialog stays open with nothing stored. Created for each use.
class TfrmSetRange : public QDialog {
    Q_OBJECT
public:
    TfrmSetRange(QWidget* parent, const RangeDialogRequest& request);

    // Shows the dialog modally; the bounds, or nothing when cancelled.
    static std::optional<RangeBounds> ask(QWidget* parent, const RangeDialogRequest& request);

    RangeBounds bounds() const { return bounds_; }

    QLabel* Label1;
    QLabel* lblMin;
    QLabel* lblMax;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* edtSetMin;
    QLineEdit* edtSetMax;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void btnOkClick();

    RangeBounds bounds_;
};

}  // namespace tessel2
