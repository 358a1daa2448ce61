#pragma once

#include <optional>
#include <span>

#include "core/terrain/profile_sampling.h"

namespace tessel2 {

// A point of the profile by its height and its distance along the line (metres).
struct ProfilePoint {
    double height = 0;
    double distance = 0;
    bool operator==(const ProfilePoint&) const = default;
};

// What the summary line of a profile tells. Rises and falls count between
// successive points that both have a height: a gap breaks the sums and the
// slopes. Slopes take the heights in metres, as the distances are:
// - the slope of a piece is atan(|rise| / run), in degrees, run being the
//   distance between its two points;
// - the steepest is the largest slope of a piece;
// - the mean is the mean of the slopes of the pieces weighted by their run
//   (a long gentle piece counts for more than a short steep one).
struct ProfileSummary {
    double length = 0;                    // metres from the first point to the last
    std::optional<ProfilePoint> highest;  // the first of the highest, when any point has a height
    std::optional<ProfilePoint> lowest;   // the first of the lowest
    double ascent = 0;                    // the sum of the rises
    double descent = 0;                   // the sum of the falls, positive
    std::optional<double> meanSlope;      // degrees, when two successive points have heights
    std::optional<double> steepestSlope;  // degrees
};

ProfileSummary summarise(std::span<const ProfileSample> samples);

}  // namespace tessel2
