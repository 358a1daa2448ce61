/*
 * Keeps what a relief or surface picture was drawn from, so that it can be drawn again after the
 * mouse has moved the light or the eye. The constructors copy the cells they need out of the
 * state, and later drawings use those copies. Mouse calls change the light or the orbit and carry
 * the result into the drawing parameters, which the next drawing reads. On the surface, full
 * pictures and previews are also timed, and the last cost decides how coarse the next preview is.
 */
#include "commands/views3d/views3d_scenes.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/render/picture_inputs.h"
#include "core/render/plane_maps.h"
#include "core/render/scene/projection.h"
#include "core/render/scene/viewpoint_window.h"
#include "core/terrain/surface_contours.h"

namespace tessel2 {

namespace {

// Times a drawing in milliseconds.
class Stopwatch {
public:
    double millis() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    // Read at construction, so a watch has to be declared just before the drawing it times.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

std::string sceneStatusText(LightAngles light, const std::optional<TVector3>& eye) {
    std::string text;
    if (eye)
        text = "視点 " + kmText(eye->x) + ", " + kmText(eye->y) + " km 高さ " + kmText(eye->z) + " km ";
    return text + "光源 方位 " + angleText(light.azimuth) + "° 高度 " + angleText(light.altitude) + "°";
}

// --- The cells ---

namespace {

// Cells 1..xCount by 1..yCount of a grid into another.
void copyCells(const Grid& from, Grid& to, int xCount, int yCount) {
    // Cells count from 1, so index 0 is skipped in both directions.
    for (int x = 1; x <= xCount; ++x) std::copy_n(from[x].begin() + 1, yCount, to[x].begin() + 1);
}

}  // namespace

// MaskActive plays no part here: as in AppState::maskAsDrawn, a picture shows the mask whether or
// not it is in force.
SceneGrids::SceneGrids(const AppState& s, bool heights, bool draped)
    : grid_(mapGridOf(s)), masked_(!s.MaskData.knownZero()), labels_(pictureLabels(s)) {
    if (heights) copyCells(s.Data, heights_, s.XCount, s.YCount);
    if (draped) copyCells(s.WorkData, draped_, s.XCount, s.YCount);
    if (masked_) copyCells(s.MaskData, mask_, s.XCount, s.YCount);
}

// The result points into this object and must not outlive it. The height and drape grids are
// passed even when the constructor left them unfilled; a null mask means every cell is inside.
SceneCells SceneGrids::cells() const {
    const int n = grid_.XCount, m = grid_.YCount;
    return {{grid_, {&heights_, n, m}, {masked_ ? &mask_ : nullptr}}, {&draped_, n, m}, labels_};
}

namespace {

// The image drape colours by its picture, the others by the second variable.
bool drawsDrapedValues(const std::optional<Drape>& drape) { return drape && drape->kind != DrapeKind::Image; }

}  // namespace

// --- Relief ---

ReliefScene::ReliefScene(const AppState& s, const ReliefParams& params, std::optional<Drape> drape)
    : grids_(s, true, drawsDrapedValues(drape)),
      params_(params),
      drape_(std::move(drape)),
      light_(lightAnglesTravelling(params.lightTravels)) {}

ReliefPicture ReliefScene::draw() const { return drawReliefPicture(grids_.cells(), params_, drape_); }

void ReliefScene::setLightAt(int px, int py) {
    // The angles feed the status line and the vector feeds the drawing, so both change together.
    light_ = lightOnPicture(px, py, MapWidth(grid().XSizeKm, grid().YSizeKm), PlaneMapHeight);
    params_.lightTravels = reliefLight(light_);
}

// --- Surface ---

SurfaceScene::SurfaceScene(const AppState& s, CornerHeights corners, const SurfaceParams& params,
                           std::optional<Drape> drape)
    : grids_(s, false, drawsDrapedValues(drape)),
      corners_(std::move(corners)),
      params_(params),
      drape_(std::move(drape)),
      eye_(params.eye),
      light_(lightAnglesTowards(params.towardsLight)),
      orbit_(orbitOf(params.eye, params.target)),
      orbitAtPress_(orbit_) {
    // The first picture is drawn from the command's own values; the status
    // line shows them rounded, as every later picture is drawn.
    if (eyeHasView(roundedEye(eye_), params.target)) eye_ = roundedEye(eye_);
}

SurfacePicture SurfaceScene::draw() {
    const Stopwatch watch;
    SurfacePicture picture = drawSurfacePicture(grids_.cells(), corners_, params_, drape_);
    measured(watch.millis(), 1);
    return picture;
}

RgbImage SurfaceScene::drawPreview() {
    const int step = previewStep();
    const Stopwatch watch;
    RgbImage preview = drawSurfacePicture(grids_.cells(), corners_, params_, drape_, step).surface;
    measured(watch.millis(), step);
    return preview;
}

// The lines are placed with the present parameters, so the picture must have been drawn since the
// eye last moved.
void SurfaceScene::drawContours(RgbImage& picture, const ContourOverlay& contours) const {
    drawSurfaceContours(picture, grids_.grid(), corners_, params_, contours.lines, contours.settings.style);
}

int SurfaceScene::previewStep() const {
    return previewCornerStep(millisPerCell_, grids_.grid().XCount, grids_.grid().YCount, PreviewBudgetMillis);
}

void SurfaceScene::measured(double millis, int cornerStep) {
    const MapGrid& g = grids_.grid();
    // A partial step at the edge counts as a cell: 100 by 50 cells at step 3 give 34 * 17 = 578.
    // Integer division would cut this to 33 * 16 before the rounding up.
    const double cells = std::ceil(double(g.XCount) / cornerStep) * std::ceil(double(g.YCount) / cornerStep);
    millisPerCell_ = millis / cells;
}

void SurfaceScene::orbitBy(int dx, int dy) {
    // Counted from the press, not from the last move: dx 10 and then 15 leaves the orbit 15 pixels
    // on, not 25.
    orbit_ = orbitDragged(orbitAtPress_, dx, dy);
    moveEye();
}

void SurfaceScene::zoom(int notches) {
    const MapGrid& g = grids_.grid();
    orbit_ = orbitZoomed(orbit_, notches, std::hypot(double(g.XSizeKm), double(g.YSizeKm)));
    moveEye();
}

void SurfaceScene::setLightAt(int px, int py) {
    light_ = lightOnPicture(px, py, SurfacePictureWidth, SurfacePictureHeight);
    apply();
}

void SurfaceScene::moveEye() {
    // Only the eye is rounded; orbit_ keeps its full precision, so rounding does not build up over
    // many moves. Without a view the last good eye stays.
    const TVector3 eye = roundedEye(eyeOnOrbit(orbit_, params_.target));
    if (eyeHasView(eye, params_.target)) eye_ = eye;
    apply();
}

// Until the first call params_ holds the command's unrounded eye, so even a change of light alone
// switches the drawing to eye_.
void SurfaceScene::apply() {
    params_.eye = eye_;
    params_.towardsLight = surfaceLight(light_);
}

}  // namespace tessel2
