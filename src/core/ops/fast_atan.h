#pragma once

#include <cmath>

namespace tessel2 {

// atan2 in double without a call, so that loops over cells vectorise. Within
// a few units in the last place of the library's atan2, far below the
// rounding of the float results. The arctangent on [0, 0.66] and, shifted by
// pi/4, on (0.66, 1] is the classic rational approximation (Cephes); larger
// ratios are reflected about pi/4.
inline double fastAtan2(double y, double x) {
    constexpr double MoreBits = 6.123233995736765886130e-17;  // pi/2 - double(pi/2)
    constexpr double QuarterPi = 0.78539816339744830962, HalfPi = 1.57079632679489661923;
    constexpr double Pi = 3.14159265358979323846;
    const double ax = std::fabs(x), ay = std::fabs(y);
    const bool steep = ay > ax;
    // The ratio t = small / large in 0..1; above 0.66 the argument is
    // (t - 1) / (t + 1), taken straight from the two sides. Both sides of
    // every choice are computed, so the choices are selects.
    const double small = steep ? ax : ay, large = steep ? ay : ax;
    const bool upper = small > 0.66 * large;
    const double r = (upper ? small - large : small) / (upper ? small + large : large);
    const double z = r * r;
    const double p = (((-8.750608600031904122785e-1 * z - 1.615753718733365076637e1) * z -
                       7.500855792314704667340e1) * z - 1.228866684490136173410e2) * z - 6.485021904942025371773e1;
    const double q = ((((z + 2.485846490142306297962e1) * z + 1.650270098316988542046e2) * z +
                       4.328810604912902668951e2) * z + 4.853903996359136964868e2) * z + 1.945506571482613964425e2;
    double a = r + r * (z * p / q);
    a = upper ? QuarterPi + (a + 0.5 * MoreBits) : a;
    a = steep ? (HalfPi - a) + MoreBits : a;
    a = x < 0 ? (Pi - a) + 2 * MoreBits : a;
    return y < 0 ? -a : a;
}

// acos(v) for a float value v in -1..1 as atan2(sqrt(1 - v²), v); (1 - v)(1 + v)
// is exact for a float v.
inline double fastAcos(double v) {
    return fastAtan2(std::sqrt((1 - v) * (1 + v)), v);
}

}  // namespace tessel2
