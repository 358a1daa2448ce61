#pragma once

#include <QLabel>
#include <array>
#include <memory>

#include "app/frame/child_form.h"
#include "app/views/map_overlays.h"
#include "app/views/view_controls.h"

namespace tessel2 {

struct ReliefPicture;
class ReliefScene;
class LatestDrawing;

// The Relief View: a shaded relief drawn by a レリーフ command, with the
// labels and legend of a drape, and the vector layers over it. At most one
// exists (ViewKind::ReliefView).
// A left drag on the relief moves the light over the sky seen as a dome
// from above; the relief follows the pointer, and the status line shows the
// light while the view is active.
class TfrmRelief : public ChildForm, public MapOverlays {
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
    void overlaysChanged() override { drawRelief(); }

    // The pictures drawn since the first one (each drag's moves and release).
    int framesDrawn() const { return framesDrawn_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveLight(QPoint at);
    // The final picture of a drag, drawn at once.
    void endDrag();
    void drawRelief();

    std::unique_ptr<ReliefScene> scene_;
    LatestDrawing* drawing_;
    bool dragging_ = false;
    int framesDrawn_ = 0;
};

}  // namespace tessel2
