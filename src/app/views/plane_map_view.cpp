/*
 * Shows a plane map with its legend, and draws contours, vector layers and furniture over it. The
 * constructor lays out the controls for every kind of map and then shows those that the kind uses.
 * The map as the command made it is kept in map_, and drawOverMap() composes the shown picture
 * from it. Mouse clicks and window events are passed to commands through the main form.
 */
#include "app/views/plane_map_view.h"

#include "app/frame/fonts.h"
#include "app/frame/main_form.h"
#include "app/frame/qt_strings.h"
#include "app/views/map_point_pick.h"
#include "commands/maps/plane_map_commands.h"
#include "core/geo/dataset_frame.h"
#include "core/render/picture_inputs.h"
#include "imageio/qimage_pixels.h"

namespace tessel2 {

namespace {

QPixmap pixmap(const RgbImage& image) { return QPixmap::fromImage(toQImage(image)); }

}  // namespace

// The frame and the grid are read from the main form's state once, on opening; later drawing
// places contours and layers by them.
TfrmPlaneMap::TfrmPlaneMap(TMainForm& mainForm, const PlaneMapPicture& p)
    : ChildForm(mainForm),
      MapOverlays(mapPictureFrame(mainForm.state())),
      map_(p.map),
      grid_(mapGridOf(mainForm.state())) {
    setWindowTitle("Plane View");
    setFont(windowFont(ProportionalFontName, 12));
    paintInWindowColours(this);
    setFixedSize(p.clientWidth, p.clientHeight);

    imgPlaneMap = new PictureBox(this, "imgPlaneMap", 8, 8, p.map);
    connect(imgPlaneMap, &PictureBox::mouseUp, this, &TfrmPlaneMap::imgPlaneMapMouseUp);
    // The pointer readout, the profile line and the contours all use the same grid, so they agree
    // on where a cell lies.
    showCellsUnderPointer(imgPlaneMap, mainForm, grid_);
    profileLine_ = new ProfileLineTool(*this, imgPlaneMap, grid_);
    // Needs imgPlaneMap, map_ and grid_ to be set; it replaces the bare map with one that carries
    // the layers already in the session.
    drawOverMap();
    // The menu handler runs after the constructor has ended, so it asks the view for the main
    // form; the this-> is needed because the parameter hides the method of that name.
    addPointPickMenu(imgPlaneMap, mainForm, [this](QMenu& menu) { addProfileLineItem(menu, this->mainForm()); });
    // Not leaked: the view is its parent and deletes it.
    new PointPickEscape(this, mainForm);

    // Under the map: the region, the variable and the colour strip of a
    // continuous map; the region and the legend square of a two-variable map.
    lblRegionName = fixedLabel(this, "lblRegionName", 16, 624, 137, Qt::AlignLeft);
    lblVariableName = fixedLabel(this, "lblVariableName", 16, 656, 137, Qt::AlignLeft);
    imgLegend = new QLabel(this);
    imgLegend->setObjectName("imgLegend");
    imgLegend->setGeometry(168, 624, 256, 25);
    lblMin = fixedLabel(this, "lblMin", 168, 656, 81, Qt::AlignLeft);
    lblMax = fixedLabel(this, "lblMax", 344, 656, 81, Qt::AlignRight);
    imgLegend2 = new QLabel(this);
    // The square covers x 264 to 328 and the strip x 168 to 424, both from y 624, so they overlap
    // and must not be shown together.
    imgLegend2->setObjectName("imgLegend2");
    imgLegend2->setGeometry(264, 624, 64, 64);
    lblVmax = fixedLabel(this, "lblVmax", 200, 616, 57, Qt::AlignRight);
    // The two variable names get their text here, as the label is placed by its right edge; only
    // their visibility is set further down.
    lblVVarName = rightAlignedLabel(this, "lblVVarName", 249, 648, qs(p.vVarName));
    lblVmin = fixedLabel(this, "lblVmin", 200, 672, 57, Qt::AlignRight);
    lblHVarName = rightAlignedLabel(this, "lblHVarName", 241, 696, qs(p.hVarName));
    lblHmin = fixedLabel(this, "lblHmin", 240, 696, 57, Qt::AlignHCenter);
    lblHmax = fixedLabel(this, "lblHmax", 304, 696, 57, Qt::AlignHCenter);

    // The class and category boxes and texts, hidden until a legend uses them.
    LegendControls legend(this, 432, 464);
    // Kept as members so the boxes and texts stay reachable after the local `legend` is gone.
    shpCatBox = legend.shpCatBox;
    lblCat = legend.lblCat;
    // The plane map alone writes its first legend text in the small system font.
    lblCat[0]->setFont(windowFont("System", SmallLegendTextPixels));

    // At most one of the two is true. For any other kind both are false, so the strip, the square
    // and their labels stay hidden and only the class legend may show.
    const bool continuous = p.kind == PlaneMapKind::Continuous;
    const bool dual = p.kind == PlaneMapKind::TwoVariables;
    lblRegionName->setText(qs(p.regionName));
    lblRegionName->setVisible(continuous || dual);
    lblVariableName->setText(qs(p.variableName));
    lblVariableName->setVisible(continuous);
    lblMin->setText(qs(p.minText));
    lblMin->setVisible(continuous);
    lblMax->setText(qs(p.maxText));
    lblMax->setVisible(continuous);
    imgLegend->setPixmap(pixmap(p.strip));
    imgLegend->setVisible(continuous);
    imgLegend2->setPixmap(pixmap(p.square));
    imgLegend2->setVisible(dual);
    // Pairs each end label of the two-variable legend with its text, so all four are filled and
    // shown by the same rule.
    const std::pair<QLabel*, const std::string*> dualLabels[] = {{lblVmax, &p.vMax}, {lblVmin, &p.vMin},
                                                                 {lblHmin, &p.hMin}, {lblHmax, &p.hMax}};
    for (auto [label, text] : dualLabels) {
        label->setText(qs(*text));
        label->setVisible(dual);
    }
    lblVVarName->setVisible(dual);
    lblHVarName->setVisible(dual);

    // Comes last and handles the class and category entries, the part of the legend that the flags
    // above do not cover.
    legend.show(p.legend);
}

void TfrmPlaneMap::drawOverMap() {
    // Works on a copy, so contours or layers taken away since the last drawing leave no trace in
    // map_.
    RgbImage picture = map_;
    // Contours go first, so vector layers and furniture cover them where they meet.
    drawContoursOver(picture, grid_);
    drawOverlaysOver(picture, mainForm().session());
    imgPlaneMap->setImage(picture);
}

void TfrmPlaneMap::imgPlaneMapMouseUp(int x, int y) {
    // The tessel2:: prefix picks the free command function; without it the name would find this
    // method, which takes no session.
    mainForm().run([x, y](Session& session) { tessel2::imgPlaneMapMouseUp(session, x, y); });
}

void TfrmPlaneMap::FormActivate() { mainForm().run(PlaneViewFormActivate); }
void TfrmPlaneMap::FormDeactivate() { mainForm().run(PlaneViewFormDeactivate); }
void TfrmPlaneMap::FormClose() { mainForm().run(PlaneViewFormClose); }

}  // namespace tessel2
