#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/render/rgb_image.h"
#include "core/terrain/contour_overlay.h"

namespace tessel2::cli {

// --contours I[,N] of plane, relief and surface: contours every I from 0,
// every N-th (default 5) an index contour with its label, drawn as the
// window draws the same request over the same view.
CLI::Option* addContoursOption(CLI::App* command, std::vector<std::string>& values);
// The request of the option's values (nothing without them); a usage error
// for an interval that is no positive number or an N that is no whole number
// of 0 or more. Checked before anything is read.
std::optional<ContourSettings> contoursOption(const std::vector<std::string>& values);

// The lines of the request over a map picture of the dataset (a plane map,
// a relief); nothing without a request.
void drawRequestedContours(RgbImage& map, const AppState& s, const std::optional<ContourSettings>& request);

}  // namespace tessel2::cli
