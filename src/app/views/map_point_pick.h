#pragma once

#include <QObject>
#include <functional>

class QMenu;

namespace tessel2 {

class TMainForm;
class PictureBox;

// What the Plane and Relief Views share for the viewshed and the panorama:
// a right-click menu on the picture with 可視域(&V)… and 展望図(&A)…, which
// run the menu's commands, and Esc in the view, which drops a click the
// commands wait for.
// `more` adds the view's own items after them.
void addPointPickMenu(PictureBox* picture, TMainForm& mainForm, std::function<void(QMenu&)> more = {});

// Installed on a view window: Esc drops the pick and is not passed on.
class PointPickEscape : public QObject {
    Q_OBJECT
public:
    PointPickEscape(QWidget* view, TMainForm& mainForm);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMainForm& mainForm_;
};

}  // namespace tessel2
