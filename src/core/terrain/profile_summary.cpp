/*
 * Boils the samples down to totals in one pass, pairing each sample with the one before it. The
 * distances must have been measured first: while they are all 0, no piece has a run and both
 * slopes stay empty.
 */
#include "core/terrain/profile_summary.h"

#include <cmath>
#include <numbers>

namespace tessel2 {

ProfileSummary summarise(std::span<const ProfileSample> samples) {
    ProfileSummary s;
    if (samples.empty()) return s;
    s.length = samples.back().distance;
    double slopeTimesRun = 0, run = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const ProfileSample& b = samples[i];
        if (!b.hasHeight()) continue;
        if (!s.highest || b.height > s.highest->height) s.highest = ProfilePoint{b.height, b.distance};
        if (!s.lowest || b.height < s.lowest->height) s.lowest = ProfilePoint{b.height, b.distance};
        // A point just after a gap still counts for the extremes above, but ends no piece.
        if (i == 0 || !samples[i - 1].hasHeight()) continue;
        const ProfileSample& a = samples[i - 1];
        const double rise = b.height - a.height, pieceRun = b.distance - a.distance;
        (rise > 0 ? s.ascent : s.descent) += std::fabs(rise);
        if (!(pieceRun > 0)) continue;
        const double slope = std::atan(std::fabs(rise) / pieceRun) * (180 / std::numbers::pi);
        if (!s.steepestSlope || slope > *s.steepestSlope) s.steepestSlope = slope;
        // Weighting by run: 90 m at 10° and 10 m at 50° give (900 + 500) / 100 = 14°, not 30°.
        slopeTimesRun += slope * pieceRun;
        run += pieceRun;
    }
    if (run > 0) s.meanSlope = slopeTimesRun / run;
    return s;
}

}  // namespace tessel2
