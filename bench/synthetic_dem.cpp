/*
 * Computes repeatable test terrain and mask voids from sine waves and fixed-seed generators, so
 * that successive runs measure the same cells.
 */
#include "synthetic_dem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tessel2::bench {

void makeSyntheticDem(AppState& s, int count) {
    makeSyntheticDem(s, count, count);
    s.XSizeKm = s.YSizeKm = 60;
}

void makeSyntheticDem(AppState& s, int xCount, int yCount) {
    s.setHeader({"合成地形", "標高", "m", 1, xCount, yCount, xCount * 0.05f, yCount * 0.05f});
    std::uint32_t noise = 12345;
    for (int y = 1; y <= yCount; ++y)
        for (int x = 1; x <= xCount; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double u = x / 1200.0, v = y / 1200.0;
            // The waves swing 1450 m about 1400, so they can dip to -50, hence the clamp below.
            // The noise takes the top byte, 0 to 255, and adds up to 76.5 m.
            double h = 1400 + 900 * std::sin(6.1 * u) * std::cos(4.3 * v) + 400 * std::sin(23 * u + 17 * v) +
                       150 * std::cos(61 * u - 47 * v) + (noise >> 24) * 0.3;
            if (h < 0) h = 0;
            s.Data[x][y] = static_cast<float>(std::round(h * 10) / 10);
        }
}

AppState& syntheticDem() {
    static AppState s;
    static const bool made = (makeSyntheticDem(s), true);
    (void)made;
    return s;
}

void addVoids(Grid& mask, int xCount, int yCount, int count, int minRadius, int maxRadius) {
    std::uint32_t noise = 2024;
    // Gives 0 to n - 1, so n must be positive and maxRadius no less than minRadius. The shift
    // drops the low bits, which repeat soonest in such a generator.
    const auto next = [&noise](int n) { return static_cast<int>(((noise = noise * 1664525u + 1013904223u) >> 8) % n); };
    for (int i = 0; i < count; ++i) {
        const int cx = 1 + next(xCount), cy = 1 + next(yCount), r = minRadius + next(maxRadius - minRadius + 1);
        // Clipped to the grid, as a centre may lie near the edge.
        for (int x = std::max(1, cx - r); x <= std::min(xCount, cx + r); ++x)
            for (int y = std::max(1, cy - r); y <= std::min(yCount, cy + r); ++y)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) mask[x][y] = -1;
    }
}

}  // namespace tessel2::bench
