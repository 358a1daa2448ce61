#pragma once

#include <QDialog>

#include "commands/ui/ui.h"

class QLabel;

namespace tessel2 {

// The Viewpoint Setting window: a 400 x 400 window with a prompt and a small
// grey map of the region, in which the user picks the eye and then the light
// of a surface by clicks around the map. A mouse release on the window
// itself goes to the command's handler; one on the map or the prompt does
// nothing. Every move of the pointer over the window goes to the command's
// other handler (the status line then shows what a click there gives). Once
// the eye is picked, a small red cross marks its place. Closing the window
// with its close box is Cancel.
//
// Without a mouse: the arrow keys move a point over the window, a pixel a
// press and ten with Shift, shown by a small blue square (shpKeyMark) and on
// the status line as a move of the pointer there would show it; Return is a
// click at that pixel. The point follows the pointer, and starts where a
// sound eye or light lies: the eye south of the region, the light from the
// north-west, 45 degrees up.
class TfrmSetViewpoint2 : public QDialog {
    Q_OBJECT
public:
    TfrmSetViewpoint2(QWidget* parent, const SmallMapWindow& window, WindowMouseUp mouseUp,
                      WindowMouseMove mouseMove);

    // Shows the window modally: true when the handler closed it.
    static bool run(QWidget* parent, const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                    const WindowMouseMove& mouseMove);

    QLabel* lblMessage;
    QLabel* imgSmallMap;
    // The red cross at the point clicked for the eye; hidden until then.
    QWidget* shpEyeMark;
    // The square around the point of the keys.
    QWidget* shpKeyMark;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void frmSetViewpointMouseUp(int X, int Y);
    QPoint keyPoint() const;
    void moveKeyPoint(QPoint point);

    WindowMouseUp mouseUp_;
    WindowMouseMove mouseMove_;
};

// The relief's light-source window: the same window, for one click.
class TfrmSetLightSource : public TfrmSetViewpoint2 {
    Q_OBJECT
public:
    using TfrmSetViewpoint2::TfrmSetViewpoint2;

    static bool run(QWidget* parent, const SmallMapWindow& window, const WindowMouseUp& mouseUp,
                    const WindowMouseMove& mouseMove);
};

}  // namespace tessel2
