#include "core/terrain/viewshed_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tessel2 {

namespace {

// Rays per cell at a quarter's farthest step. With two, no cell centre lies
// farther than a quarter of a cell from a ray beside it, and the sweep
// agrees with the exact test on 99.94 % of the cells or more on the test
// terrains; with one on 99.84 % in the worst case.
constexpr int RaysPerCell = 2;

// One quarter: the leading axis a (x when AlongX) walked from the observer
// in direction `sign`, the other axis b. A ray of slope m / M moves m / M
// cells along b per step along a; its position along b is kept as b0 + q +
// r / M, whole numbers, so that crossings through cell centres fall on them.
template <bool AlongX>
class QuarterSweep {
public:
    QuarterSweep(const SightFrame& f, double targetHeight, int sign, Grid& result)
        : f_(f), targetHeight_(targetHeight), sign_(sign), result_(result) {
        a0_ = AlongX ? f.x : f.y;
        b0_ = AlongX ? f.y : f.x;
        bCount_ = AlongX ? f.view.yCount : f.view.xCount;
        aStep_ = AlongX ? f.dx : f.dy;
        bStep_ = AlongX ? f.dy : f.dx;
        const int aCount = AlongX ? f.view.xCount : f.view.yCount;
        steps_ = sign > 0 ? aCount - a0_ : a0_ - 1;
        const double reach = std::sqrt(f.maxDistance2) / aStep_;  // steps to the greatest distance
        if (reach < steps_) steps_ = static_cast<int>(reach);
        inverse_.resize(static_cast<std::size_t>(std::max(steps_, 0)) + 1);
        for (int c = 1; c <= steps_; ++c) inverse_[static_cast<std::size_t>(c)] = 1.0 / c;
        previous_.resize(inverse_.size());
        previousRay_.assign(inverse_.size(), std::numeric_limits<int>::min());
    }

    void run() {
        if (steps_ <= 0) return;
        const int M = RaysPerCell * steps_;
        for (int m = -M; m < 0; ++m) ray<false>(m, M);
        for (int m = 0; m <= M; ++m) ray<true>(m, M);
    }

private:
    double height(int c, int b) const {
        const int a = a0_ + sign_ * c;
        return AlongX ? f_.view.at(a, b) : f_.view.at(b, a);
    }

    // The ray's answer for the cell c steps along a and b along b, given the
    // steepest rise the ray saw before step c: the exact line to that cell
    // has no crossing between step c - 1 and c.
    void answer(int c, int b, double steepest) {
        const int a = a0_ + sign_ * c;
        const int x = AlongX ? a : b, y = AlongX ? b : a;
        if (!f_.considers(x, y)) return;
        // The steepest line seen so far, against the target's height above
        // the eye (both at the target's distance).
        const double above = f_.view.at(x, y) + targetHeight_ - f_.eyeZ - f_.drop * f_.distance2(x, y);
        result_[x][y] = steepest * (c * aStep_) - above <= SightFrame::Tolerance ? VisibleCell : HiddenCell;
    }

    // Steepness is measured as the rise of the ground (lowered by the
    // curvature) above the eye per metre along a, not per metre of
    // distance: along one line the two differ by a constant factor, so each
    // ray compares as the exact test does, and across rays the rise per
    // metre along a of a plane is linear in the slope of the ray, so that
    // between two rays it is interpolated without error. Rising: m >= 0,
    // the position along b grows.
    template <bool Rising>
    void ray(int m, int M) {
        const double stepMetres = std::hypot(aStep_, static_cast<double>(m) / M * bStep_);
        const double inverseA = 1 / aStep_, inverseM = 1.0 / M, perM = m != 0 ? 1.0 / m : 0;
        const double bend = f_.drop * stepMetres * stepMetres * inverseA;  // the curvature's rise per step², over a
        const double z0 = f_.eyeZ;
        // A ground without a height compares false: it hides nothing.
        double steepest = std::numeric_limits<double>::lowest();
        int q = 0, r = 0;
        for (int c = 1; c <= steps_; ++c) {
            const int qBefore = q, rBefore = r;
            r += m;
            bool crossed;
            if constexpr (Rising) {
                crossed = r >= M;
                r -= crossed ? M : 0;
                q += crossed;
            } else {
                crossed = r < 0;
                r += crossed ? M : 0;
                q -= crossed;
            }
            // Past half a cell beyond the grid's edge the ray stands for no more cells.
            const long long twice = 2LL * (b0_ + q) * M + 2LL * r;
            if (twice < M || twice > (2LL * bCount_ + 1) * M) break;

            // The cell whose centre lies between the previous ray and this
            // one, if any (r < c: q > c (m - 1) / M), takes the steepest
            // rise of the two interpolated at its centre.
            const std::size_t k = static_cast<std::size_t>(c);
            if (r < c && b0_ + q >= 1 && b0_ + q <= bCount_) {
                double seen = steepest;
                if (r > 0 && previousRay_[k] == m - 1) {
                    const double w = static_cast<double>(r) * inverse_[k];
                    seen = w * previous_[k] + (1 - w) * steepest;
                }
                answer(c, b0_ + q, seen);
            }
            previous_[k] = steepest;
            previousRay_[k] = m;

            // The crossing with a line of centres along a within this step.
            if (crossed && (Rising ? r != 0 : rBefore != 0)) {
                const int g = b0_ + (Rising ? q : qBefore);
                if (g >= 1 && g <= bCount_) {
                    const double fraction = Rising ? (M - rBefore) * perM : -rBefore * perM;
                    const double low = height(c - 1, g);
                    const double ground = low + fraction * (height(c, g) - low);
                    const double steps = c - 1 + fraction;
                    const double rise = (ground - z0) * inverseA / steps - bend * steps;
                    if (rise > steepest) steepest = rise;
                }
            }
            // The crossing with the line of centres across a at step c.
            const int b = b0_ + q;
            if (b >= 1 && (r == 0 ? b <= bCount_ : b < bCount_)) {
                const double low = height(c, b);
                const double ground = r == 0 ? low : low + r * inverseM * (height(c, b + 1) - low);
                const double rise = (ground - z0) * inverseA * inverse_[k] - bend * c;
                if (rise > steepest) steepest = rise;
            }
        }
    }

    const SightFrame& f_;
    double targetHeight_;
    int sign_;
    Grid& result_;
    int a0_ = 0, b0_ = 0, bCount_ = 0, steps_ = 0;
    double aStep_ = 0, bStep_ = 0;
    std::vector<double> inverse_;   // 1 / c for every step c
    std::vector<double> previous_;  // the previous ray's steepest rise before every step
    std::vector<int> previousRay_;  // which ray that was
};

}  // namespace

Grid viewshed(const GridView& view, const MaskView& mask, CellSpacing spacing, const ViewshedParams& p) {
    const SightFrame f = viewshedFrame(view, mask, spacing, p);
    Grid result;
    result.fill(view.xCount, view.yCount, UnconsideredCell);
    for (const int sign : {1, -1}) {
        QuarterSweep<true>(f, p.targetHeight, sign, result).run();
        QuarterSweep<false>(f, p.targetHeight, sign, result).run();
    }
    result[f.x][f.y] = VisibleCell;
    return result;
}

}  // namespace tessel2
