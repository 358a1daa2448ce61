#include "core/terrain/peaks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

#include "core/error.h"

namespace tessel2 {

namespace {

void checkSummitParams(CellSpacing spacing, const SummitParams& p) {
    if (!(p.radius >= 0 && std::isfinite(p.radius)))
        throw Error("山頂を探す半径には 0 以上の数を入力してください。",
                    "the summits' radius must be a number of 0 or more");
    if (!(p.minProminence >= 0 && std::isfinite(p.minProminence)))
        throw Error("山頂の独立標高差には 0 以上の数を入力してください。",
                    "the summits' prominence must be a number of 0 or more");
    if (!(spacing.dx > 0 && spacing.dy > 0 && std::isfinite(spacing.dx) && std::isfinite(spacing.dy)))
        throw Error("セルの大きさが正の有限な値ではないため、山頂を探せません。",
                    "cannot find summits on cells whose spacing is not positive and finite");
}

// The cells by index (y - 1) * xCount + (x - 1), their order of height
// with ties broken by that index, and the flooding from the top that finds
// every local top's prominence.
class Flooding {
public:
    explicit Flooding(const GridView& v) : v_(v), n_(v.xCount * v.yCount) {}

    float height(int i) const { return v_.at(i % v_.xCount + 1, i / v_.xCount + 1); }
    // Whether cell a counts as higher than cell b.
    bool higher(int a, int b) const {
        const float ha = height(a), hb = height(b);
        return ha > hb || (ha == hb && a < b);
    }

    // The prominence of every cell that tops its part of the terrain, NaN
    // for the other cells: the cells are added from the highest down; a
    // cell that touches no part added before starts one, a cell that joins
    // parts is the key col of every part but the one with the highest top.
    std::vector<float> prominences() {
        std::vector<float> prominence(static_cast<std::size_t>(n_), std::nanf(""));
        parent_.assign(static_cast<std::size_t>(n_), -1);
        top_.assign(static_cast<std::size_t>(n_), -1);
        lowest_.assign(static_cast<std::size_t>(n_), 0);
        for (const int c : cellsFromTheTop()) {
            int roots[8], count = 0;
            const int x = c % v_.xCount + 1, y = c / v_.xCount + 1;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx == 0 && dy == 0) || !v_.contains(x + dx, y + dy)) continue;
                    const int q = c + dy * v_.xCount + dx;
                    if (parent_[static_cast<std::size_t>(q)] < 0) continue;  // lower, or without a height
                    const int r = root(q);
                    if (std::find(roots, roots + count, r) == roots + count) roots[count++] = r;
                }
            int joined = c;
            if (count == 0) {
                top_[static_cast<std::size_t>(c)] = c;
            } else {
                joined =
                    *std::min_element(roots, roots + count, [&](int a, int b) { return higher(topOf(a), topOf(b)); });
                for (int k = 0; k < count; ++k)
                    if (roots[k] != joined) {
                        prominence[static_cast<std::size_t>(topOf(roots[k]))] = height(topOf(roots[k])) - height(c);
                        parent_[static_cast<std::size_t>(roots[k])] = joined;
                    }
            }
            parent_[static_cast<std::size_t>(c)] = joined;
            lowest_[static_cast<std::size_t>(joined)] = height(c);
        }
        for (int r = 0; r < n_; ++r)
            if (parent_[static_cast<std::size_t>(r)] == r)
                prominence[static_cast<std::size_t>(topOf(r))] =
                    height(topOf(r)) - lowest_[static_cast<std::size_t>(r)];
        return prominence;
    }

private:
    // The cells with a height, highest first: sorted by a key whose high
    // half orders the heights (the float's bits turned into an unsigned
    // order) and whose low half puts the lower index first.
    std::vector<int> cellsFromTheTop() const {
        std::vector<std::uint64_t> keys;
        keys.reserve(static_cast<std::size_t>(n_));
        for (int i = 0; i < n_; ++i) {
            const float h = height(i) + 0.0f;  // -0 as 0
            if (!std::isfinite(h)) continue;
            const std::uint32_t bits = std::bit_cast<std::uint32_t>(h);
            const std::uint32_t order = bits & 0x80000000u ? ~bits : bits | 0x80000000u;
            keys.push_back(static_cast<std::uint64_t>(order) << 32 | (0xFFFFFFFFu - static_cast<std::uint32_t>(i)));
        }
        std::sort(keys.begin(), keys.end(), std::greater<>());
        std::vector<int> cells(keys.size());
        for (std::size_t k = 0; k < keys.size(); ++k)
            cells[k] = static_cast<int>(0xFFFFFFFFu - static_cast<std::uint32_t>(keys[k]));
        return cells;
    }

    int root(int c) {
        while (parent_[static_cast<std::size_t>(c)] != c) {
            const int up = parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(c)])];
            parent_[static_cast<std::size_t>(c)] = up;
            c = up;
        }
        return c;
    }
    int topOf(int root) const { return top_[static_cast<std::size_t>(root)]; }

    const GridView& v_;
    int n_;
    std::vector<int> parent_;    // -1: not added yet
    std::vector<int> top_;       // of each part, by its root
    std::vector<float> lowest_;  // the lowest cell of each part, by its root
};

}  // namespace

std::vector<Summit> findSummits(const GridView& view, const MaskView& mask, CellSpacing spacing,
                                const SummitParams& p) {
    checkSummitParams(spacing, p);
    Flooding flooding(view);
    const std::vector<float> prominence = flooding.prominences();
    // The radius in cells, at most the grid's size.
    const int rx = static_cast<int>(std::min(p.radius / spacing.dx, double{MaxGridCount}));
    const int ry = static_cast<int>(std::min(p.radius / spacing.dy, double{MaxGridCount}));
    const double r2 = p.radius * p.radius;
    std::vector<Summit> summits;
    for (int c = 0; c < static_cast<int>(prominence.size()); ++c) {
        const float standing = prominence[static_cast<std::size_t>(c)];
        const int x = c % view.xCount + 1, y = c / view.xCount + 1;
        if (!(standing >= p.minProminence) || !mask.takesPart(x, y)) continue;
        bool highest = true;
        for (int dy = -ry; dy <= ry && highest; ++dy)
            for (int dx = -rx; dx <= rx && highest; ++dx) {
                const double ex = dx * static_cast<double>(spacing.dx), ey = dy * static_cast<double>(spacing.dy);
                if ((dx == 0 && dy == 0) || !view.contains(x + dx, y + dy) || ex * ex + ey * ey > r2) continue;
                highest = !flooding.higher(c + dy * view.xCount + dx, c);
            }
        if (highest) summits.push_back({x, y, view.at(x, y), standing});
    }
    std::sort(summits.begin(), summits.end(), [&](const Summit& a, const Summit& b) {
        return flooding.higher((a.y - 1) * view.xCount + a.x - 1, (b.y - 1) * view.xCount + b.x - 1);
    });
    return summits;
}

}  // namespace tessel2
