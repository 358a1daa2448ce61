#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/terrain/profile_frame.h"
#include "core/terrain/profile_sampling.h"

namespace tessel2 {

// The ground along a line: its points with heights, distances in metres
// and, where the dataset has them, longitudes and latitudes.
struct Profile {
    std::vector<ProfileSample> samples;
    bool hasLonLat = false;
};

// The profile of a polyline (vertices in km from the north-west corner)
// every `stepKm` (default: defaultStepKm) plus every vertex. Throws Error as
// sampleLine and ProfileFrame::measure do.
Profile takeProfile(const ProfileGrid& grid, const ProfileFrame& frame, std::span<const PointKm> vertices,
                    std::optional<double> stepKm = std::nullopt);

// Vertices given in longitude and latitude, as places in km; throws Error
// when the frame has no longitude and latitude.
std::vector<PointKm> verticesFromLonLat(const ProfileFrame& frame, std::span<const LonLat> vertices);

}  // namespace tessel2
