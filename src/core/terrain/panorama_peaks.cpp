#include "core/terrain/panorama_peaks.h"

#include <cmath>
#include <numbers>

#include "core/terrain/sight_line.h"

namespace tessel2 {

namespace {

// A summit's top is seen when the sight line reaches its cell or one of the
// eight around it. Its own shoulder hides the cell itself from below more
// often than not: the cells of a grid sample the slopes, not the top, and
// the highest cell of a hill whose top lies between cell centres stands a
// little beyond it from one side (and on a flat top, the cells nearer the
// eye are as high as the summit's own and lie on the line to it).
bool topInSight(const SightFrame& f, const Summit& s) {
    for (int x = s.x - 1; x <= s.x + 1; ++x)
        for (int y = s.y - 1; y <= s.y + 1; ++y)
            if (f.view.contains(x, y) && (x != f.x || y != f.y) && std::isfinite(f.view.at(x, y)) &&
                sightLineClear(f, x, y, 0))
                return true;
    return false;
}

}  // namespace

std::vector<PeakInView> peaksInView(const GridView& view, const MaskView& mask, CellSpacing spacing,
                                    const PanoramaParams& p, const PanoramaFrame& frame,
                                    const std::vector<Summit>& summits) {
    constexpr double DegreesPerRadian = 180 / std::numbers::pi;
    const SightFrame f = sightFrame(view, mask, spacing, p.eye);
    std::vector<PeakInView> peaks;
    for (const Summit& s : summits) {
        const double d2 = f.distance2(s.x, s.y);
        if (d2 == 0 || d2 > f.maxDistance2) continue;
        PeakInView peak;
        peak.summit = s;
        peak.distance = std::sqrt(d2);
        const double east = (s.x - f.x) * f.dx, north = (f.y - s.y) * f.dy;
        peak.azimuth = std::atan2(east, north) * DegreesPerRadian;
        if (peak.azimuth < 0) peak.azimuth += 360;
        peak.x = frame.xOf(peak.azimuth);
        if (peak.x >= PanoramaWidth) continue;
        peak.elevation = std::atan((s.height - f.eyeZ - f.drop * d2) / peak.distance) * DegreesPerRadian;
        peak.y = frame.yOf(peak.elevation);
        peak.visible = topInSight(f, s);
        peaks.push_back(peak);
    }
    return peaks;
}

}  // namespace tessel2
