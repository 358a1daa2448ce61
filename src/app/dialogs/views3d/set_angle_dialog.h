#pragma once

#include <QDialog>
#include <optional>

#include "commands/ui/ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// The Viewpoint Elevation and Angle dialog, shown between the two clicks of
// the Viewpoint Setting window. "OK" accepts any number as the eye height
// and a positive number as the focal length; otherwise a message, the focus
// on the field, and the dialog stays open.
class TfrmSetAngle : public QDialog {
    Q_OBJECT
public:
    TfrmSetAngle(QWidget* parent, const QString& elevation, const QString& focalLength);

    // Shows the dialog modally; the entries, or nothing when cancelled.
    static std::optional<EyeSettings> ask(QWidget* parent, const QString& elevation, const QString& focalLength);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* edtElevation;
    QLineEdit* edtFocalLength;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void btnOkClick();

    EyeSettings settings_;
};

}  // namespace tessel2
