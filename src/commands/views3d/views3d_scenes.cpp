#include "commands/views3d/views3d_scenes.h"

#include <chrono>
#include <cmath>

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
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

std::string sceneStatusText(LightAngles light, const std::optional<TVector3>& eye) {
    std::string text;
    if (eye)
        text = "視点 " + kmText(eye->x) + ", " + kmText(eye->y) + " km 高さ " + kmText(eye->z) + " km ";
    return text + "光源 方位 " + angleText(light.azimuth) + "° 高度 " + angleText(light.altitude) + "°";
}

// --- Relief ---

ReliefScene::ReliefScene(const AppState& s, std::optional<Drape> drape)
    : state_(copyForView(s, {.data = true, .workData = drape && drape->kind != DrapeKind::Image, .mask = true})),
      drape_(std::move(drape)),
      light_(lightAnglesTowards({-s.LightVector.x, -s.LightVector.y, -s.LightVector.z})) {}

ReliefPicture ReliefScene::draw() const { return drawReliefPicture(state_, drape_); }

void ReliefScene::setLightAt(int px, int py) {
    light_ = lightOnPicture(px, py, MapWidth(state_.XSizeKm, state_.YSizeKm), PlaneMapHeight);
    state_.LightVector = reliefLight(light_);
}

// --- Surface ---

SurfaceScene::SurfaceScene(const AppState& s, CornerHeights corners, std::optional<Drape> drape)
    : state_(copyForView(s, {.workData = drape && drape->kind != DrapeKind::Image, .mask = true})),
      corners_(std::move(corners)),
      drape_(std::move(drape)),
      eye_(s.Viewpoint),
      light_(lightAnglesTowards(s.LightVector)),
      orbit_(orbitOf(s.Viewpoint, s.ViewTarget)),
      orbitAtPress_(orbit_) {
    // The first picture is drawn from the command's own values; the status
    // line shows them rounded, as every later picture is drawn.
    if (eyeHasView(roundedEye(eye_), s.ViewTarget)) eye_ = roundedEye(eye_);
}

SurfacePicture SurfaceScene::draw() {
    const Stopwatch watch;
    SurfacePicture picture = drawSurfacePicture(state_, corners_, drape_);
    measured(watch.millis(), 1);
    return picture;
}

RgbImage SurfaceScene::drawPreview() {
    const int step = previewStep();
    const Stopwatch watch;
    RgbImage preview = drawSurfacePicture(state_, corners_, drape_, step).surface;
    measured(watch.millis(), step);
    return preview;
}

void SurfaceScene::drawContours(RgbImage& picture, const ContourOverlay& contours) const {
    drawSurfaceContours(picture, state_, corners_, contours.lines, contours.settings.style);
}

int SurfaceScene::previewStep() const {
    return previewCornerStep(millisPerCell_, state_.XCount, state_.YCount, PreviewBudgetMillis);
}

void SurfaceScene::measured(double millis, int cornerStep) {
    const double cells = std::ceil(double(state_.XCount) / cornerStep) * std::ceil(double(state_.YCount) / cornerStep);
    millisPerCell_ = millis / cells;
}

void SurfaceScene::orbitBy(int dx, int dy) {
    orbit_ = orbitDragged(orbitAtPress_, dx, dy);
    moveEye();
}

void SurfaceScene::zoom(int notches) {
    orbit_ = orbitZoomed(orbit_, notches, std::hypot(double(state_.XSizeKm), double(state_.YSizeKm)));
    moveEye();
}

void SurfaceScene::setLightAt(int px, int py) {
    light_ = lightOnPicture(px, py, SurfacePictureWidth, SurfacePictureHeight);
    apply();
}

void SurfaceScene::moveEye() {
    const TVector3 eye = roundedEye(eyeOnOrbit(orbit_, state_.ViewTarget));
    if (eyeHasView(eye, state_.ViewTarget)) eye_ = eye;
    apply();
}

void SurfaceScene::apply() {
    state_.Viewpoint = eye_;
    state_.LightVector = surfaceLight(light_);
}

}  // namespace tessel2
