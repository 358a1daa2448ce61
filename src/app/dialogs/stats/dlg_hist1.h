#pragma once

#include <QDialog>
#include <optional>

#include "core/stats/histogram.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

class DivisionGroup;

// The histogram's first dialog: the data minimum and maximum, then the value
// range, the class width and the divisions of the value axis. It lives for
// the whole run; each time it shows, its edits are empty, "２分割" is checked
// and the lower bound has the focus. "OK" closes it only when the entries
// give a histogram (numbers, a positive width, at most 200 classes);
// otherwise a message says why and nothing is stored.
class TdlgHist1 : public QDialog {
    Q_OBJECT
public:
    explicit TdlgHist1(QWidget* parent);

    // Shows the dialog modally with the minimum and maximum texts; the
    // entries, or nothing when cancelled.
    std::optional<HistogramAxis> ask(const QString& minText, const QString& maxText);

    QLabel* lblMin;
    QLabel* lblMax;
    QLineEdit* edtHmin;
    QLineEdit* edtHmax;
    QLineEdit* edtInterval;
    DivisionGroup* divisionGroup;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnOkClick();

    HistogramAxis axis_;
};

}  // namespace tessel2
