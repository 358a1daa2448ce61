#pragma once

#include <QDialog>
#include <optional>

#include "commands/ui/ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// The New Data dialog: two element counts. File New shows it with its own
// label and 10 × 10; arbitrary resampling with another label and the
// dataset's counts. "OK" accepts only whole numbers 1..MaxGridCount in both
// fields; anything else is reported and the dialog stays open.
class TfrmNew : public QDialog {
    Q_OBJECT
public:
    TfrmNew(QWidget* parent, const QString& label, ArraySize initial);

    // Shows the dialog modally; the counts, or nothing when cancelled.
    static std::optional<ArraySize> ask(QWidget* parent, const QString& label, ArraySize initial);

    ArraySize counts() const { return counts_; }

    QLabel* Label1;
    QLineEdit* edtXArraySize;
    QLineEdit* edtYArraySize;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void btnOkClick();

    ArraySize counts_;
};

}  // namespace tessel2
