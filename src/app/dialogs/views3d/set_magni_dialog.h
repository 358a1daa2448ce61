#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// The Magnification Factor dialog of the relief and surface views, made for
// each use. "OK" accepts only a number a float holds; any other text gets the
// conversion message and the dialog stays open.
class TfrmSetMagni : public QDialog {
    Q_OBJECT
public:
    TfrmSetMagni(QWidget* parent, const QString& initial);

    // Shows the dialog modally; the factor, or nothing when cancelled.
    static std::optional<float> ask(QWidget* parent, const QString& initial);

    QLabel* Label1;
    QLineEdit* edtMagni;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void btnOkClick();

    float magnification_ = 0;
};

}  // namespace tessel2
