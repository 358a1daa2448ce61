#pragma once

#include <QDialog>
#include <optional>

#include "commands/ui/terrain_ui.h"

class QLineEdit;
class QPushButton;

namespace tessel2 {

// The 展望図 dialog, made for each use: the eye's height above the ground
// (m), the azimuth of the view's centre (degrees, 0 = north), the field of
// view (degrees, 30..360), the vertical exaggeration, the greatest distance
// (km; empty: the whole grid) and the point file of the summits' names
// (empty: none). OK accepts numbers only, as the 可視域 dialog.
class TdlgPanorama : public QDialog {
    Q_OBJECT
public:
    TdlgPanorama(QWidget* parent, const PanoramaEntries& initial);

    static std::optional<PanoramaEntries> ask(QWidget* parent, const PanoramaEntries& initial);

    QLineEdit* edtEyeHeight;
    QLineEdit* edtAzimuth;
    QLineEdit* edtFieldOfView;
    QLineEdit* edtExaggeration;
    QLineEdit* edtMaxDistance;
    QLineEdit* edtPeaksFile;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void btnOkClick();

    PanoramaEntries entries_;
};

}  // namespace tessel2
