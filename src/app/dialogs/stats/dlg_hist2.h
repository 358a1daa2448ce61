#pragma once

#include <QDialog>
#include <optional>

#include "core/stats/histogram.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

class DivisionGroup;

// The histogram's second dialog: the largest class frequency, then the
// frequency at the top of the chart and the divisions of the frequency axis.
// It lives for the whole run; each time it shows, its edit is empty and has
// the focus, "２分割" is checked. "OK" closes it only for a positive whole
// number.
class TdlgHist2 : public QDialog {
    Q_OBJECT
public:
    explicit TdlgHist2(QWidget* parent);

    // Shows the dialog modally with `maxFrequencyText` in lblMaxFreq; the
    // entries, or nothing when cancelled.
    std::optional<FrequencyAxis> ask(const QString& maxFrequencyText);

    QLabel* lblMaxFreq;
    QLineEdit* edtVmax;
    DivisionGroup* divisionGroup;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnOkClick();

    FrequencyAxis axis_;
};

}  // namespace tessel2
