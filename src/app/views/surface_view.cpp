#include "app/views/surface_view.h"

#include "app/fonts.h"
#include "app/main_form.h"
#include "app/qt_strings.h"
#include "commands/views3d_commands.h"
#include "core/render/surface.h"

namespace tessel2 {

TfrmSurface::TfrmSurface(TMainForm& mainForm, const SurfacePicture& p) : ChildForm(mainForm) {
    setWindowTitle("Surface View");
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(p.clientWidth, p.clientHeight);

    imgSurface = new PictureBox(this, "imgSurface", 8, 8, p.surface);
    // Under the picture: the height and the draped variable, the colour bar
    // of a drape and its bounds (the bar's right end at 736).
    Label1 = textLabel(this, "Label1", "高さ：", 256, 624);
    lblVar1Name = fixedLabel(this, "lblVar1Name", 312, 624, 161);
    lblVar1Name->setText(qs(p.heightName));
    Label2 = textLabel(this, "Label2", "色相：", 256, 656);
    lblVar2Name = fixedLabel(this, "lblVar2Name", 312, 656, 161);
    lblVar2Name->setText(qs(p.drapeName));
    imgLegend = new PictureBox(this, "imgLegend", 480, 624, p.strip);
    imgLegend->setVisible(p.strip.width() > 0);
    lblMin2 = textLabel(this, "lblMin2", qs(p.minText), 480, 656);
    lblMax2 = rightAlignedLabel(this, "lblMax2", 736, 656, qs(p.maxText));
    // Beside it: the boxes of a class or category drape.
    LegendControls legend(this, 976, 1008);
    shpCatBox = legend.shpCatBox;
    lblCat = legend.lblCat;
    for (QLabel* text : lblCat) text->setFont(windowFont("System", 13));
    legend.show(p.legend);
}

void TfrmSurface::FormActivate() { mainForm().run(SurfaceViewFormActivate); }
void TfrmSurface::FormClose() { mainForm().run(SurfaceViewFormClose); }

}  // namespace tessel2
