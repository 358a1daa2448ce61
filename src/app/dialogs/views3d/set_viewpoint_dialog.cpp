#include "app/dialogs/views3d/set_viewpoint_dialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "app/frame/fonts.h"
#include "app/frame/qt_strings.h"
#include "app/ui/qt_ui.h"
#include "imageio/image_io.h"

namespace tessel2 {

namespace {

template <typename Window>
bool runWindow(QWidget* parent, const SmallMapWindow& window, const WindowMouseUp& mouseUp,
               const WindowMouseMove& mouseMove) {
    Window dialog(parent, window, mouseUp, mouseMove);
    centreOnScreen(&dialog);
    return dialog.exec() == QDialog::Accepted;
}

// A small red cross, 11 x 11 pixels, centred on a point of its parent and
// drawn over the map; clicks go through it to the window.
class CrossMark : public QWidget {
public:
    static constexpr int Arm = 5;

    explicit CrossMark(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(2 * Arm + 1, 2 * Arm + 1);
        hide();
    }
    void showAt(QPoint centre) {
        move(centre - QPoint(Arm, Arm));
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(QColor(255, 0, 0), 1));
        painter.drawLine(0, Arm, 2 * Arm, Arm);
        painter.drawLine(Arm, 0, Arm, 2 * Arm);
    }
};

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

    shpEyeMark = new CrossMark(this);
    shpEyeMark->setObjectName("shpEyeMark");
    // Moves without a button pressed reach mouseMoveEvent, over the map and the prompt too.
    setMouseTracking(true);
}

void TfrmSetViewpoint2::mouseMoveEvent(QMouseEvent* event) {
    QDialog::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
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
    lblMessage->setText(qs(result.message));
    if (result.markPoint) static_cast<CrossMark*>(shpEyeMark)->showAt({X, Y});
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
