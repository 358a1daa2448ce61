#pragma once

#include <QDialog>
#include <optional>

#include "commands/ui/contours_ui.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tessel2 {

// The Contour dialog: the interval, base and index step of the lines, and
// for a view how they are drawn (labels, colour, widths). "OK" closes it only
// for levels the data range takes (readContourEntries; otherwise the message,
// the focus on the box, and the dialog stays open); "なし" takes the view's
// contours away. Created for each use.
class TdlgContour : public QDialog {
    Q_OBJECT
public:
    TdlgContour(QWidget* parent, const ContourDialogRequest& request);

    // Shows the dialog modally; the choice, or nothing when cancelled.
    static std::optional<ContourChoice> ask(QWidget* parent, const ContourDialogRequest& request);

    QLabel* lblRange;
    QLineEdit* edtInterval;
    QLineEdit* edtBase;
    QLineEdit* edtIndex;
    QCheckBox* chkLabels;
    QComboBox* cmbColour;
    QSpinBox* spnWidth;
    QSpinBox* spnIndexWidth;
    QPushButton* btnOk;
    QPushButton* btnNone;
    QPushButton* btnCancel;

private:
    void btnOkClick();

    ContourDialogRequest request_;
    ContourChoice choice_;
};

}  // namespace tessel2
