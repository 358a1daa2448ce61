#include "core/terrain/fill_smooth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace tessel2 {

namespace {

// Where a ray ended: `steps` cells along a row or column, or diagonal steps;
// 0 steps: it met nothing within the radius.
struct RayEnd {
    int steps = 0;
    bool diagonal = false;
    float value = 0;
    bool found() const { return steps > 0; }
    double distance() const { return diagonal ? steps * std::numbers::sqrt2 : steps; }
};

// The inverse-distance mean of what a missing cell's rays met, over the
// complete lines when there are any, else over the single rays.
class RayMean {
public:
    void line(const RayEnd& a, const RayEnd& b) {
        add(rays_, a);
        add(rays_, b);
        if (a.found() && b.found()) {
            add(lines_, a);
            add(lines_, b);
        }
    }
    std::optional<float> value() const {
        const Sum& s = lines_.weight > 0 ? lines_ : rays_;
        if (s.weight == 0) return std::nullopt;
        return static_cast<float>(s.weighted / s.weight);
    }

private:
    struct Sum {
        double weight = 0, weighted = 0;
    };
    static void add(Sum& s, const RayEnd& e) {
        if (!e.found()) return;
        const double weight = 1 / e.distance();
        s.weight += weight;
        s.weighted += weight * e.value;
    }
    Sum lines_, rays_;
};

// The grid row after row, cell (x, y) at index (y - 1) * xCount + x - 1:
// the values of the cells that may fill others (NaN for the rest) and which
// cells are missing.
class SmoothCells {
public:
    SmoothCells(const GridView& raw, const MaskView& mask)
        : w_(raw.xCount), h_(raw.yCount), values_(size()), missing_(size()) {
        for (int x = 1; x <= w_; ++x) {
            const float* column = raw.column(x);
            for (int y = 1; y <= h_; ++y) {
                const bool inside = mask.takesPart(x, y);
                values_[at(x, y)] =
                    inside && std::isfinite(column[y]) ? column[y] : std::numeric_limits<float>::quiet_NaN();
                missing_[at(x, y)] = !inside;
                missingCount_ += !inside;
            }
        }
    }
    bool source(int x, int y) const { return !std::isnan(values_[at(x, y)]); }
    bool missing(int x, int y) const { return missing_[at(x, y)] != 0; }
    float value(int x, int y) const { return values_[at(x, y)]; }
    size_t missingCount() const { return missingCount_; }

private:
    size_t size() const { return static_cast<size_t>(w_) * static_cast<size_t>(h_); }
    size_t at(int x, int y) const {
        return static_cast<size_t>(y - 1) * static_cast<size_t>(w_) + static_cast<size_t>(x - 1);
    }
    int w_, h_;
    std::vector<float> values_;
    std::vector<std::uint8_t> missing_;
    size_t missingCount_ = 0;
};

// The nearest rows with a cell that may fill, seen from the current row,
// along each column (x), each diagonal running down to the right (x - y) and
// each running down to the left (x + y); 0: none yet.
class NearestRows {
public:
    NearestRows(int xCount, int yCount)
        : h_(yCount),
          column_(static_cast<size_t>(xCount) + 1),
          diagonal_(static_cast<size_t>(xCount + yCount) + 1),
          antidiagonal_(diagonal_.size() + 1) {}
    void reset() {
        std::fill(column_.begin(), column_.end(), 0);
        std::fill(diagonal_.begin(), diagonal_.end(), 0);
        std::fill(antidiagonal_.begin(), antidiagonal_.end(), 0);
    }
    void see(int x, int y) {
        const auto row = static_cast<std::uint16_t>(y);
        column_[static_cast<size_t>(x)] = row;
        diagonal_[static_cast<size_t>(x - y + h_)] = row;
        antidiagonal_[static_cast<size_t>(x + y)] = row;
    }
    int column(int x) const { return column_[static_cast<size_t>(x)]; }
    int diagonal(int x, int y) const { return diagonal_[static_cast<size_t>(x - y + h_)]; }
    int antidiagonal(int x, int y) const { return antidiagonal_[static_cast<size_t>(x + y)]; }

private:
    int h_;
    std::vector<std::uint16_t> column_, diagonal_, antidiagonal_;
};

// The rows where a missing cell's three upward rays end (0: nowhere).
struct UpwardRows {
    std::uint16_t north, northWest, northEast;
};

}  // namespace

FilledGrid fillSmooth(const GridView& raw, const MaskView& mask, int radius) {
    checkFillRadius(radius);
    FilledGrid result = startFill(raw);
    if (!anyCellMissing(raw, mask)) return result;
    const int w = raw.xCount, h = raw.yCount;
    const SmoothCells cells(raw, mask);
    const int diagonalSteps = static_cast<int>(radius / std::numbers::sqrt2);  // s * sqrt(2) <= radius

    // Down the grid: where the upward rays of each missing cell end, in row order.
    NearestRows above(w, h);
    std::vector<UpwardRows> upward;
    upward.reserve(cells.missingCount());
    for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x) {
            if (cells.source(x, y))
                above.see(x, y);
            else if (cells.missing(x, y))
                upward.push_back({static_cast<std::uint16_t>(above.column(x)),
                                  static_cast<std::uint16_t>(above.diagonal(x, y)),
                                  static_cast<std::uint16_t>(above.antidiagonal(x, y))});
        }

    // Up the grid: the downward rays and the row's own, then the mean.
    NearestRows& below = above;
    below.reset();
    std::vector<int> west(static_cast<size_t>(w) + 1), east(static_cast<size_t>(w) + 1);
    size_t next = upward.size();
    // A ray's end `steps` away, or none beyond the radius or where it met nothing.
    const auto end = [&](int x, int y, int steps, bool diagonal) {
        if (steps <= 0 || steps > (diagonal ? diagonalSteps : radius)) return RayEnd{};
        return RayEnd{steps, diagonal, cells.value(x, y)};
    };
    for (int y = h; y >= 1; --y) {
        for (int x = 1, last = 0; x <= w; ++x) {
            west[static_cast<size_t>(x)] = last;
            if (cells.source(x, y)) last = x;
        }
        for (int x = w, last = 0; x >= 1; --x) {
            east[static_cast<size_t>(x)] = last;
            if (cells.source(x, y)) last = x;
        }
        for (int x = w; x >= 1; --x) {
            if (cells.source(x, y)) {
                below.see(x, y);
                continue;
            }
            if (!cells.missing(x, y)) continue;
            const UpwardRows up = upward[--next];
            const int wx = west[static_cast<size_t>(x)], ex = east[static_cast<size_t>(x)];
            const int s = below.column(x), se = below.diagonal(x, y), sw = below.antidiagonal(x, y);
            RayMean mean;
            mean.line(end(wx, y, wx ? x - wx : 0, false), end(ex, y, ex ? ex - x : 0, false));
            mean.line(end(x, up.north, up.north ? y - up.north : 0, false), end(x, s, s ? s - y : 0, false));
            mean.line(end(x - (y - up.northWest), up.northWest, up.northWest ? y - up.northWest : 0, true),
                      end(x + (se - y), se, se ? se - y : 0, true));
            mean.line(end(x + (y - up.northEast), up.northEast, up.northEast ? y - up.northEast : 0, true),
                      end(x - (sw - y), sw, sw ? sw - y : 0, true));
            float& cell = result.values[x][y];
            if (const std::optional<float> v = mean.value()) {
                cell = *v;
                ++result.counts.filled;
            } else {
                cell = 0;
                ++result.counts.unfilled;
            }
        }
    }
    return result;
}

}  // namespace tessel2
