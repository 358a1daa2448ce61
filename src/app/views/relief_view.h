#pragma once

#include <QLabel>
#include <memory>

#include "app/views/contour_layer.h"
#include "app/views/scene_view.h"

namespace tessel2 {

struct ReliefPicture;
class ReliefScene;

// The Relief View: a shaded relief drawn by a レリーフ command, with the
// labels and legend of a drape, and the contours asked for over it. At most
// one exists (ViewKind::ReliefView).
// A left drag on the relief moves the light over the sky seen as a dome
// from above; the relief follows the pointer, and the status line shows the
// light while the view is active.
class TfrmRelief : public SceneView, public ContourLayer {
    Q_OBJECT
public:
    TfrmRelief(TMainForm& mainForm, const ReliefPicture& picture, std::unique_ptr<ReliefScene> scene);
    ~TfrmRelief() override;

    PictureBox* imgRelief;
    QLabel* lblRegionName;
    QLabel* lblVar2Name;
    QLabel* lblMin;
    QLabel* lblMax;

    void FormClose() override;
    std::string statusText() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contoursChanged() override { drawRelief(); }

private:
    void moveLight(QPoint at);
    // The final picture of a drag, drawn at once.
    void endDrag();
    void drawRelief();

    std::unique_ptr<ReliefScene> scene_;
    bool dragging_ = false;
};

}  // namespace tessel2
