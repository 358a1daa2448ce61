#include "core/ops/distance.h"

#include <array>
#include <cmath>

namespace tessel2 {

void distanceFrom(int xCount, int yCount, ExtentKm extent, float xKm, float yKm, Grid& result) {
    const float sx = static_cast<float>(static_cast<long double>(extent.x) / xCount);
    const float sy = static_cast<float>(static_cast<long double>(extent.y) / yCount);
    // The offsets along x depend on x alone and those along y on y alone.
    std::array<float, GridDim> ex, ey;
    for (int x = 1; x <= xCount; ++x) ex[x] = static_cast<float>(xKm - (x - 0.5L) * sx);
    for (int y = 1; y <= yCount; ++y) ey[y] = static_cast<float>(yKm - (y - 0.5L) * sy);
    // Column by column, as the grid lies in memory; every cell stands alone.
    for (int x = 1; x <= xCount; ++x) {
        const double ex2 = static_cast<double>(ex[x]) * ex[x];
        for (int y = 1; y <= yCount; ++y)
            result[x][y] = static_cast<float>(std::sqrt(ex2 + static_cast<double>(ey[y]) * ey[y]));
    }
}

}  // namespace tessel2
