#pragma once

#include <vector>

namespace tessel2 {

// The smallest float at or above an extended-precision value (+infinity
// above the largest float). For a float v, v >= edge exactly when
// v >= smallestFloatNotBelow(edge): a comparison with an extended edge becomes
// a comparison of floats.
float smallestFloatNotBelow(long double edge);

// Consecutive classes of a value axis, each closed below and open above:
// class i holds the values v with edges[i] <= v < edges[i + 1]. The edges are
// given as floats (smallestFloatNotBelow of the exact edges), so the class of
// a value is the same as by comparing it with every exact edge. A value's
// class is found by one division and settled by comparing it with the edges
// of that class, so the count costs the same for 2 classes as for 400.
class EqualClasses {
public:
    // `edges` holds count + 1 non-decreasing edges; (v - origin) * perClass is
    // close to the class of v (the classes need not be exactly equal).
    EqualClasses(std::vector<float> edges, double origin, double perClass);

    int count() const { return static_cast<int>(edges_.size()) - 1; }
    float edge(int i) const { return edges_[i]; }

    // The class of v, or -1 below the first edge, at or above the last one,
    // and for what is not a number.
    int classOf(float v) const {
        if (!(v >= edges_.front() && v < edges_.back())) return -1;
        const double guess = (static_cast<double>(v) - origin_) * perClass_;
        int i = !(guess > 0) ? 0 : guess >= last_ ? last_ : static_cast<int>(guess);
        while (v < edges_[i]) --i;           // stops at 0: v >= edges_[0]
        while (v >= edges_[i + 1]) ++i;      // stops at last_: v < edges_[last_ + 1]
        return i;
    }

private:
    std::vector<float> edges_;
    double origin_;
    double perClass_;
    int last_;  // the last class
};

}  // namespace tessel2
