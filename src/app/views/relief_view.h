#pragma once

#include <QLabel>
#include <memory>

#include "app/views/contour_layer.h"
#include "app/views/map_overlays.h"
#include "app/views/profile_line_tool.h"
#include "app/views/scene_view.h"
#include "core/render/plane_maps.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

struct ReliefPicture;
class ReliefScene;
class ViewshedLayer;

// The Relief View: a shaded relief drawn by a レリーフ command, with the
// labels and legend of a drape, and the contours asked for, the vector
// layers and the map's furniture over it. At most
// one exists (ViewKind::ReliefView).
// A left drag on the relief moves the light over the sky seen as a dome
// from above; the relief follows the pointer, and the status line shows the
// light while the view is active. A viewshed put over it (可視域) tints the
// cells seen; a left drag that starts on the observer's mark moves the
// observer, and the viewshed is computed again for the latest place the
// pointer reached whenever the last drawing is done. The profile's line is
// drawn and shown over the relief (the drags are then off), and the
// right-click menu starts one.
class TfrmRelief : public SceneView, public ContourLayer, public MapOverlays, public ProfileLineHost {
    Q_OBJECT
public:
    TfrmRelief(TMainForm& mainForm, const ReliefPicture& picture, std::unique_ptr<ReliefScene> scene);
    ~TfrmRelief() override;

    PictureBox* imgRelief;
    QLabel* lblRegionName;
    QLabel* lblVar2Name;
    QLabel* lblMin;
    QLabel* lblMax;

    void FormActivate() override;
    void FormDeactivate() override;
    void FormClose() override;
    std::string statusText() const override;
    ProfileLineTool& profileLineTool() override { return *profileLine_; }

    // The viewshed over the relief from now on, replacing one shown before.
    void showViewshed(std::unique_ptr<ViewshedLayer> layer);
    const ViewshedLayer* viewshed() const { return viewshed_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contoursChanged() override { drawRelief(); }
    void overlaysChanged() override { drawRelief(); }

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
    ProfileLineTool* profileLine_ = nullptr;  // made once the picture is there
    // The relief last drawn from the scene, under the viewshed and the
    // contours; drawn again only when the light has moved.
    RgbImage relief_;
    bool reliefCurrent_ = true;
    enum class Drag { None, Light, Observer } drag_ = Drag::None;
    bool picking_ = false;  // a press that puts the point a command asked for
};

}  // namespace tessel2
