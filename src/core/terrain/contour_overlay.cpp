/*
 * Chains range, levels and tracing over one dataset view and mask, so the levels fit the very
 * cells traced.
 */
#include "core/terrain/contour_overlay.h"

namespace tessel2 {

std::optional<ValueRange> contourRange(const AppState& s) { return scanRange(s.dataView(), s.maskInForce()); }

ContourSet datasetContours(const AppState& s, const ContourSpec& spec) {
    const ContourLevels levels = contourLevels(spec, contourRange(s));
    ContourSet lines = contourLines(s.dataView(), s.maskInForce(), levels);
    // Takes the levels too, to tell an empty level list from a mask without a whole square.
    requireContourLines(lines, s.dataView(), s.maskInForce(), levels);
    return lines;
}

ContourSettings contourSettings(double interval, int indexEvery) {
    ContourSettings settings;
    settings.spec.interval = interval;
    settings.spec.indexEvery = indexEvery;
    return settings;
}

}  // namespace tessel2
