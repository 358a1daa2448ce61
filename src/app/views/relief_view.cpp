#include "app/views/relief_view.h"

#include "app/fonts.h"
#include "app/main_form.h"
#include "app/qt_strings.h"
#include "commands/views3d_commands.h"
#include "core/render/plane_maps.h"
#include "core/render/relief.h"

namespace tessel2 {

TfrmRelief::TfrmRelief(TMainForm& mainForm, const ReliefPicture& p) : ChildForm(mainForm) {
    setWindowTitle("Relief View");
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(p.clientWidth, p.clientHeight);

    imgRelief = new PictureBox(this, "imgRelief", 8, 8, p.relief);
    showCellsUnderPointer(imgRelief, mainForm, mapGridOf(mainForm.state()));
    // Under the relief: the region, the draped variable and its colour strip.
    lblRegionName = fixedLabel(this, "lblRegionName", 16, 624, 137);
    lblRegionName->setText(qs(p.regionName));
    lblVar2Name = fixedLabel(this, "lblVar2Name", 16, 656, 137);
    lblVar2Name->setText(qs(p.variableName));
    imgLegend = new PictureBox(this, "imgLegend", 168, 624, p.strip);
    imgLegend->setVisible(p.strip.width() > 0);
    lblMin = fixedLabel(this, "lblMin", 168, 656, 81);
    lblMin->setText(qs(p.minText));
    lblMax = fixedLabel(this, "lblMax", 344, 656, 81, Qt::AlignRight);
    lblMax->setText(qs(p.maxText));
    // Beside it: the boxes of a class or category drape.
    LegendControls legend(this, 416, 448);
    shpCatBox = legend.shpCatBox;
    lblCat = legend.lblCat;
    legend.show(p.legend);
}

void TfrmRelief::FormActivate() { mainForm().run(ReliefViewFormActivate); }
void TfrmRelief::FormClose() { mainForm().run(ReliefViewFormClose); }

}  // namespace tessel2
