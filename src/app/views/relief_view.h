#pragma once

#include <QLabel>
#include <array>
#include <memory>

#include "app/frame/child_form.h"
#include "app/views/view_controls.h"
#include "core/render/plane_maps.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

struct ReliefPicture;
class ReliefScene;
class LatestDrawing;
class ViewshedLayer;

// The Relief View: a shaded relief drawn by a レリーフ command, with the
// labels and legend of a drape. At most one exists (ViewKind::ReliefView).
// A left drag on the relief moves the light over the sky seen as a dome
// from above; the relief follows the pointer, and the status line shows the
// light while the view is active. A viewshed put over it (可視域) tints the
// cells seen; a left drag that starts on the observer's mark moves the
// observer, and the viewshed is computed again for the latest place the
// pointer reached whenever the last drawing is done.
class TfrmRelief : public ChildForm {
    Q_OBJECT
public:
    TfrmRelief(TMainForm& mainForm, const ReliefPicture& picture, std::unique_ptr<ReliefScene> scene);
    ~TfrmRelief() override;

    PictureBox* imgRelief;
    QLabel* lblRegionName;
    QLabel* lblVar2Name;
    PictureBox* imgLegend;
    QLabel* lblMin;
    QLabel* lblMax;
    std::array<QLabel*, 15> shpCatBox;
    std::array<QLabel*, 15> lblCat;

    void FormActivate() override;
    void FormDeactivate() override;
    void FormClose() override;
    std::string statusText() const override;

    // The viewshed over the relief from now on, replacing one shown before.
    void showViewshed(std::unique_ptr<ViewshedLayer> layer);
    const ViewshedLayer* viewshed() const { return viewshed_.get(); }

    // The pictures drawn since the first one (each drag's moves and release).
    int framesDrawn() const { return framesDrawn_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveLight(QPoint at);
    // The observer to the cell under the point, when it may stand there.
    void moveObserver(QPoint at);
    bool onObserverMark(QPoint at) const;
    // The final picture of a drag, drawn at once.
    void endDrag();
    void drawRelief();

    std::unique_ptr<ReliefScene> scene_;
    std::unique_ptr<ViewshedLayer> viewshed_;
    MapGrid grid_;
    // The relief last drawn from the scene, under the viewshed; drawn again
    // only when the light has moved.
    RgbImage relief_;
    bool reliefCurrent_ = true;
    LatestDrawing* drawing_;
    enum class Drag { None, Light, Observer } drag_ = Drag::None;
    bool picking_ = false;  // a press that puts the point a command asked for
    int framesDrawn_ = 0;
};

}  // namespace tessel2
