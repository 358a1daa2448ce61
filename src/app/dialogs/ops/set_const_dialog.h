#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// The Constant dialog of the add, subtract and multiply-constant operations,
// made for each use. "OK" accepts only a number (a 64-bit float); any other
// text gets the conversion message and the dialog stays open.
class TfrmSetConst : public QDialog {
    Q_OBJECT
public:
    TfrmSetConst(QWidget* parent, const QString& prompt, const QString& initial);

    // Shows the dialog modally; the constant, or nothing when cancelled.
    static std::optional<double> ask(QWidget* parent, const QString& prompt, const QString& initial);

    double value() const { return value_; }

    QLabel* Label1;
    QLineEdit* edtConst;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void btnOkClick();

    double value_ = 0;
};

}  // namespace tessel2
