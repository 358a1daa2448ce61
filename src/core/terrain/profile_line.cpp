/*
 * Samples the line on the grid, then lets the frame measure the samples.
 */
#include "core/terrain/profile_line.h"

namespace tessel2 {

Profile takeProfile(const ProfileGrid& grid, const ProfileFrame& frame, std::span<const PointKm> vertices,
                    std::optional<double> stepKm) {
    Profile p{sampleLine(grid, vertices, stepKm.value_or(defaultStepKm(grid))), frame.hasLonLat()};
    // sampleLine leaves each distance at 0, and the summary, graph and table read distances, so
    // the measuring comes before the profile is returned.
    frame.measure(p.samples);
    return p;
}

std::vector<PointKm> verticesFromLonLat(const ProfileFrame& frame, std::span<const LonLat> vertices) {
    std::vector<PointKm> points;
    points.reserve(vertices.size());
    for (const LonLat& v : vertices) points.push_back(frame.pointKm(v));
    return points;
}

}  // namespace tessel2
