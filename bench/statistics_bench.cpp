// The histogram count and the density scattergram of the largest dataset, as
// the menu commands and tessel2-cli run them.

#include <benchmark/benchmark.h>

#include "core/render/range_scan.h"
#include "core/stats/histogram.h"
#include "core/stats/scattergram.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

// The 1200 x 1200 DEM, and as the second variable a smooth function of the
// elevation and the position (as a gradient grid would be).
AppState& dem() {
    static AppState s;
    static const bool made = [] {
        bench::makeSyntheticDem(s);
        for (int x = 1; x <= s.XCount; ++x)
            for (int y = 1; y <= s.YCount; ++y) s.WorkData[x][y] = s.Data[x][y] * 0.01f + static_cast<float>((x * y) % 97);
        return true;
    }();
    (void)made;
    return s;
}

// Both axes from the lowest to the highest value of their variable.
void axesOverTheRanges(AppState& s) {
    const ValueRange a = *scanRange(s, s.Data, {.mask = true}), b = *scanRange(s, s.WorkData, {.mask = true});
    s.AxisXMin = a.lowest;
    s.AxisXMax = a.highest;
    s.AxisYMin = b.lowest;
    s.AxisYMax = b.highest;
}

// 200 classes (state.range(0) = 200) or 10 over the whole range.
void BM_HistogramCount1200(benchmark::State& state) {
    AppState& s = dem();
    const ValueRange r = *scanRange(s, s.Data, {.mask = true});
    const int classes = static_cast<int>(state.range(0));
    s.AxisXMin = r.lowest;
    s.ClassWidth = (r.highest - r.lowest) / classes * 1.001f;
    s.AxisXMax = s.AxisXMin + s.ClassWidth * classes;
    for (auto _ : state) benchmark::DoNotOptimize(countHistogram(s));
}
BENCHMARK(BM_HistogramCount1200)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

// Counting with half the cells outside a mask.
void BM_HistogramCountMasked1200(benchmark::State& state) {
    AppState s;
    bench::makeSyntheticDem(s);
    for (int x = 1; x <= s.XCount; ++x)
        for (int y = 1; y <= s.YCount; ++y) s.MaskData[x][y] = (x + y) % 2 ? -1.0f : 0.0f;
    s.MaskActive = true;
    s.AxisXMin = 0;
    s.AxisXMax = 4000;
    s.ClassWidth = 20;
    for (auto _ : state) benchmark::DoNotOptimize(countHistogram(s));
}
BENCHMARK(BM_HistogramCountMasked1200)->Unit(benchmark::kMillisecond);

void BM_ScattergramCount1200(benchmark::State& state) {
    AppState& s = dem();
    axesOverTheRanges(s);
    for (auto _ : state) benchmark::DoNotOptimize(countDensity(s));
}
BENCHMARK(BM_ScattergramCount1200)->Unit(benchmark::kMillisecond);

// The whole picture: counts, grid, labels and the palette colour of every pixel.
void BM_ScattergramWindow1200(benchmark::State& state) {
    AppState& s = dem();
    axesOverTheRanges(s);
    s.XDivisions = s.YDivisions = 4;
    for (auto _ : state) benchmark::DoNotOptimize(drawScattergramWindow(s, countDensity(s)));
}
BENCHMARK(BM_ScattergramWindow1200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel2
