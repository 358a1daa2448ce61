#pragma once

#include "cli/cli_support.h"
#include "core/dataset/app_state.h"
#include "core/render/map_furniture_layout.h"
#include "core/render/rgb_image.h"

namespace tessel2::cli {

// --scale-bar, --north-arrow, --graticule and --title TEXT on a map picture
// (plane, relief), as the 地図の体裁 dialog sets them for the views.
void addFurnitureOptions(CLI::App* command, FurnitureOptions& options);

// The furniture asked for over a map picture of the dataset (MapWidth x 600
// over the whole grid); nothing when none is asked for.
void drawRequestedFurniture(RgbImage& map, const AppState& s, const FurnitureOptions& options);

}  // namespace tessel2::cli
