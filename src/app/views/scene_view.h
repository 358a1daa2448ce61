#pragma once

#include <QLabel>
#include <array>
#include <functional>
#include <string>

#include "app/frame/child_form.h"
#include "app/views/view_controls.h"

namespace tessel2 {

class LatestDrawing;

// What the Relief View and the Surface View share: a window of a fixed
// client size whose picture the mouse moves, drawn again from the view's
// scene (its parameters and cells) through the drawing tessel2-cli uses;
// the colour strip and the class or category boxes of a drape; and, while
// the view is active, its scene's text on the status line.
class SceneView : public ChildForm {
    Q_OBJECT
public:
    PictureBox* imgLegend = nullptr;
    std::array<QLabel*, 15> shpCatBox{};
    std::array<QLabel*, 15> lblCat{};

    void FormActivate() override;
    void FormDeactivate() override;

    // The pictures drawn since the first one.
    int framesDrawn() const { return framesDrawn_; }

protected:
    // The window titled so, of that client size; `draw` draws the picture
    // again when the latest drawing the mouse asked for comes due.
    SceneView(TMainForm& mainForm, const char* title, int clientWidth, int clientHeight, std::function<void()> draw);

    // The drape's boxes in a column at `boxLeft`, their texts at `textLeft`.
    LegendControls makeLegend(int boxLeft, int textLeft);
    // A picture has been put up.
    void drawn() { ++framesDrawn_; }

    LatestDrawing* drawing_;

private:
    int framesDrawn_ = 0;
};

}  // namespace tessel2
