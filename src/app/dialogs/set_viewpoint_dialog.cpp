/*
 * Shows a small map in a window and reports mouse releases around it to a callback, which decides
 * what they mean. For each one the callback either closes the window as accepted or supplies the
 * next message to show. Both run() functions share one template, and true from them means that the
 * callback ended the window.
 */
#include "app/dialogs/set_viewpoint_dialog.h"

#include <QLabel>
#include <QMouseEvent>

#include "app/fonts.h"
#include "app/qt_strings.h"
#include "app/qt_ui.h"
#include "imageio/image_io.h"

namespace tessel2 {

namespace {

// Window can be any dialog that is built from these three arguments and can be centred and run.
template <typename Window>
bool runWindow(QWidget* parent, const SmallMapWindow& window, const WindowMouseUp& mouseUp) {
    Window dialog(parent, window, mouseUp);
    centreOnScreen(&dialog);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

TfrmSetViewpoint2::TfrmSetViewpoint2(QWidget* parent, const SmallMapWindow& window, WindowMouseUp mouseUp)
    : QDialog(parent), mouseUp_(std::move(mouseUp)) {
    setWindowTitle("Viewpoint Setting");
    // A dialog frame with the system menu only (its close box is Cancel).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Set before the labels are created, as they take their font from the window.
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
}

void TfrmSetViewpoint2::mouseReleaseEvent(QMouseEvent* event) {
    QDialog::mouseReleaseEvent(event);
    // The position is fractional and is rounded to whole pixels, so 10.6 becomes 11.
    const QPoint at = event->position().toPoint();
    frmSetViewpointMouseUp(at.x(), at.y());
}

// Qt hands a release that a plain label ignores on to this window, in the window's coordinates, so
// the labels' areas have to be tested here. After a press inside, the release can also come from
// outside, with an x of -5 for example, and rect() rules that out.
void TfrmSetViewpoint2::frmSetViewpointMouseUp(int X, int Y) {
    // A release over the map or the prompt belongs to them and does nothing
    // (tessel2-cli refuses such clicks by the same places).
    if (imgSmallMap->geometry().contains(X, Y) || lblMessage->geometry().contains(X, Y) || !rect().contains(X, Y))
        return;
    const WindowClickResult result = mouseUp_(X, Y);
    // The message of a closing result is not shown. Otherwise the window stays open and waits for
    // the next click.
    if (result.close) return accept();
    lblMessage->setText(qs(result.message));
}

bool TfrmSetViewpoint2::run(QWidget* parent, const SmallMapWindow& window, const WindowMouseUp& mouseUp) {
    return runWindow<TfrmSetViewpoint2>(parent, window, mouseUp);
}

bool TfrmSetLightSource::run(QWidget* parent, const SmallMapWindow& window, const WindowMouseUp& mouseUp) {
    return runWindow<TfrmSetLightSource>(parent, window, mouseUp);
}

}  // namespace tessel2
