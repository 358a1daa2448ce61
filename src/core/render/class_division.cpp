/*
 * Turns the filled boxes into classes and spreads their colours evenly over the scale.
 */
#include "core/render/class_division.h"

namespace tessel2 {

ClassDivision divideClasses(const TDividerValues& values, const TColorTable& scale) {
    ClassDivision division;
    for (float v : values)
        if (v != NoDivider) division.D.push_back(v);
    const int n = static_cast<int>(division.D.size()) + 1;
    if (n == 1) {
        division.ClassColors.push_back({0, 0, 0});
        return division;
    }
    // Eight classes give step 36, so the last takes entry 252; a single class has already
    // returned, which keeps the divisor above zero.
    const int step = 255 / (n - 1);
    for (int k = 1; k <= n; ++k) division.ClassColors.push_back(scale[step * (k - 1)]);
    return division;
}

}  // namespace tessel2
