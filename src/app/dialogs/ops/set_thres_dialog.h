#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace tessel2 {

// The Set Threshold dialog of divide and percent: one instance for the whole
// run, hidden when closed. "OK" accepts only a number that a float holds; any
// other text gets the conversion message and the dialog stays open.
class TdlgSetThres : public QDialog {
    Q_OBJECT
public:
    explicit TdlgSetThres(QWidget* parent);

    // Shows the dialog modally with `initial` in the field; the threshold, or
    // nothing when cancelled.
    std::optional<float> run(const QString& initial);

    QLineEdit* edtThres;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnOkClick();

    float threshold_ = 0;
};

}  // namespace tessel2
