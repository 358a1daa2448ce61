#include "core/ops/distance.h"

#include <array>
#include <cmath>

namespace tessel2 {

void distanceFrom(AppState& s, float xKm, float yKm) {
    const float sx = static_cast<float>(static_cast<long double>(s.XSizeKm) / s.XCount);
    const float sy = static_cast<float>(static_cast<long double>(s.YSizeKm) / s.YCount);
    // The offsets along x depend on x alone and those along y on y alone.
    std::array<float, GridDim> ex, ey;
    for (int x = 1; x <= s.XCount; ++x) ex[x] = static_cast<float>(xKm - (x - 0.5L) * sx);
    for (int y = 1; y <= s.YCount; ++y) ey[y] = static_cast<float>(yKm - (y - 0.5L) * sy);
    // Column by column, as the grid lies in memory; every cell stands alone.
    for (int x = 1; x <= s.XCount; ++x) {
        const double ex2 = static_cast<double>(ex[x]) * ex[x];
        for (int y = 1; y <= s.YCount; ++y)
            s.WorkData[x][y] = static_cast<float>(std::sqrt(ex2 + static_cast<double>(ey[y]) * ey[y]));
    }
    s.VariableName2 = "距離";
    s.UnitName2 = "km";
}

}  // namespace tessel2
