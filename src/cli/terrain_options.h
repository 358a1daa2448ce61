#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/render/plane_maps.h"
#include "core/terrain/sight_frame.h"

namespace tessel2::cli {

// What tessel2-cli viewshed and panorama both take: the dataset, the point
// (--at X,Y in km east and south of the north-west corner, or longitude and
// latitude with --lonlat), the greatest distance, the curvature and a mask.
struct PointOptions {
    std::string input, output, mask;
    std::vector<double> at;
    bool lonLat = false;
    std::optional<double> radiusKm;
    double curvature = Curvature{}.coefficient;
};
void addPointOptions(CLI::App* command, PointOptions& o, const char* what);

// The dataset with its mask, and the cell of the point.
GridCell openAtPoint(AppState& s, const PointOptions& o);

}  // namespace tessel2::cli
