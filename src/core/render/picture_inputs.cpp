/*
 * Picks the values each kind of picture needs out of the application state, without computing
 * anything itself. The larger bundles are built from the smaller ones, so a change to the grid or
 * the mask here reaches every picture that uses them.
 */
#include "core/render/picture_inputs.h"

namespace tessel2 {

MapGrid mapGridOf(const AppState& s) { return {s.XCount, s.YCount, s.XSizeKm, s.YSizeKm}; }

MapCells dataCells(const AppState& s) { return {mapGridOf(s), s.dataView(), s.maskAsDrawn()}; }

// The view gets the address of WorkData, so the state must outlive its use.
GridView secondValues(const AppState& s) { return {&s.WorkData, s.XCount, s.YCount}; }

PictureLabels pictureLabels(const AppState& s) {
    return {s.RegionName, {s.VariableName, s.UnitName}, {s.VariableName2, s.UnitName2}};
}

SceneCells sceneCells(const AppState& s) { return {dataCells(s), secondValues(s), pictureLabels(s)}; }

ScaleMapParams scaleMapParams(const AppState& s, PlaneScale scale) {
    return {scale, s.RangeMin, s.RangeMax, s.NegativeAsMissing};
}

DualMapParams dualMapParams(const AppState& s, DualScale scale) {
    return {scale, s.AxisXMin, s.AxisXMax, s.AxisYMin, s.AxisYMax};
}

ReliefParams reliefParams(const AppState& s) { return {s.Magnification, s.LightVector}; }

// The LightVector field also feeds reliefParams, so it must hold the direction in the sense of the
// picture being drawn.
SurfaceParams surfaceParams(const AppState& s) {
    return {s.Viewpoint, s.ViewTarget, s.LightVector, s.Magnification, s.FocalLength};
}

}  // namespace tessel2
