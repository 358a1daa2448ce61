/*
 * Builds the fixed-size window a 3-D view draws in, ties its redraw callback to a LatestDrawing,
 * and runs the session commands for activation and deactivation through the main form.
 */
#include "app/views/scene_view.h"

#include "app/frame/fonts.h"
#include "app/frame/main_form.h"
#include "app/views/latest_drawing.h"
#include "commands/views3d/views3d_commands.h"

namespace tessel2 {

SceneView::SceneView(TMainForm& mainForm, const char* title, int clientWidth, int clientHeight,
                     std::function<void()> draw)
    : ChildForm(mainForm), drawing_(new LatestDrawing(this, std::move(draw))) {
    setWindowTitle(title);
    setFont(windowFont(ProportionalFontName, 12));
    paintInWindowColours(this);
    setFixedSize(clientWidth, clientHeight);
}

// The label pointers are copied into the view as well, so subclasses can still restyle them after
// the returned legend is gone.
LegendControls SceneView::makeLegend(int boxLeft, int textLeft) {
    LegendControls legend(this, boxLeft, textLeft);
    shpCatBox = legend.shpCatBox;
    lblCat = legend.lblCat;
    return legend;
}

void SceneView::FormActivate() {
    mainForm().run([this](Session& session) { SceneViewFormActivate(session, statusText()); });
}

void SceneView::FormDeactivate() { mainForm().run(SceneViewFormDeactivate); }

}  // namespace tessel2
