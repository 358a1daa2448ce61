#include "app/views/relief_view.h"

#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "app/frame/main_form.h"
#include "app/frame/qt_strings.h"
#include "app/views/latest_drawing.h"
#include "app/views/map_point_pick.h"
#include "commands/terrain/terrain_commands.h"
#include "commands/terrain/viewshed_layer.h"
#include "commands/views3d/views3d_commands.h"
#include "core/geo/dataset_frame.h"
#include "core/render/relief.h"
#include "core/terrain/viewshed_picture.h"

namespace tessel2 {

TfrmRelief::TfrmRelief(TMainForm& mainForm, const ReliefPicture& p, std::unique_ptr<ReliefScene> scene)
    : SceneView(mainForm, "Relief View", p.clientWidth, p.clientHeight, [this] { drawRelief(); }),
      MapOverlays(mapPictureFrame(mainForm.state())),
      scene_(std::move(scene)),
      relief_(p.relief) {
    RgbImage shown = p.relief;
    drawOverlaysOver(shown, mainForm.session());
    imgRelief = new PictureBox(this, "imgRelief", 8, 8, shown);
    // The light stays on the line beside the cell under the pointer.
    showCellsUnderPointer(imgRelief, mainForm, scene_->grid(), [this] { return statusText(); });
    imgRelief->installEventFilter(this);
    profileLine_ = new ProfileLineTool(*this, imgRelief, scene_->grid());
    // The viewshed shown, its observer dragged since, is saved from here.
    addPointPickMenu(imgRelief, mainForm, [this](QMenu& menu) {
        addProfileLineItem(menu, this->mainForm());
        if (!viewshed_) return;
        menu.addSeparator();
        QObject::connect(menu.addAction("可視域を保存(&S)…"), &QAction::triggered, this, [this] {
            this->mainForm().run([this](Session& session) { SaveShownViewshed(session, *viewshed_); });
        });
    });
    new PointPickEscape(this, mainForm);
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
    makeLegend(416, 448).show(p.legend);
}

// Defined here because the header only declares ReliefScene, and unique_ptr needs the full class
// to delete it.
TfrmRelief::~TfrmRelief() = default;

void TfrmRelief::FormActivate() {
    mainForm().run([this](Session& session) { ReliefViewFormActivate(session, statusText()); });
}
void TfrmRelief::FormDeactivate() { mainForm().run(ReliefViewFormDeactivate); }
void TfrmRelief::FormClose() { mainForm().run(ReliefViewFormClose); }
std::string TfrmRelief::statusText() const {
    return viewshed_ ? viewshed_->statusText() + " " + scene_->statusText() : scene_->statusText();
}

void TfrmRelief::showViewshed(std::unique_ptr<ViewshedLayer> layer) {
    viewshed_ = std::move(layer);
    drawing_->cancel();
    drawRelief();
}

bool TfrmRelief::onObserverMark(QPoint at) const {
    if (!viewshed_) return false;
    const CellsToPicture place = cellsToPicture(scene_->grid());
    const GridCell o = viewshed_->observer();
    return std::hypot(at.x() + 0.5 - place.x(o.x), at.y() + 0.5 - place.y(o.y)) <= ObserverRingRadius + 2;
}

bool TfrmRelief::eventFilter(QObject* watched, QEvent* event) {
    if (watched != imgRelief) return ChildForm::eventFilter(watched, event);
    // The left button held down over the relief: the observer follows the
    // pointer when the press was on its mark, else the light does (within
    // the picture or beyond it), until the button is released. While a
    // command asks for a point, the click puts it instead; else, while a
    // profile's line is drawn, the clicks are the line's (its tool takes them
    // before they come here).
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            const QPoint at = mouse->position().toPoint();
            if (mainForm().session().Pick != PointPick::None) {
                picking_ = true;
                return true;
            }
            drag_ = onObserverMark(at) ? Drag::Observer : Drag::Light;
            drag_ == Drag::Observer ? moveObserver(at) : moveLight(at);
            drawing_->request();
            return true;
        }
        case QEvent::MouseMove: {
            if (drag_ == Drag::None) break;
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->buttons() & Qt::LeftButton)) {
                // The release went elsewhere (a menu opened by the keyboard
                // took it): the drag ended where the pointer last was.
                endDrag();
                break;
            }
            const QPoint at = mouse->position().toPoint();
            drag_ == Drag::Observer ? moveObserver(at) : moveLight(at);
            drawing_->request();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            const QPoint at = mouse->position().toPoint();
            if (picking_) {
                picking_ = false;
                const std::optional<GridCell> cell = cellAtMapPixel(scene_->grid(), at.x(), at.y());
                mainForm().run([cell](Session& session) { PickPointOnMap(session, cell); });
                return true;
            }
            if (drag_ == Drag::None) break;
            drag_ == Drag::Observer ? moveObserver(at) : moveLight(at);
            endDrag();
            return true;
        }
        default: break;
    }
    return ChildForm::eventFilter(watched, event);
}

void TfrmRelief::endDrag() {
    drag_ = Drag::None;
    drawing_->cancel();
    drawRelief();
}

void TfrmRelief::moveLight(QPoint at) {
    mainForm().run([&](Session& session) { ReliefViewLightDrag(session, *scene_, at.x(), at.y()); });
    reliefCurrent_ = false;
}

void TfrmRelief::moveObserver(QPoint at) {
    // Beyond the picture the observer stays at its edge.
    const int x = std::clamp(at.x(), 0, imgRelief->width() - 1), y = std::clamp(at.y(), 0, imgRelief->height() - 1);
    if (const auto cell = cellAtMapPixel(scene_->grid(), x, y)) viewshed_->moveObserver(*cell);
}

void TfrmRelief::drawRelief() {
    mainForm().run([this](Session& session) {
        if (!reliefCurrent_) relief_ = scene_->draw().relief;
        reliefCurrent_ = true;
        RgbImage picture = viewshed_ ? viewshed_->drawOver(relief_) : relief_;
        drawContoursOver(picture, scene_->grid());
        drawOverlaysOver(picture, session);
        imgRelief->setImage(picture);
        if (viewshed_ && session.ui.activeView() == ViewKind::ReliefView) session.ui.showStatus(statusText());
    });
    drawn();
}

}  // namespace tessel2
