/*
 * Counts how many pairs of values from two grids fall on each pixel of a square plot and paints
 * the counts in colours on a logarithmic scale. countDensity validates the axes, skips masked
 * cells and pairs on or beyond a bound, and uses one PixelScale per axis to find the pixel; the
 * largest count, M, is settled last. drawScattergramWindow then reads the counts and the same
 * state, and maps each count above zero through densityPaletteIndex into DensityPalette.
 */
#include "core/stats/scattergram.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/dataset/format_value.h"
#include "core/error.h"

namespace tessel2 {

namespace {

// trunc((v - lo) / (hi - lo) * 400) in extended precision for many values of
// one axis (hi > lo, lo < v < hi). A double quotient decides the values that
// lie farther than Margin from a pixel edge; the others are computed as the
// formula stands.
class PixelScale {
public:
    // The division needs hi > lo, which countDensity ensures by returning early for an empty axis.
    PixelScale(float lo, float hi) : lo_(lo), hi_(hi), factor_(PlotSize / (static_cast<double>(hi) - lo)) {}

    int operator()(float v) const {
        const double q = (static_cast<double>(v) - lo_) * factor_;
        const int i = static_cast<int>(q);
        const double fraction = q - i;
        // Away from a pixel edge the tiny error of the double cannot change the truncated result.
        // On an axis from 0 to 10, v = 2.51 gives about 100.4 and pixel 100 at once, while 2.5
        // lands on exactly 100 and takes the slower path.
        if (fraction > Margin && fraction < 1 - Margin && i < PlotSize) return i;
        // A value just below hi may round to 400, so the result is held at the last pixel.
        return std::min(PlotSize - 1, static_cast<int>((v - static_cast<long double>(lo_)) /
                                                       (static_cast<long double>(hi_) - lo_) * PlotSize));
    }

private:
    static constexpr double Margin = 1e-9;
    float lo_, hi_;
    double factor_;
};

}  // namespace

void checkScattergramAxes(const ScattergramAxes& a) {
    for (float bound : {a.AxisXMin, a.AxisXMax, a.AxisYMin, a.AxisYMax})
        if (!std::isfinite(bound))
            throw Error("下限と上限には有限の数を入力してください。", "the axis bounds must be finite numbers");
}

DensityCounts countDensity(const AppState& s) {
    DensityCounts d;
    checkScattergramAxes({s.AxisXMin, s.AxisXMax, s.AxisYMin, s.AxisYMax});
    // An empty axis plots nothing: no pair lies strictly between its bounds.
    if (!(s.AxisXMax > s.AxisXMin && s.AxisYMax > s.AxisYMin)) return d;
    const PixelScale column(s.AxisXMin, s.AxisXMax), row(s.AxisYMin, s.AxisYMax);
    const float xMin = s.AxisXMin, xMax = s.AxisXMax, yMin = s.AxisYMin, yMax = s.AxisYMax;

    for (int x = 1; x <= s.XCount; ++x) {
        const float* const first = s.Data[x].data();
        const float* const second = s.WorkData[x].data();
        const float* const mask = s.MaskData[x].data();
        for (int y = 1; y <= s.YCount; ++y) {
            if (s.MaskActive && !isInsideMask(mask[y])) continue;
            const float a = first[y], b = second[y];
            // Strict comparisons keep PixelScale within its range and also drop pairs containing
            // NaN, for which they are false.
            if (!(a > xMin && a < xMax && b > yMin && b < yMax)) continue;
            const int px = column(a);
            // Picture rows run downwards, so the lowest values of b go to row 399 and the highest
            // to row 0.
            const int py = PlotSize - 1 - row(b);
            ++d.counts[static_cast<size_t>(py) * PlotSize + px];
            ++d.pairs;
        }
    }
    for (int n : d.counts) d.M = std::max(d.M, n);
    return d;
}

const std::array<Rgb, 256>& DensityPalette() {
    static const std::array<Rgb, 256> palette = [] {
        std::array<Rgb, 256> p;
        const auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
        // Four ramps of 64 entries change one component by 3 per step, from blue through cyan,
        // green and yellow to red. Entry 63 is (63, 252, 253) and entry 64 is (63, 253, 253), so
        // the ramps join without a jump.
        for (int i = 0; i < 64; ++i) p[i] = {63, u8(63 + 3 * i), 253};
        for (int i = 64; i < 128; ++i) p[i] = {63, 253, u8(253 - 3 * (i - 64))};
        for (int i = 128; i < 192; ++i) p[i] = {u8(63 + 3 * (i - 128)), 253, 63};
        for (int i = 192; i < 256; ++i) p[i] = {253, u8(253 - 3 * (i - 192)), 63};
        return p;
    }();
    return palette;
}

int densityPaletteIndex(long long n, long long M) {
    // Taken first because M = 1 would divide zero by zero below.
    if (n == M) return 255;
    // Needs n >= 1, as the logarithm of 0 is infinite. With M = 10, n = 1 gives 0 and n = 3 gives
    // 0.477 * 256 = 122.1, so entry 122.
    const long double index = std::log(static_cast<long double>(n)) / std::log(static_cast<long double>(M)) * 256;
    return std::clamp(static_cast<int>(index), 0, 255);
}

StatisticsPicture drawScattergramWindow(const AppState& s, const DensityCounts& counts) {
    StatisticsPicture p;
    p.labels = {
        {"Label1", "地域：", 16, 16},
        {"lblRegionName", s.RegionName + (s.MaskActive ? "-masked" : ""), 64, 16},
        {"Label2", "変数１(横軸)：", 16, 48},
        {"lblVariableName1", s.VariableName, 128, 48},
        {"Label3", "単位：", 64, 80},
        {"lblUnitName1", s.UnitName, 104, 80},
        {"Label4", "変数２(縦軸)：", 16, 112},
        {"lblVariableName2", s.VariableName2, 128, 112},
        {"Label5", "単位：", 64, 144},
        {"lblUnitName2", s.UnitName2, 104, 144},
    };
    for (WindowLabel& l : divisionLabels()) p.labels.push_back(std::move(l));
    p.label("lblVdiv1").text = FormatLabel(s.AxisXMin);
    p.label("lblVdiv7").text = FormatLabel(s.AxisXMax);
    p.label("lblHdiv1").text = FormatLabel(s.AxisYMin);
    p.label("lblHdiv7").text = FormatLabel(s.AxisYMax);

    const long double xRange = static_cast<long double>(s.AxisXMax) - s.AxisXMin;
    const long double yRange = static_cast<long double>(s.AxisYMax) - s.AxisYMin;
    drawDivisions(
        p, s.XDivisions, s.YDivisions, [&](int n, int d) { return FormatLabel(s.AxisXMin + xRange * n / d); },
        [&](int n, int d) { return FormatLabel(s.AxisYMin + yRange * n / d); });

    // Every counted pixel over the grid lines; the others keep the background.
    const std::array<Rgb, 256>& palette = DensityPalette();
    std::array<short, 1024> entryOfSmallCount;  // the common counts, each worked out once
    // -1 means not worked out yet and cannot clash with an entry, as those are 0 to 255. M is
    // fixed for the picture, so n alone identifies the entry.
    entryOfSmallCount.fill(-1);
    for (int py = 0; py < PlotSize; ++py)
        for (int px = 0; px < PlotSize; ++px) {
            const int n = counts.at(px, py);
            if (n == 0) continue;
            int entry;
            if (n < static_cast<int>(entryOfSmallCount.size())) {
                if (entryOfSmallCount[n] < 0) entryOfSmallCount[n] = static_cast<short>(densityPaletteIndex(n, counts.M));
                entry = entryOfSmallCount[n];
            } else {
                entry = densityPaletteIndex(n, counts.M);
            }
            p.plot.at(px, py) = palette[entry];
        }
    p.table = "点の数\t" + std::to_string(counts.pairs) + "\r\n1画素の最大度数\t" + std::to_string(counts.M) + "\r\n";
    return p;
}

}  // namespace tessel2
