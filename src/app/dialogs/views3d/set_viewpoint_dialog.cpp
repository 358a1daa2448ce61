#include "app/dialogs/views3d/set_viewpoint_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <optional>

#include "app/dialogs/dialog_support.h"
#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"
#include "core/render/scene/viewpoint_window.h"
#include "imageio/qimage_pixels.h"

namespace tessel2 {

namespace {

template <typename Window>
bool runWindow(QWidget* parent, const SmallMapWindow& window, const WindowMouseUp& mouseUp,
               const WindowMouseMove& mouseMove) {
    Window dialog(parent, window, mouseUp, mouseMove);
    centreOnScreen(&dialog);
    return dialog.exec() == QDialog::Accepted;
}

// A mark centred on a point of its parent, drawn over the map; clicks go
// through it to the window. The eye's: a red cross, 11 x 11 pixels. The
// keys': a blue square, 9 x 9, with the point's pixel in its middle.
class PointMark : public QWidget {
public:
    enum Shape { RedCross, BlueSquare };

    PointMark(QWidget* parent, Shape shape) : QWidget(parent), shape_(shape), half_(shape == RedCross ? 5 : 4) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(2 * half_ + 1, 2 * half_ + 1);
    }
    QPoint point() const { return pos() + QPoint(half_, half_); }
    void placeAt(QPoint point) {
        move(point - QPoint(half_, half_));
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int full = 2 * half_;
        if (shape_ == RedCross) {
            painter.setPen(QPen(QColor(255, 0, 0), 1));
            painter.drawLine(0, half_, full, half_);
            painter.drawLine(half_, 0, half_, full);
        } else {
            const QColor blue(0, 0, 255);
            painter.setPen(QPen(blue, 1));
            painter.drawRect(0, 0, full, full);
            painter.fillRect(half_, half_, 1, 1, blue);
        }
    }

private:
    Shape shape_;
    int half_;
};

// Where the keys' point starts for a prompt: for the eye due south of the
// region's centre, a map's height from it; for the light 45 degrees up from
// the north-west. Other messages leave it where it is.
std::optional<QPoint> keyStartFor(const QString& prompt) {
    if (prompt == qs(ViewpointPrompt)) return QPoint(200, 300);
    if (prompt == qs(LightPrompt)) return QPoint(129, 129);
    return std::nullopt;
}

}  // namespace

TfrmSetViewpoint2::TfrmSetViewpoint2(QWidget* parent, const SmallMapWindow& window, WindowMouseUp mouseUp,
                                     WindowMouseMove mouseMove)
    : QDialog(parent), mouseUp_(std::move(mouseUp)), mouseMove_(std::move(mouseMove)) {
    setWindowTitle("Viewpoint Setting");
    // A dialog frame with the system menu only (its close box is Cancel).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(windowFont(ProportionalFontName, 12));
    setFixedSize(ViewpointWindowSize, ViewpointWindowSize);

    const WindowRect m = MessageLabelRect;
    lblMessage = new QLabel(qs(window.message), this);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setGeometry(m.left, m.top, m.width, m.height);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const WindowRect p = window.place;
    imgSmallMap = new QLabel(this);
    imgSmallMap->setObjectName("imgSmallMap");
    imgSmallMap->setGeometry(p.left, p.top, p.width, p.height);
    imgSmallMap->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgSmallMap->setPixmap(QPixmap::fromImage(toQImage(window.map)));

    shpEyeMark = new PointMark(this, PointMark::RedCross);
    shpEyeMark->setObjectName("shpEyeMark");
    shpEyeMark->hide();
    shpKeyMark = new PointMark(this, PointMark::BlueSquare);
    shpKeyMark->setObjectName("shpKeyMark");
    moveKeyPoint(keyStartFor(lblMessage->text()).value_or(QPoint(200, 200)));
    // Moves without a button pressed reach mouseMoveEvent, over the map and the prompt too.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

QPoint TfrmSetViewpoint2::keyPoint() const { return static_cast<PointMark*>(shpKeyMark)->point(); }

void TfrmSetViewpoint2::moveKeyPoint(QPoint point) { static_cast<PointMark*>(shpKeyMark)->placeAt(point); }

void TfrmSetViewpoint2::keyPressEvent(QKeyEvent* event) {
    // The arrows move the point a pixel (ten with Shift) inside the window,
    // and the line says what a click there gives; Return clicks there.
    const int step = event->modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
    QPoint move;
    switch (event->key()) {
    case Qt::Key_Left: move = {-step, 0}; break;
    case Qt::Key_Right: move = {step, 0}; break;
    case Qt::Key_Up: move = {0, -step}; break;
    case Qt::Key_Down: move = {0, step}; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: return frmSetViewpointMouseUp(keyPoint().x(), keyPoint().y());
    default: return QDialog::keyPressEvent(event);
    }
    const QPoint to = keyPoint() + move;
    const QPoint inside(std::clamp(to.x(), 0, width() - 1), std::clamp(to.y(), 0, height() - 1));
    moveKeyPoint(inside);
    if (mouseMove_) mouseMove_(inside.x(), inside.y());
}

void TfrmSetViewpoint2::mouseMoveEvent(QMouseEvent* event) {
    QDialog::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    // The keys go on from where the pointer is.
    if (rect().contains(at)) moveKeyPoint(at);
    if (mouseMove_) mouseMove_(at.x(), at.y());
}

void TfrmSetViewpoint2::leaveEvent(QEvent* event) {
    QDialog::leaveEvent(event);
    if (mouseMove_) mouseMove_(-1, -1);
}

void TfrmSetViewpoint2::mouseReleaseEvent(QMouseEvent* event) {
    QDialog::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    frmSetViewpointMouseUp(at.x(), at.y());
}

void TfrmSetViewpoint2::frmSetViewpointMouseUp(int X, int Y) {
    // A release over the map or the prompt belongs to them and does nothing
    // (tessel2-cli refuses such clicks by the same places).
    if (imgSmallMap->geometry().contains(X, Y) || lblMessage->geometry().contains(X, Y) || !rect().contains(X, Y))
        return;
    const WindowClickResult result = mouseUp_(X, Y);
    if (result.close) return accept();
    const QString message = qs(result.message);
    if (message != lblMessage->text())
        if (const auto start = keyStartFor(message)) moveKeyPoint(*start);
    lblMessage->setText(message);
    if (result.markPoint) {
        static_cast<PointMark*>(shpEyeMark)->placeAt({X, Y});
        shpEyeMark->show();
    }
}

bool TfrmSetViewpoint2::run(QWidget* parent, const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                            const WindowMouseMove& mouseMove) {
    return runWindow<TfrmSetViewpoint2>(parent, window, mouseUp, mouseMove);
}

bool TfrmSetLightSource::run(QWidget* parent, const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                             const WindowMouseMove& mouseMove) {
    return runWindow<TfrmSetLightSource>(parent, window, mouseUp, mouseMove);
}

}  // namespace tessel2
