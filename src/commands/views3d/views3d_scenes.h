#pragma once

#include <optional>
#include <string>

#include "core/dataset/app_state.h"
#include "core/render/drapes.h"
#include "core/render/scene/light_angles.h"
#include "core/render/scene/orbit.h"
#include "core/terrain/contour_overlay.h"

namespace tessel2 {

// What the Relief View and the Surface View draw from once their first
// picture is up: the parameters of the picture, which the mouse moves, the
// drape, and copies of the cells it is drawn over. A view keeps its scene
// and draws again through the drawing tessel2-cli uses, so that a picture
// after a drag is the one `tessel2-cli relief|surface` draws for the values
// on the status line.

// The status line of a 3-D view: the light, and on the surface the eye
// before it ("視点 X, Y km 高さ Z km 光源 方位 A° 高度 H°").
std::string sceneStatusText(LightAngles light, const std::optional<TVector3>& eye = std::nullopt);

// The cells a scene keeps of the state it was drawn from, for the commands
// move on and change the state's (the dataset edited, WorkData refilled, the
// mask changed): copies of the heights (Data) and the draped values
// (WorkData) where the scene draws them, and of the mask unless every cell
// lies inside; the grid they lie on and the labels' names.
class SceneGrids {
public:
    SceneGrids(const AppState& s, bool heights, bool draped);
    SceneGrids(const SceneGrids&) = delete;
    SceneGrids& operator=(const SceneGrids&) = delete;

    // The cells to draw, pointing into the copies.
    SceneCells cells() const;
    const MapGrid& grid() const { return grid_; }

private:
    MapGrid grid_;
    Grid heights_, draped_, mask_;
    bool masked_;
    PictureLabels labels_;
};

// The shaded relief, its light dragged over the picture.
class ReliefScene {
public:
    // The relief the command drew from the state's cells with these
    // parameters (the unit light it picked) and drape. The first draw()
    // gives its picture.
    ReliefScene(const AppState& s, const ReliefParams& params, std::optional<Drape> drape);

    ReliefPicture draw() const;

    const MapGrid& grid() const { return grids_.grid(); }
    LightAngles light() const { return light_; }
    // The light picked at pixel (px, py) of the MapWidth x 600 picture: the
    // sky as a dome over the picture (lightOnPicture).
    void setLightAt(int px, int py);
    std::string statusText() const { return sceneStatusText(light_); }

private:
    SceneGrids grids_;
    ReliefParams params_;
    std::optional<Drape> drape_;
    LightAngles light_;
};

// The perspective surface: the eye orbits the target and comes nearer or
// goes farther, the light is dragged over the picture. While the mouse moves
// it, a preview from every K-th corner keeps a frame within PreviewBudgetMillis.
class SurfaceScene {
public:
    static constexpr double PreviewBudgetMillis = 50;

    // The surface the command drew from the state's mask and second
    // variable, its corner heights, these parameters (the unit light) and
    // drape.
    SurfaceScene(const AppState& s, CornerHeights corners, const SurfaceParams& params, std::optional<Drape> drape);

    // The full picture. Its time, like a preview's, is measured for the
    // choice of the preview's corner step.
    SurfacePicture draw();
    // A preview of the picture draw() gives, from every previewStep()-th
    // corner (the full picture when that is quick enough).
    RgbImage drawPreview();
    // K: the least that keeps a preview within the budget, by what the last
    // drawing cost per cell (1 when that is unknown).
    int previewStep() const;

    // The lines on the terrain of a picture draw() gave (drawSurfaceContours).
    void drawContours(RgbImage& picture, const ContourOverlay& contours) const;

    TVector3 eye() const { return eye_; }
    LightAngles light() const { return light_; }

    // A drag of the eye: it starts at the present orbit, and then each move
    // gives the pixels (dx, dy) dragged since (orbitDragged).
    void beginOrbit() { orbitAtPress_ = orbit_; }
    void orbitBy(int dx, int dy);
    // Notches of the wheel, forward positive (orbitZoomed over the region's diagonal).
    void zoom(int notches);
    // The light picked at pixel (px, py) of the 960 x 600 picture (lightOnPicture).
    void setLightAt(int px, int py);

    std::string statusText() const { return sceneStatusText(light_, eye_); }

private:
    // The eye of orbit_, rounded, unless it has no view from there.
    void moveEye();
    // The eye and the light into the parameters the drawing takes.
    void apply();
    void measured(double millis, int cornerStep);

    SceneGrids grids_;
    CornerHeights corners_;
    SurfaceParams params_;
    std::optional<Drape> drape_;
    TVector3 eye_;
    LightAngles light_;
    Orbit orbit_, orbitAtPress_;
    double millisPerCell_ = 0;
};

}  // namespace tessel2
