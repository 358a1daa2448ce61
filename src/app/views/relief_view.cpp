#include "app/views/relief_view.h"

#include <QMouseEvent>

#include "app/frame/fonts.h"
#include "app/frame/main_form.h"
#include "app/frame/qt_strings.h"
#include "app/views/latest_drawing.h"
#include "commands/views3d/views3d_commands.h"
#include "core/geo/dataset_frame.h"
#include "core/render/plane_maps.h"
#include "core/render/relief.h"

namespace tessel2 {

TfrmRelief::TfrmRelief(TMainForm& mainForm, const ReliefPicture& p, std::unique_ptr<ReliefScene> scene)
    : ChildForm(mainForm),
      MapOverlays(mapPictureFrame(mainForm.state())),
      scene_(std::move(scene)),
      drawing_(new LatestDrawing(this, [this] { drawRelief(); })) {
    setWindowTitle("Relief View");
    setFont(windowFont(ProportionalFontName, 12));
    paintInWindowColours(this);
    setFixedSize(p.clientWidth, p.clientHeight);

    RgbImage relief = p.relief;
    drawOverlaysOver(relief, mainForm.session());
    imgRelief = new PictureBox(this, "imgRelief", 8, 8, relief);
    // The light stays on the line beside the cell under the pointer.
    showCellsUnderPointer(imgRelief, mainForm, mapGridOf(mainForm.state()), [this] { return scene_->statusText(); });
    imgRelief->installEventFilter(this);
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

TfrmRelief::~TfrmRelief() = default;

void TfrmRelief::FormActivate() {
    mainForm().run([this](Session& session) { ReliefViewFormActivate(session, *scene_); });
}
void TfrmRelief::FormDeactivate() { mainForm().run(ReliefViewFormDeactivate); }
void TfrmRelief::FormClose() { mainForm().run(ReliefViewFormClose); }
std::string TfrmRelief::statusText() const { return scene_->statusText(); }

bool TfrmRelief::eventFilter(QObject* watched, QEvent* event) {
    if (watched != imgRelief) return ChildForm::eventFilter(watched, event);
    // The left button held down over the relief: the light follows the
    // pointer (within the picture or beyond it) until the button is released.
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            dragging_ = true;
            moveLight(mouse->position().toPoint());
            drawing_->request();
            return true;
        }
        case QEvent::MouseMove: {
            if (!dragging_) break;
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->buttons() & Qt::LeftButton)) {
                // The release went elsewhere (a menu opened by the keyboard
                // took it): the drag ended where the pointer last was.
                endDrag();
                break;
            }
            moveLight(mouse->position().toPoint());
            drawing_->request();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!dragging_ || mouse->button() != Qt::LeftButton) break;
            moveLight(mouse->position().toPoint());
            endDrag();
            return true;
        }
        default: break;
    }
    return ChildForm::eventFilter(watched, event);
}

void TfrmRelief::endDrag() {
    dragging_ = false;
    drawing_->cancel();
    drawRelief();
}

void TfrmRelief::moveLight(QPoint at) {
    mainForm().run([&](Session& session) { ReliefViewLightDrag(session, *scene_, at.x(), at.y()); });
}

void TfrmRelief::drawRelief() {
    mainForm().run([this](Session& session) {
        RgbImage relief = scene_->draw().relief;
        drawOverlaysOver(relief, session);
        imgRelief->setImage(relief);
    });
    ++framesDrawn_;
}

}  // namespace tessel2
