/*
 * Turns the angle between a surface normal and the light's direction into a brightness byte
 * through a scaled and truncated dot product.
 */
#include "core/render/light_level.h"

#include <algorithm>
#include <cmath>

namespace tessel2 {

std::uint8_t lightLevel(const TVector3& n, const TVector3& l) {
    const long double dot = static_cast<long double>(n.x) * l.x + static_cast<long double>(n.y) * l.y +
                            static_cast<long double>(n.z) * l.z;
    const long double level = std::trunc(255 * dot);
    if (!(level > 0)) return 0;  // also a normal that is no number
    // Vectors slightly longer than unit length can pass 255: a dot product of 1.01 gives 257,
    // which the byte could not hold.
    return static_cast<std::uint8_t>(std::min(level, 255.0L));
}

}  // namespace tessel2
