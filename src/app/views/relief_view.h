#pragma once

#include <QLabel>
#include <array>
#include <memory>

#include "app/frame/child_form.h"
#include "app/views/profile_line_tool.h"
#include "app/views/view_controls.h"

namespace tessel2 {

struct ReliefPicture;
class ReliefScene;
class LatestDrawing;

// The Relief View: a shaded relief drawn by a レリーフ command, with the
// labels and legend of a drape. At most one exists (ViewKind::ReliefView).
// A left drag on the relief moves the light over the sky seen as a dome
// from above; the relief follows the pointer, and the status line shows the
// light while the view is active. The profile's line is drawn and shown
// over the relief (the drag is then off), and the right-click menu starts one.
class TfrmRelief : public ChildForm, public ProfileLineHost {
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
    ProfileLineTool& profileLineTool() override { return *profileLine_; }

    // The pictures drawn since the first one (each drag's moves and release).
    int framesDrawn() const { return framesDrawn_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void moveLight(QPoint at);
    // The final picture of a drag, drawn at once.
    void endDrag();
    void drawRelief();

    std::unique_ptr<ReliefScene> scene_;
    LatestDrawing* drawing_;
    ProfileLineTool* profileLine_ = nullptr;  // made once the picture is there
    bool dragging_ = false;
    int framesDrawn_ = 0;
};

}  // namespace tessel2
