#include "core/terrain/fill_water.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace tessel2 {

namespace {

// Each cell's distance, in the larger of its column and row steps, to the
// nearest cell that may fill others (0: the cell may), capped at the
// radius + 1. Column after column with a border of one cell, cell (x, y) at
// index x * (yCount + 2) + y, as the raw grid lies.
class WaterDistances {
public:
    WaterDistances(const GridView& raw, const MaskView& mask, const WaterFillParams& p)
        : w_(raw.xCount),
          h_(raw.yCount),
          stride_(static_cast<size_t>(h_) + 2),
          distance_(stride_ * static_cast<size_t>(w_ + 2), static_cast<std::uint16_t>(p.radius + 1)) {
        for (int x = 1; x <= w_; ++x) {
            const float* column = raw.column(x);
            std::uint16_t* d = &distance_[at(x, 0)];
            for (int y = 1; y <= h_; ++y)
                if (mask.takesPart(x, y) && column[y] < p.ceiling) d[y] = 0;
        }
        measure();
    }

    int operator()(int x, int y) const { return distance_[at(x, y)]; }
    bool source(int x, int y) const { return distance_[at(x, y)] == 0; }

private:
    size_t at(int x, int y) const { return static_cast<size_t>(x) * stride_ + static_cast<size_t>(y); }

    // The two passes of the chessboard distance transform: each cell takes
    // one step more than the nearest of its neighbours to the left and above,
    // then of those to the right and below. A column takes the column before
    // it first, then its own cells one by one. The border lies at the cap.
    void measure() {
        const size_t n = static_cast<size_t>(h_);
        const auto step = [](std::uint16_t d, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
            return std::min<std::uint16_t>(d, static_cast<std::uint16_t>(std::min({a, b, c}) + 1));
        };
        for (int x = 1; x <= w_; ++x) {
            std::uint16_t* d = &distance_[at(x, 1)];
            const std::uint16_t* before = d - stride_;
            for (size_t i = 0; i < n; ++i) d[i] = step(d[i], before[i - 1], before[i], before[i + 1]);
            std::uint16_t above = d[-1];
            for (size_t i = 0; i < n; ++i)
                above = d[i] = std::min<std::uint16_t>(d[i], static_cast<std::uint16_t>(above + 1));
        }
        for (int x = w_; x >= 1; --x) {
            std::uint16_t* d = &distance_[at(x, 1)];
            const std::uint16_t* after = d + stride_;
            for (size_t i = 0; i < n; ++i) d[i] = step(d[i], after[i - 1], after[i], after[i + 1]);
            std::uint16_t below = d[n];
            for (size_t i = n; i-- > 0;)
                below = d[i] = std::min<std::uint16_t>(d[i], static_cast<std::uint16_t>(below + 1));
        }
    }

    int w_, h_;
    size_t stride_;
    std::vector<std::uint16_t> distance_;  // radius + 1 <= 1201
};

// The value of no cell: none that may fill holds it, as infinity is never
// below the ceiling.
constexpr float NoValue = std::numeric_limits<float>::infinity();

// The lowest value of the cells that may fill in columns x1..x2 of row y,
// the leftmost of equals; NoValue when there is none.
float lowestInRow(const GridView& raw, const WaterDistances& d, int y, int x1, int x2) {
    float lowest = NoValue;
    for (int x = x1; x <= x2; ++x)
        if (d.source(x, y) && raw.at(x, y) < lowest) lowest = raw.at(x, y);
    return lowest;
}

// The fill of missing cell (x, y) whose nearest cell that may fill lies r
// steps away. Its square's cells nearer than r can fill none, so between
// the top and the bottom row only the square's two sides can.
float fillOf(const GridView& raw, const WaterDistances& d, int x, int y, int r) {
    const int x1 = std::max(1, x - r), x2 = std::min(raw.xCount, x + r);
    if (y - r >= 1) {
        const float top = lowestInRow(raw, d, y - r, x1, x2);
        if (top != NoValue) return top;
    }
    const bool left = x - r >= 1, right = x + r <= raw.xCount;
    for (int k = std::max(1, y - r + 1), last = std::min(raw.yCount, y + r - 1); k <= last; ++k) {
        const bool l = left && d.source(x - r, k), rt = right && d.source(x + r, k);
        if (l && rt) return std::min(raw.at(x - r, k), raw.at(x + r, k));
        if (l || rt) return raw.at(l ? x - r : x + r, k);
    }
    return lowestInRow(raw, d, y + r, x1, x2);  // the only row left that can hold one
}

}  // namespace

FilledGrid fillWater(const GridView& raw, const MaskView& mask, const WaterFillParams& p) {
    checkFillRadius(p.radius);
    FilledGrid result = startFill(raw);
    if (!anyCellMissing(raw, mask)) return result;
    const WaterDistances distance(raw, mask, p);
    for (int x = 1; x <= raw.xCount; ++x)
        for (int y = 1; y <= raw.yCount; ++y) {
            if (mask.takesPart(x, y)) continue;
            const int r = distance(x, y);
            float& cell = result.values[x][y];
            if (r > p.radius) {
                cell = 0;
                ++result.counts.unfilled;
                continue;
            }
            cell = fillOf(raw, distance, x, y, r);
            ++result.counts.filled;
        }
    return result;
}

}  // namespace tessel2
