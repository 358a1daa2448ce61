#include "core/terrain/panorama_peaks.h"

#include <cmath>
#include <numbers>

#include "core/terrain/sight_line.h"

namespace tessel2 {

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
        peak.visible = sightLineClear(f, s.x, s.y, 0);
        peaks.push_back(peak);
    }
    return peaks;
}

}  // namespace tessel2
