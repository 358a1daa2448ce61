#pragma once

#include "core/dataset/app_state.h"

namespace tessel2 {

// The operations on each cell's 3 by 3 neighbourhood. Each extends the border
// of Data (ExtendBorders), computes every cell of the dataset into WorkData
// and sets the result's names VariableName2 and UnitName2; nothing else of
// the dataset changes. A grid with fewer than 3 cells along an axis is
// refused with an Error before anything changes.

// Mean of the nine values. Names: VariableName + "・平滑", UnitName.
void smooth(AppState& s);
// Largest minus smallest of the nine values. VariableName + "・起伏", UnitName.
void reliefEnergy(AppState& s);
// 4 h minus the four edge neighbours (a peak is positive).
// VariableName + "・ラプラシアン", UnitName.
void laplacian(AppState& s);
// Slope in degrees from the cell normal: 0 flat, towards 90 vertical.
// VariableName + "・傾斜", "度".
void gradient(AppState& s);
// Direction of fall in degrees clockwise from decreasing y (the top of the
// views), 0 <= a < 360; 0 for a flat cell. VariableName + "・斜面方位", "度".
void aspect(AppState& s);

// Refuses (Error naming the file) a dataset with fewer than 3 cells along an
// axis: the extrapolated border needs two cells beside every edge.
void requireNeighbourhoods(const AppState& s);

}  // namespace tessel2
