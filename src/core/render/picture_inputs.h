#pragma once

#include "core/dataset/app_state.h"
#include "core/render/drapes.h"
#include "core/render/plane_maps.h"
#include "core/render/relief.h"
#include "core/render/surface.h"

namespace tessel2 {

// The state mapped onto what the pictures are drawn from. The drawing
// functions take cells and parameters, never the state; the commands and
// tessel2-cli map their state through these, and so do the tests, so that
// one state gives one picture everywhere.

// The dataset's grid: its counts and extents.
MapGrid mapGridOf(const AppState& s);
// Data over that grid, with the mask as the pictures show it (maskAsDrawn).
MapCells dataCells(const AppState& s);
// WorkData over the dataset's grid: the second variable.
GridView secondValues(const AppState& s);
// RegionName, VariableName and UnitName, VariableName2 and UnitName2.
PictureLabels pictureLabels(const AppState& s);
// All three: what the relief and the surface are drawn over.
SceneCells sceneCells(const AppState& s);
// The bounds of a continuous plane map (RangeMin, RangeMax) and NegativeAsMissing.
ScaleMapParams scaleMapParams(const AppState& s, PlaneScale scale);
// The bounds of a two-variable map: AxisXMin..AxisXMax and AxisYMin..AxisYMax.
DualMapParams dualMapParams(const AppState& s, DualScale scale);
// Magnification and the relief's LightVector (the way the light travels).
ReliefParams reliefParams(const AppState& s);
// Viewpoint, ViewTarget, the surface's LightVector (towards the light),
// Magnification and FocalLength.
SurfaceParams surfaceParams(const AppState& s);

}  // namespace tessel2
