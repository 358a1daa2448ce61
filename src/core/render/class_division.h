#pragma once

#include <array>
#include <vector>

#include "core/render/color_scales.h"

namespace tessel2 {

// A dividing-value box left empty.
inline constexpr float NoDivider = -99999;

// The seven boxes of the dividing-value dialog, NoDivider where empty.
using TDividerValues = std::array<float, 7>;

// Classes between dividing values: n classes (1..8) separated by the
// dividing values D[1..n-1] (the boxes that are not empty, in box order), and
// the colour of each class. The values are taken in the order given; nothing
// sorts them.
struct ClassDivision {
    std::vector<float> D;
    std::vector<Rgb> ClassColors;  // class k (1-based) at index k - 1

    int n() const { return static_cast<int>(ClassColors.size()); }

    // The class (1..n) of value v: the first k with v < D[k], else n. A value
    // equal to a dividing value belongs to the class above it.
    int classOf(float v) const {
        int k = 1;
        while (k <= n() - 1 && v >= D[k - 1]) ++k;
        return k;
    }
    Rgb colorOf(float v) const { return ClassColors[classOf(v) - 1]; }
};

// The classes of the dividing values, coloured from a scale: class k takes
// entry Trunc(255 / (n - 1)) * (k - 1); a single class is black.
ClassDivision divideClasses(const TDividerValues& values, const TColorTable& scale);

}  // namespace tessel2
