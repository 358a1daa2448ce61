#pragma once

#include <optional>
#include <string>

#include "commands/views3d/views3d_scenes.h"
#include "core/dataset/app_state.h"
#include "core/dataset/grid.h"
#include "core/render/plane_maps.h"
#include "core/render/rgb_image.h"
#include "core/terrain/viewshed_area.h"
#include "core/terrain/viewshed_params.h"

namespace tessel2 {

// What the 可視域 dialog asks and tessel2-cli viewshed takes: heights above
// the ground in metres, the greatest distance in km (none: the whole grid),
// and the curvature with refraction.
struct ViewshedSettings {
    double observerHeight = 1.6;
    double targetHeight = 0;
    std::optional<double> maxDistanceKm;
    Curvature curvature;
};

// The eye of the kernels at a cell: `height` metres above the ground, the
// greatest distance in km (none: the whole grid), the curvature.
Eye eyeAt(GridCell cell, double height, std::optional<double> maxDistanceKm, Curvature curvature);

// The kernels' parameters for an observer at a cell.
ViewshedParams viewshedParams(const ViewshedSettings& settings, GridCell observer);

// The observer's cell at a place in km east and south of the north-west
// corner; an Error when it lies outside the grid.
GridCell cellAtKm(const AppState& s, double xKm, double yKm);

// The viewshed a Relief View shows over its relief: a copy of the heights
// and the mask it was computed on, the observer, and the cells seen. The
// observer moves with the mouse; the cells follow at the next drawing.
class ViewshedLayer {
public:
    // Computes the viewshed from `observer`; throws the kernel's Error when
    // it refuses the observer or the settings.
    ViewshedLayer(const AppState& s, const ViewshedSettings& settings, GridCell observer);

    GridCell observer() const { return observer_; }
    // Puts the observer on another cell, where the viewshed takes one (a
    // cell inside the grid and the mask, with a height); false, and the
    // observer where it was, elsewhere.
    bool moveObserver(GridCell cell);

    // The cells, computed for the observer where it is now (VisibleCell,
    // HiddenCell, UnconsideredCell).
    const Grid& cells();
    ViewshedArea area();
    // The relief with the seen cells tinted and the observer marked.
    RgbImage drawOver(const RgbImage& relief);
    // "観測点 X, Y 可視域 A km² (P %)" for the status line: the observer and
    // the area of the cells last computed.
    std::string statusText() const;
    // The cells into WorkData with the result's names, for the save step of
    // the operations.
    void storeResult(AppState& s);

private:
    void compute();
    GridView heights() const;
    MaskView mask() const;  // the mask in force when the viewshed was asked for

    SceneGrids grids_;
    bool maskInForce_;
    ViewshedSettings settings_;
    GridCell observer_, computedFor_;
    Grid cells_;
    ViewshedArea area_;
    bool current_ = false;
};

// The result's names: the variable "可視域", no unit.
inline constexpr const char* ViewshedVariableName = "可視域";

// The viewshed of the dataset from `observer` into WorkData with the
// result's names, as the menu command and tessel2-cli viewshed save it.
void computeViewshedResult(AppState& s, const ViewshedSettings& settings, GridCell observer);

}  // namespace tessel2
