#pragma once

#include <QLabel>
#include <array>

#include "app/child_form.h"
#include "app/views/view_controls.h"

namespace tessel2 {

struct ReliefPicture;

// The Relief View: a shaded relief drawn once by a レリーフ command, with the
// labels and legend of a drape. At most one exists (ViewKind::ReliefView).
class TfrmRelief : public ChildForm {
    Q_OBJECT
public:
    TfrmRelief(TMainForm& mainForm, const ReliefPicture& picture);

    PictureBox* imgRelief;
    QLabel* lblRegionName;
    QLabel* lblVar2Name;
    PictureBox* imgLegend;
    QLabel* lblMin;
    QLabel* lblMax;
    std::array<QLabel*, 15> shpCatBox;
    std::array<QLabel*, 15> lblCat;

    void FormActivate() override;
    void FormClose() override;
};

}  // namespace tessel2
