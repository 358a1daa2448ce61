#pragma once

#include <optional>

#include "core/dataset/grid_view.h"
#include "core/render/range_scan.h"

namespace tessel2 {

// What the user asks for: lines at base + k * interval for every whole k,
// and every indexEvery-th of them (k a multiple of indexEvery) an index
// contour; indexEvery 0 makes none.
struct ContourSpec {
    double interval = 0;
    double base = 0;
    int indexEvery = 5;
    bool operator==(const ContourSpec&) const = default;
};

// The most levels a contour request may put in the data range.
inline constexpr int MaxContourLevels = 10000;

// The levels of a request that fall in the data range (lowest < level <=
// highest: a level at the lowest value has no cell below it), lowest first.
class ContourLevels {
public:
    ContourLevels() = default;
    ContourLevels(const ContourSpec& spec, long long firstK, int count) : spec_(spec), firstK_(firstK), count_(count) {}

    int count() const { return count_; }
    // The height of level i (0..count - 1), base + k * interval: the value
    // a line carries and is written with.
    double height(int i) const { return spec_.base + static_cast<double>(firstK_ + i) * spec_.interval; }
    // The height as the cells hold numbers: a cell is on or above level i
    // when its value >= threshold(i). A value read as "0.7" is then on the
    // level 0.7, which the double 0.7 lies just above.
    float threshold(int i) const { return static_cast<float>(height(i)); }
    bool isIndex(int i) const;
    const ContourSpec& spec() const { return spec_; }

private:
    ContourSpec spec_;
    long long firstK_ = 0;
    int count_ = 0;
};

// A round interval (1, 2 or 5 times a power of ten) that puts about 20 lines
// in the range; 1 for a range of one value or none.
double defaultContourInterval(const std::optional<ValueRange>& range);

// The levels of `spec` in `range` (none without a range): the range of the
// finite values inside the mask (scanRange of the view). Throws Error for
// an interval that is not a positive finite number, a base that is not
// finite, an index step below 0, and an interval so small that more than
// MaxContourLevels levels fall in the range.
ContourLevels contourLevels(const ContourSpec& spec, const std::optional<ValueRange>& range);

}  // namespace tessel2
