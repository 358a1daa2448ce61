#pragma once

#include <QLabel>
#include <array>

#include "app/child_form.h"
#include "app/views/view_controls.h"

namespace tessel2 {

struct SurfacePicture;

// The Surface View: a perspective surface drawn once by a サーフェス command,
// with the labels and legend of a drape (below the picture, outside the
// client area of the plain surface). At most one exists (ViewKind::SurfaceView).
class TfrmSurface : public ChildForm {
    Q_OBJECT
public:
    TfrmSurface(TMainForm& mainForm, const SurfacePicture& picture);

    PictureBox* imgSurface;
    PictureBox* imgLegend;
    QLabel* Label1;
    QLabel* lblVar1Name;
    QLabel* Label2;
    QLabel* lblVar2Name;
    QLabel* lblMin2;
    QLabel* lblMax2;
    std::array<QLabel*, 15> shpCatBox;
    std::array<QLabel*, 15> lblCat;

    void FormActivate() override;
    void FormClose() override;
};

}  // namespace tessel2
