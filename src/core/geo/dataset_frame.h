#pragma once

#include "core/dataset/app_state.h"
#include "core/geo/georeference.h"

namespace tessel2 {

// The frame the dataset's cells are exported in: its georeference, or,
// without one, the local frame in metres (no CRS).
Georeference datasetFrame(const AppState& s);

// The frame of a map picture (a plane map or a relief: MapWidth x 600 pixels
// over the whole grid, cell [x][y] on CellRect(x, y)): pixels of the same top
// left corner, 600 of them spanning the grid's height and XSizeKm / YSizeKm
// times 600 its width, so that each cell's rectangle lies on the cell.
Georeference mapPictureFrame(const AppState& s);

}  // namespace tessel2
