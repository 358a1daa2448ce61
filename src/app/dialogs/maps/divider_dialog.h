#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "commands/ui/ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// The Dividing Values dialog: up to seven dividing values of a class map,
// with the range of the values above them. It lives for the whole run and
// is hidden after each use; each time it shows, the boxes are empty. "OK"
// closes it only when every box is empty or a number and the numbers rise.
class TdlgDivider : public QDialog {
    Q_OBJECT
public:
    explicit TdlgDivider(QWidget* parent);

    // Shows the dialog modally with the value range; the values (-99999 for
    // an empty box), or nothing when cancelled.
    std::optional<DividerEntries> ask(const QString& valueRange);

    QLabel* Label1;
    QLabel* lblMinMax;
    std::array<QLineEdit*, 7> edtDivider;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnOkClick();

    DividerEntries values_{};
};

}  // namespace tessel2
