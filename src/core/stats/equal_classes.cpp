/*
 * Rounds exact class edges up to floats and keeps them for classOf, which settles a value's class
 * by float comparisons.
 */
#include "core/stats/equal_classes.h"

#include <cmath>
#include <limits>
#include <utility>

namespace tessel2 {

float smallestFloatNotBelow(long double edge) {
    float f = static_cast<float>(edge);  // the nearest float (infinite beyond the largest)
    if (static_cast<long double>(f) < edge) f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}

// last_ reads edges_, which is initialised first; the parameter is moved from by then.
EqualClasses::EqualClasses(std::vector<float> edges, double origin, double perClass)
    : edges_(std::move(edges)), origin_(origin), perClass_(perClass), last_(static_cast<int>(edges_.size()) - 2) {}

}  // namespace tessel2
