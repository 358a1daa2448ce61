#include "core/terrain/contour_levels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/dataset/format_value.h"
#include "core/error.h"

namespace tessel2 {

namespace {

// Beyond this many intervals from the base, base + k * interval no longer
// tells neighbouring levels apart in a double.
constexpr double FarthestK = 1e15;

std::string shown(double v) { return FormatLabel(static_cast<long double>(v)); }

[[noreturn]] void tooMany(const ContourSpec& spec, const ValueRange& r) {
    throw Error("等高線の間隔 " + shown(spec.interval) + " では、データの範囲（" + FormatValue(r.lowest) + "～" +
                    FormatValue(r.highest) + "）に " + std::to_string(MaxContourLevels) +
                    " 本を超える等高線が入ります。間隔を大きくしてください。",
                "contour interval " + shown(spec.interval) + " puts more than " + std::to_string(MaxContourLevels) +
                    " levels in the data range (" + FormatValue(r.lowest) + " to " + FormatValue(r.highest) + ")");
}

}  // namespace

bool ContourLevels::isIndex(int i) const {
    if (spec_.indexEvery <= 0) return false;
    const long long k = firstK_ + i;
    return k % spec_.indexEvery == 0;
}

double defaultContourInterval(const std::optional<ValueRange>& range) {
    if (!range) return 1;
    const double span = static_cast<double>(range->highest) - range->lowest;
    if (!(span > 0)) return 1;
    // Of 1, 2 and 5 times the powers of ten around span / 20, the one whose
    // count of lines is nearest 20 by ratio.
    const double decade = std::pow(10.0, std::floor(std::log10(span / 20)));
    double best = decade;
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        const double interval = step * decade;
        if (std::abs(std::log(span / interval / 20)) < std::abs(std::log(span / best / 20))) best = interval;
    }
    return best;
}

ContourLevels contourLevels(const ContourSpec& spec, const std::optional<ValueRange>& range) {
    if (!std::isfinite(spec.interval) || !(spec.interval > 0))
        throw Error("等高線の間隔には正の数を入力してください。", "the contour interval must be a positive number");
    if (!std::isfinite(spec.base))
        throw Error("等高線の基準の高さには数を入力してください。", "the contour base must be a number");
    if (spec.indexEvery < 0)
        throw Error("計曲線の間隔には 0 以上の整数を入力してください。",
                    "the index contour step must be a whole number of 0 or more");
    if (!range) return ContourLevels(spec, 0, 0);
    const ValueRange& r = *range;
    if ((static_cast<double>(r.highest) - r.lowest) / spec.interval > MaxContourLevels + 1) tooMany(spec, r);
    const double lowK = (r.lowest - spec.base) / spec.interval;
    if (std::abs(lowK) > FarthestK)
        throw Error("等高線の基準の高さ " + shown(spec.base) + " がデータの範囲から離れすぎています。",
                    "the contour base " + shown(spec.base) + " lies too far from the data range");
    // The first level above the lowest value and the last at or below the
    // highest, as the cells are compared with them (threshold).
    const auto threshold = [&spec](long long k) { return ContourLevels(spec, k, 1).threshold(0); };
    long long first = static_cast<long long>(std::floor(lowK));
    while (threshold(first) > r.lowest) --first;
    while (threshold(first) <= r.lowest) ++first;
    long long last = static_cast<long long>(std::floor((r.highest - spec.base) / spec.interval));
    while (threshold(last) > r.highest) --last;
    while (threshold(last + 1) <= r.highest) ++last;
    if (last - first + 1 > MaxContourLevels) tooMany(spec, r);
    return ContourLevels(spec, first, static_cast<int>(std::max(0LL, last - first + 1)));
}

}  // namespace tessel2
