#pragma once

#include "core/dataset/app_state.h"
#include "core/geometry/normals.h"

namespace tessel2 {

// The dataset's geometry as the commands, tests and benches hand it to the
// kernels, which take grids and spacings, never the state.

// The border of the dataset's Data (ExtendBorders of core/ops/geometry.h).
void ExtendBorders(AppState& s);

// Cell spacing in metres of the dataset: XSizeKm / XCount * 1000 and the same along y.
CellSpacing cellSpacingMetres(const AppState& s);

// CellNormal on the dataset's Data with its spacing. Reads the border cells,
// so the caller runs ExtendBorders first.
TVector3 CellNormal(const AppState& s, int x, int y);

}  // namespace tessel2
