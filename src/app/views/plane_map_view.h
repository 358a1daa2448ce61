#pragma once

#include <QLabel>
#include <array>

#include "app/frame/child_form.h"
#include "app/views/contour_layer.h"
#include "app/views/map_overlays.h"
#include "app/views/profile_line_tool.h"
#include "app/views/view_controls.h"

namespace tessel2 {

struct PlaneMapPicture;

// The Plane View: a plane map with its legend and labels, drawn once by a
// 平面分布図 command, with the contours asked for, the vector layers and the
// map's furniture over it. At most one exists (ViewKind::PlaneView). A mouse
// release on the map is the distance pick; the profile's line is drawn and
// shown over the map, and the right-click menu starts one.
class TfrmPlaneMap : public ChildForm, public ContourLayer, public MapOverlays, public ProfileLineHost {
    Q_OBJECT
public:
    TfrmPlaneMap(TMainForm& mainForm, const PlaneMapPicture& picture);

    PictureBox* imgPlaneMap;
    QLabel* lblRegionName;
    QLabel* lblVariableName;
    QLabel* imgLegend;
    QLabel* lblMin;
    QLabel* lblMax;
    QLabel* imgLegend2;
    QLabel* lblVmax;
    QLabel* lblVVarName;
    QLabel* lblVmin;
    QLabel* lblHVarName;
    QLabel* lblHmin;
    QLabel* lblHmax;
    std::array<QLabel*, 15> shpCatBox;
    std::array<QLabel*, 15> lblCat;

    void FormActivate() override;
    void FormDeactivate() override;
    void FormClose() override;
    ProfileLineTool& profileLineTool() override { return *profileLine_; }

protected:
    void contoursChanged() override { drawOverMap(); }
    void overlaysChanged() override { drawOverMap(); }

private:
    void imgPlaneMapMouseUp(int x, int y);
    // Shows the map with what lies over it: the contours, then the layers
    // and the furniture.
    void drawOverMap();

    RgbImage map_;  // the plane map without what lies over it
    MapGrid grid_;
    ProfileLineTool* profileLine_ = nullptr;  // made once the picture is there
};

}  // namespace tessel2
