#include "app/views/plane_map_view.h"

#include <QMouseEvent>

#include "app/fonts.h"
#include "app/qt_strings.h"
#include "app/main_form.h"
#include "commands/plane_map_commands.h"
#include "core/render/plane_maps.h"
#include "imageio/image_io.h"

namespace tessel2 {

namespace {

// A label of fixed width at (left, top), one line high.
QLabel* fixedLabel(QWidget* parent, const char* name, int left, int top, int width, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(left, top, width, l->fontMetrics().height());
    l->setAlignment(align | Qt::AlignTop);
    return l;
}

// A label sized to its text whose right edge stays at `right`.
QLabel* rightAlignedLabel(QWidget* parent, const char* name, int right, int top, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->adjustSize();
    l->move(right - l->width(), top);
    return l;
}

QPixmap pixmap(const RgbImage& image) { return QPixmap::fromImage(toQImage(image)); }

}  // namespace

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mouseUp(p.x(), p.y(), event->button());
    QLabel::mouseReleaseEvent(event);
}

TfrmPlaneMap::TfrmPlaneMap(TMainForm& mainForm, const PlaneMapPicture& p) : ChildForm(mainForm) {
    setWindowTitle("Plane View");
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(p.clientWidth, p.clientHeight);

    imgPlaneMap = new PictureBox(this);
    imgPlaneMap->setObjectName("imgPlaneMap");
    imgPlaneMap->setGeometry(8, 8, p.map.width(), p.map.height());
    imgPlaneMap->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // pixel (0, 0) of the map at the control's corner
    imgPlaneMap->setPixmap(pixmap(p.map));
    connect(imgPlaneMap, &PictureBox::mouseUp, this, &TfrmPlaneMap::imgPlaneMapMouseUp);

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
    imgLegend2->setObjectName("imgLegend2");
    imgLegend2->setGeometry(264, 624, 64, 64);
    lblVmax = fixedLabel(this, "lblVmax", 200, 616, 57, Qt::AlignRight);
    lblVVarName = rightAlignedLabel(this, "lblVVarName", 249, 648, qs(p.vVarName));
    lblVmin = fixedLabel(this, "lblVmin", 200, 672, 57, Qt::AlignRight);
    lblHVarName = rightAlignedLabel(this, "lblHVarName", 241, 696, qs(p.hVarName));
    lblHmin = fixedLabel(this, "lblHmin", 240, 696, 57, Qt::AlignHCenter);
    lblHmax = fixedLabel(this, "lblHmax", 304, 696, 57, Qt::AlignHCenter);

    // The class and category boxes and texts, hidden until a legend uses them.
    for (int k = 0; k < 15; ++k) {
        shpCatBox[k] = new QLabel(this);
        shpCatBox[k]->setObjectName(QString("shpCatBox%1").arg(k, 2, 10, QChar('0')));
        shpCatBox[k]->setGeometry(432, legendRowTop(k), 25, 25);
        shpCatBox[k]->setAutoFillBackground(true);
        shpCatBox[k]->hide();
        lblCat[k] = new QLabel(this);
        lblCat[k]->setObjectName(QString("lblCat%1").arg(k, 2, 10, QChar('0')));
        lblCat[k]->move(464, legendRowTop(k));
        lblCat[k]->hide();
    }
    lblCat[0]->setFont(windowFont("System", SmallLegendTextPixels));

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
    const std::pair<QLabel*, const std::string*> dualLabels[] = {{lblVmax, &p.vMax}, {lblVmin, &p.vMin},
                                                                 {lblHmin, &p.hMin}, {lblHmax, &p.hMax}};
    for (auto [label, text] : dualLabels) {
        label->setText(qs(*text));
        label->setVisible(dual);
    }
    lblVVarName->setVisible(dual);
    lblHVarName->setVisible(dual);

    for (const LegendBox& b : p.legend.boxes) {
        QLabel* box = shpCatBox[b.number];
        box->setGeometry(b.left, b.top, b.width, b.height);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, QColor(b.colour.r, b.colour.g, b.colour.b));
        box->setPalette(palette);
        box->show();
    }
    for (const LegendText& t : p.legend.texts) {
        QLabel* label = lblCat[t.number];
        label->setText(qs(t.text));
        label->adjustSize();
        label->move(t.left, t.top);
        label->show();
    }
    // Later boxes lie over earlier ones where they overlap, as they were drawn.
    for (QLabel* box : shpCatBox) box->raise();
    for (QLabel* text : lblCat) text->raise();
}

void TfrmPlaneMap::imgPlaneMapMouseUp(int x, int y) {
    mainForm().run([x, y](Session& session) { tessel2::imgPlaneMapMouseUp(session, x, y); });
}

void TfrmPlaneMap::FormActivate() { mainForm().run(PlaneViewFormActivate); }
void TfrmPlaneMap::FormDeactivate() { mainForm().run(PlaneViewFormDeactivate); }
void TfrmPlaneMap::FormClose() { mainForm().run(PlaneViewFormClose); }

}  // namespace tessel2
