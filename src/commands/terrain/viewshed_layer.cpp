/*
 * Computes which cells are visible from an observer and keeps the result for drawing, status text
 * and saving. A ViewshedLayer computes once when built; moveObserver then only marks the result as
 * out of date, and the next call that needs the cells computes it again. Storing copies the cells
 * into the state's WorkData. computeViewshedResult takes the same calculation straight to the
 * state without a layer.
 */
#include "commands/terrain/viewshed_layer.h"

#include <cmath>

#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/render/picture_inputs.h"
#include "core/terrain/viewshed_picture.h"
#include "core/terrain/viewshed_sweep.h"

namespace tessel2 {

Eye eyeAt(GridCell cell, double height, std::optional<double> maxDistanceKm, Curvature curvature) {
    Eye eye;
    eye.x = cell.x;
    eye.y = cell.y;
    eye.height = height;
    // Kilometres become metres, 2.5 giving 2500. Without a limit the Eye keeps its default
    // distance.
    if (maxDistanceKm) eye.maxDistance = *maxDistanceKm * 1000;
    eye.curvature = curvature;
    return eye;
}

ViewshedParams viewshedParams(const ViewshedSettings& settings, GridCell observer) {
    return {eyeAt(observer, settings.observerHeight, settings.maxDistanceKm, settings.curvature), settings.targetHeight};
}

GridCell cellAtKm(const AppState& s, double xKm, double yKm) {
    // Cells count from 1. With 100 cells over 10 km, 2.34 km gives floor(23.4) + 1 = 24; exactly
    // 10 km gives 101 and is refused, so the far edge is outside the grid.
    const double cx = std::floor(xKm * s.XCount / s.XSizeKm) + 1, cy = std::floor(yKm * s.YCount / s.YSizeKm) + 1;
    // Tested while still a double, since converting a number too large for int is undefined. The
    // negated form refuses a NaN too.
    if (!(cx >= 1 && cx <= s.XCount && cy >= 1 && cy <= s.YCount))
        throw Error("観測点 " + FormatValue(xKm) + ", " + FormatValue(yKm) + " km はグリッドの外です。",
                    "the point " + FormatValue(xKm) + ", " + FormatValue(yKm) + " km lies outside the grid");
    return {static_cast<int>(cx), static_cast<int>(cy)};
}

namespace {

Grid computeCells(const GridView& heights, const MaskView& mask, const MapGrid& grid, const ViewshedSettings& settings,
                  GridCell observer) {
    return viewshed(heights, mask, cellSpacingMetres(grid), viewshedParams(settings, observer));
}

void storeCells(AppState& s, const Grid& cells) {
    // Copies cells 1 to XCount and 1 to YCount only; the rest of WorkData keeps its contents.
    for (int x = 1; x <= s.XCount; ++x)
        for (int y = 1; y <= s.YCount; ++y) s.WorkData[x][y] = cells[x][y];
    s.VariableName2 = ViewshedVariableName;
    s.UnitName2 = "";
}

}  // namespace

ViewshedLayer::ViewshedLayer(const AppState& s, const ViewshedSettings& settings, GridCell observer)
    : grids_(s, true, false), maskInForce_(s.MaskActive), settings_(settings), observer_(observer) {
    compute();
}

GridView ViewshedLayer::heights() const { return grids_.cells().heights.values; }
// Goes by the flag set at construction; without a mask in force, an empty view is passed on.
MaskView ViewshedLayer::mask() const { return maskInForce_ ? grids_.cells().heights.mask : MaskView{}; }

// False means that the cell cannot hold an observer, being outside the grid, masked out or without
// a finite height; the observer then stays where it was.
bool ViewshedLayer::moveObserver(GridCell cell) {
    if (cell == observer_) return true;
    // The bounds are tested first, so the mask and the height are not read for a cell outside the
    // grid.
    if (!heights().contains(cell.x, cell.y) || !mask().takesPart(cell.x, cell.y) ||
        !std::isfinite(heights().at(cell.x, cell.y)))
        return false;
    observer_ = cell;
    // Nothing is computed here, so several moves in a row cost one calculation when the cells are
    // next asked for.
    current_ = false;
    return true;
}

void ViewshedLayer::compute() {
    const MapGrid& grid = grids_.grid();
    cells_ = computeCells(heights(), mask(), grid, settings_, observer_);
    // Measures the cells just computed, so it must follow them.
    area_ = viewshedArea({&cells_, grid.XCount, grid.YCount}, cellSpacingMetres(grid));
    computedFor_ = observer_;
    // Set last: if the calculation throws, the layer stays out of date and tries again at the next
    // use.
    current_ = true;
}

const Grid& ViewshedLayer::cells() {
    if (!current_) compute();
    return cells_;
}

ViewshedArea ViewshedLayer::area() {
    // Called for its effect of bringing area_ up to date along with the cells.
    cells();
    return area_;
}

RgbImage ViewshedLayer::drawOver(const RgbImage& relief) {
    const MapGrid& grid = grids_.grid();
    return drawViewshed(relief, grid, {&cells(), grid.XCount, grid.YCount}, observer_);
}

// Does not recompute. It names the observer the area was computed for, so the two agree even after
// a move; call area or drawOver first to get the new place.
std::string ViewshedLayer::statusText() const {
    return "観測点 " + std::to_string(computedFor_.x) + ", " + std::to_string(computedFor_.y) + " 可視域 " +
           FormatValue(static_cast<float>(area_.squareKm)) + " km² (" +
           FormatValue(static_cast<float>(std::round(area_.percent * 10) / 10)) + " %)";
}

void ViewshedLayer::storeResult(AppState& s) { storeCells(s, cells()); }

void computeViewshedResult(AppState& s, const ViewshedSettings& settings, GridCell observer) {
    // The calculation is finished before storeCells begins to write to the state.
    storeCells(s, computeCells(s.dataView(), s.maskInForce(), mapGridOf(s), settings, observer));
}

}  // namespace tessel2
