#pragma once

#include <QDialog>
#include <optional>

#include "commands/terrain/viewshed_layer.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tessel2 {

// The 可視域 dialog, made for each use: the observer's and the target's
// heights above the ground (m), the greatest distance (km; empty: the whole
// grid) and the Earth's curvature with refraction and its coefficient. OK
// accepts numbers only; any other text gets the conversion message and the
// dialog stays open.
class TdlgViewshed : public QDialog {
    Q_OBJECT
public:
    TdlgViewshed(QWidget* parent, const ViewshedSettings& initial);

    static std::optional<ViewshedSettings> ask(QWidget* parent, const ViewshedSettings& initial);

    QLineEdit* edtObserverHeight;
    QLineEdit* edtTargetHeight;
    QLineEdit* edtMaxDistance;
    QCheckBox* chkCurvature;
    QLineEdit* edtCoefficient;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void btnOkClick();

    ViewshedSettings settings_;
};

}  // namespace tessel2
