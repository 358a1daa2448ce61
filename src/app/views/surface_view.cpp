#include "app/views/surface_view.h"

#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include "app/frame/fonts.h"
#include "app/frame/main_form.h"
#include "app/frame/qt_strings.h"
#include "app/views/latest_drawing.h"
#include "commands/views3d/views3d_commands.h"
#include "core/render/surface.h"

namespace tessel2 {

namespace {

// A notch of an ordinary mouse wheel, in eighths of a degree.
constexpr int WheelNotch = 120;

}  // namespace

TfrmSurface::TfrmSurface(TMainForm& mainForm, const SurfacePicture& p, std::unique_ptr<SurfaceScene> scene)
    : SceneView(mainForm, "Surface View", p.clientWidth, p.clientHeight, [this] { drawPreview(); }),
      scene_(std::move(scene)),
      wheelRest_(new QTimer(this)) {

    imgSurface = new PictureBox(this, "imgSurface", 8, 8, p.surface);
    imgSurface->installEventFilter(this);
    // Moves without a button come too: they end a drag whose release went elsewhere.
    imgSurface->setMouseTracking(true);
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
    LegendControls legend = makeLegend(976, 1008);
    for (QLabel* text : lblCat) text->setFont(windowFont("System", 13));
    legend.show(p.legend);

    wheelRest_->setSingleShot(true);
    wheelRest_->setInterval(WheelRestMillis);
    connect(wheelRest_, &QTimer::timeout, this, [this] {
        if (shownStep_ != 1 && drag_ == Drag::None) drawFull();
    });
}

// Defined where SurfaceScene is a complete class, as deleting it through unique_ptr requires.
TfrmSurface::~TfrmSurface() = default;

void TfrmSurface::FormClose() { mainForm().run(SurfaceViewFormClose); }
std::string TfrmSurface::statusText() const { return scene_->statusText(); }

bool TfrmSurface::eventFilter(QObject* watched, QEvent* event) {
    if (watched != imgSurface) return ChildForm::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            // Every press of the left button starts a drag from its own point,
            // also when the release of the last one went elsewhere.
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            pressedAt_ = mouse->position().toPoint();
            drag_ = mouse->modifiers() & Qt::ShiftModifier ? Drag::Light : Drag::Eye;
            if (drag_ == Drag::Eye) scene_->beginOrbit();
            follow(pressedAt_);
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
            follow(mouse->position().toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (drag_ == Drag::None || mouse->button() != Qt::LeftButton) break;
            follow(mouse->position().toPoint());
            endDrag();
            return true;
        }
        case QEvent::Wheel: {
            // The wheel is the picture's own: it never scrolls the main window's area.
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (drag_ != Drag::None) {
                if (wheel->buttons() & Qt::LeftButton) return true;
                endDrag();
            }
            wheelAngle_ += wheel->angleDelta().y();
            const int notches = wheelAngle_ / WheelNotch;
            wheelAngle_ -= notches * WheelNotch;
            if (notches == 0) return true;
            mainForm().run([&](Session& session) { SurfaceViewWheel(session, *scene_, notches); });
            drawing_->request();
            wheelRest_->start();
            return true;
        }
        default: break;
    }
    return ChildForm::eventFilter(watched, event);
}

void TfrmSurface::endDrag() {
    drag_ = Drag::None;
    drawing_->cancel();
    drawFull();
}

void TfrmSurface::follow(QPoint at) {
    mainForm().run([&](Session& session) {
        // The eye gets the whole offset since the press: pressed at (100, 80), a move to (130, 70)
        // sends 30 and -10, and one to (140, 70) sends 40 and -10. The light gets the position in
        // the picture itself.
        if (drag_ == Drag::Eye)
            SurfaceViewOrbitDrag(session, *scene_, at.x() - pressedAt_.x(), at.y() - pressedAt_.y());
        else
            SurfaceViewLightDrag(session, *scene_, at.x(), at.y());
    });
    drawing_->request();
}

void TfrmSurface::drawPreview() {
    mainForm().run([this](Session&) {
        shownStep_ = scene_->previewStep();
        imgSurface->setImage(scene_->drawPreview());
    });
    drawn();
}

void TfrmSurface::drawFull() {
    wheelRest_->stop();
    mainForm().run([this](Session&) {
        RgbImage surface = scene_->draw().surface;
        if (contours()) scene_->drawContours(surface, *contours());
        imgSurface->setImage(surface);
        shownStep_ = 1;
    });
    drawn();
}

}  // namespace tessel2
