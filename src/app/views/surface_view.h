#pragma once

#include <QLabel>
#include <QPoint>
#include <memory>

#include "app/views/contour_layer.h"
#include "app/views/scene_view.h"

class QTimer;

namespace tessel2 {

struct SurfacePicture;
class SurfaceScene;

// The Surface View: a perspective surface drawn by a サーフェス command,
// with the labels and legend of a drape (below the picture, outside the
// client area of the plain surface) and the contours asked for on the
// terrain (on full pictures; the previews go without them). At most one exists (ViewKind::SurfaceView).
// On the picture a left drag orbits the eye around the target, Shift + left
// drag moves the light over the sky seen as a dome from above, and the wheel
// brings the eye nearer or farther. While the mouse moves, a preview from
// fewer corners follows the pointer; the full picture comes on release (and
// once the wheel rests). The status line shows the eye and the light while
// the view is active.
class TfrmSurface : public SceneView, public ContourLayer {
    Q_OBJECT
public:
    TfrmSurface(TMainForm& mainForm, const SurfacePicture& picture, std::unique_ptr<SurfaceScene> scene);
    ~TfrmSurface() override;

    PictureBox* imgSurface;
    QLabel* Label1;
    QLabel* lblVar1Name;
    QLabel* Label2;
    QLabel* lblVar2Name;
    QLabel* lblMin2;
    QLabel* lblMax2;

    void FormClose() override;
    std::string statusText() const override;

    // Whether the picture shown is the full one (not a preview).
    bool showsFullPicture() const { return shownStep_ == 1; }

    // How long the wheel must rest before the full picture follows its previews.
    static constexpr int WheelRestMillis = 250;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contoursChanged() override { drawFull(); }

private:
    enum class Drag { None, Eye, Light };
    void follow(QPoint at);
    // The full picture of a drag, drawn at once.
    void endDrag();
    void drawPreview();
    void drawFull();

    std::unique_ptr<SurfaceScene> scene_;
    QTimer* wheelRest_;
    Drag drag_ = Drag::None;
    QPoint pressedAt_;
    int wheelAngle_ = 0;  // eighths of a degree not yet a whole notch
    int shownStep_ = 1;   // the corner step of the picture shown
};

}  // namespace tessel2
