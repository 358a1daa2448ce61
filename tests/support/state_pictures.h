#pragma once

#include <cstdint>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/render/drapes.h"
#include "core/render/picture_inputs.h"
#include "core/render/plane_maps.h"
#include "core/render/relief.h"
#include "core/render/scene/viewpoint_window.h"
#include "core/render/surface.h"

namespace tessel2::testing {

// The pictures of a state's dataset as the commands and tessel2-cli draw
// them: the state mapped onto the pictures' cells and parameters
// (picture_inputs.h), so that a test sets the state as a command leaves it.

inline PlaneMapPicture scalePlaneMapOf(const AppState& s, PlaneScale scale) {
    return drawScalePlaneMap(dataCells(s), scaleMapParams(s, scale), pictureLabels(s));
}
inline PlaneMapPicture classPlaneMapOf(const AppState& s, ClassScale scale) {
    return drawClassPlaneMap(dataCells(s), scale, s.DividerValues, pictureLabels(s));
}
inline PlaneMapPicture categoryPlaneMapOf(const AppState& s, const CategoryLegend& legend) {
    return drawCategoryPlaneMap(dataCells(s), legend);
}
inline PlaneMapPicture dualPlaneMapOf(const AppState& s, DualScale scale) {
    return drawDualPlaneMap(dataCells(s), secondValues(s), dualMapParams(s, scale), pictureLabels(s));
}

// A drape as the drape commands make it: with the state's NegativeAsMissing.
inline Drape withStateAnswer(const AppState& s, Drape d) {
    d.negativeAsMissing = s.NegativeAsMissing;
    return d;
}

// The relief's shade level of every cell of the state's dataset, as the
// drawing computes them a column at a time (ReliefShading).
class ReliefLevels {
public:
    explicit ReliefLevels(const AppState& s)
        : rows_(static_cast<size_t>(s.YCount) + 1), levels_(static_cast<size_t>(s.XCount) * rows_) {
        ReliefShading shading(dataCells(s), reliefParams(s));
        for (int x = 1; x <= s.XCount; ++x) shading.column(x, &levels_[static_cast<size_t>(x - 1) * rows_]);
    }
    int operator()(int x, int y) const { return levels_[static_cast<size_t>(x - 1) * rows_ + static_cast<size_t>(y)]; }

private:
    size_t rows_;
    std::vector<std::uint8_t> levels_;
};

inline ReliefPicture plainReliefOf(const AppState& s) { return drawPlainRelief(dataCells(s), reliefParams(s)); }
inline ReliefPicture reliefDrapeOf(const AppState& s, const Drape& d) {
    return drawReliefDrape(sceneCells(s), reliefParams(s), withStateAnswer(s, d));
}

inline CornerHeights cornerHeightsOf(const AppState& s) { return CornerHeight(s.dataView(), s.Magnification); }
inline SurfacePicture plainSurfaceOf(const AppState& s, const CornerHeights& corners, int cornerStep = 1) {
    return drawPlainSurface(mapGridOf(s), s.maskAsDrawn(), corners, surfaceParams(s), cornerStep);
}
inline SurfacePicture surfaceDrapeOf(const AppState& s, const CornerHeights& corners, const Drape& d,
                                     int cornerStep = 1) {
    return drawSurfaceDrape(sceneCells(s), corners, surfaceParams(s), withStateAnswer(s, d), cornerStep);
}

// The eye and the target as a click at (X, Y) of the Viewpoint Setting
// window puts them (Viewpoint, ViewTarget), at the state's MeanHeight.
inline void placeEyeByClick(AppState& s, int X, int Y) {
    const EyeAndTarget placed = eyeByClick(X, Y, s.XSizeKm, s.YSizeKm, s.MeanHeight);
    s.Viewpoint = placed.eye;
    s.ViewTarget = placed.target;
}

}  // namespace tessel2::testing
