#include "core/terrain/sight_line.h"

#include <cstdlib>

namespace tessel2 {

namespace {

int floorDiv(int a, int n) { return a >= 0 ? a / n : -((-a + n - 1) / n); }

// The crossings of the line with the lines of cell centres across one axis
// (the columns when AcrossX): from the eye's cell (a0, b0) to the target's,
// `na` cells along that axis and `nb` along the other. At the i-th crossing
// (t = i / |na| of the way) the position along the other axis is
// b0 + q + r / |na|, kept as whole numbers so that a crossing through a cell
// centre falls on it exactly. The line's height above the eye there is
// t * rise, the ground is lowered by bend * t².
template <bool AcrossX>
bool clearAtCrossings(const SightFrame& f, int na, int nb, double rise, double bend) {
    const int n = std::abs(na);
    if (n < 2) return true;  // no line of centres strictly between
    const int a0 = AcrossX ? f.x : f.y, b0 = AcrossX ? f.y : f.x;
    const auto height = [&f](int a, int b) -> double { return AcrossX ? f.view.at(a, b) : f.view.at(b, a); };
    const int sa = na > 0 ? 1 : -1;
    const int stepQ = floorDiv(nb, n), stepR = nb - stepQ * n;
    const double inverse = 1.0 / n;
    int q = 0, r = 0;
    for (int i = 1; i < n; ++i) {
        q += stepQ;
        r += stepR;
        if (r >= n) {
            r -= n;
            ++q;
        }
        const int a = a0 + sa * i, b = b0 + q;
        const double low = height(a, b);
        const double ground = r == 0 ? low : low + r * inverse * (height(a, b + 1) - low);
        const double t = i * inverse;
        // A ground without a height compares false: it hides nothing.
        if (ground - f.eyeZ > t * (rise + bend * t) + SightFrame::Tolerance) return false;
    }
    return true;
}

}  // namespace

bool sightLineClear(const SightFrame& f, int x, int y, double targetHeight) {
    const int ax = x - f.x, ay = y - f.y;
    const double bend = f.drop * f.distance2(x, y);
    const double rise = f.view.at(x, y) + targetHeight - bend - f.eyeZ;
    return clearAtCrossings<true>(f, ax, ay, rise, bend) && clearAtCrossings<false>(f, ay, ax, rise, bend);
}

}  // namespace tessel2
