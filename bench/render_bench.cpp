// Plane maps of the largest dataset: every kind of picture, drawn as the
// menu commands and tessel2-cli plane draw it.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/render/color_scales.h"
#include "core/render/picture_inputs.h"
#include "core/render/plane_maps.h"
#include "core/render/range_scan.h"
#include "imageio/image_io.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

// The 1200 x 1200 DEM with its range scanned, the elevation halved as a
// second variable, dividing values every 500 m and a legend of 16 codes.
AppState& dem() {
    static AppState s;
    static const bool made = [] {
        bench::makeSyntheticDem(s);
        const ValueRange r = *scanRange(s, s.Data, {true, true});
        // The index benchmarks below read RangeMin and RangeMax, so both must be set before the
        // state is handed out.
        s.RangeMin = s.AxisXMin = r.lowest;
        s.RangeMax = s.AxisXMax = r.highest;
        for (int x = 1; x <= s.XCount; ++x)
            for (int y = 1; y <= s.YCount; ++y) s.WorkData[x][y] = s.Data[x][y] / 2;
        // The second variable is half the first, so its range is half as well and needs no second
        // scan: 0 to 2900 would give 0 to 1450.
        s.AxisYMin = r.lowest / 2;
        s.AxisYMax = r.highest / 2;
        s.DividerValues = {500, 1000, 1500, 2000, 2500, -99999, -99999};
        return true;
    }();
    (void)made;
    return s;
}

void BM_ScalePlaneMap1200(benchmark::State& state) {
    const AppState& s = dem();
    // The benchmark argument is cast straight to the enumeration, so the DenseRange in the
    // registration must name only values that PlaneScale has.
    const auto scale = static_cast<PlaneScale>(state.range(0));
    // Parameters and labels are made anew inside the loop, so their cost counts as part of each
    // drawing.
    for (auto _ : state) benchmark::DoNotOptimize(drawScalePlaneMap(dataCells(s), scaleMapParams(s, scale), pictureLabels(s)));
}
BENCHMARK(BM_ScalePlaneMap1200)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ClassPlaneMap1200(benchmark::State& state) {
    const AppState& s = dem();
    for (auto _ : state) benchmark::DoNotOptimize(drawClassPlaneMap(dataCells(s), ClassScale::NewAge, s.DividerValues, pictureLabels(s)));
}
BENCHMARK(BM_ClassPlaneMap1200)->Unit(benchmark::kMillisecond);

void BM_CategoryPlaneMap1200(benchmark::State& state) {
    const AppState& s = dem();
    CategoryLegend legend;
    legend.L = 200;
    // Codes 0, 13, 26 up to 195 get categories 1, 2, 3 up to 16. The step, the loop over the
    // categories and CategoryCount have to agree: 200 / 13 + 1 = 16.
    for (int code = 0; code <= 200; code += 13) legend.CodeToCategory[code] = code / 13 + 1;
    // Each of the three bytes is 15 * k, at most 240, so none carries into the next: the values
    // run from 0x0F0F0F to 0xF0F0F0, all different.
    for (int k = 1; k <= 16; ++k) legend.LegendCategories[k] = {k, static_cast<std::uint32_t>(k * 0x0F0F0F), "c"};
    legend.CategoryCount = 16;
    for (auto _ : state) benchmark::DoNotOptimize(drawCategoryPlaneMap(dataCells(s), legend));
}
BENCHMARK(BM_CategoryPlaneMap1200)->Unit(benchmark::kMillisecond);

void BM_DualPlaneMap1200(benchmark::State& state) {
    const AppState& s = dem();
    // Cast unchecked like the scale above; the registration passes 0 and 1.
    const auto scale = static_cast<DualScale>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(drawDualPlaneMap(dataCells(s), secondValues(s), dualMapParams(s, scale), pictureLabels(s)));
}
BENCHMARK(BM_DualPlaneMap1200)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The exact extended-precision index against the table-driven one the maps use.
void BM_ScaleIndexExact(benchmark::State& state) {
    // Walks the cells in the same order as BM_ScaleIndexer and sums in the same way, so the two
    // times differ by the index computation alone.
    const AppState& s = dem();
    for (auto _ : state) {
        int sum = 0;
        for (int y = 1; y <= s.YCount; ++y)
            for (int x = 1; x <= s.XCount; ++x) sum += ScaleIndex(s.Data[x][y], s.RangeMin, s.RangeMax);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScaleIndexExact)->Unit(benchmark::kMillisecond);

void BM_ScaleIndexer(benchmark::State& state) {
    const AppState& s = dem();
    // Built once before the loop, so the set-up of the indexer is not in the time per iteration.
    const ScaleIndexer index(s.RangeMin, s.RangeMax);
    for (auto _ : state) {
        int sum = 0;
        for (int y = 1; y <= s.YCount; ++y)
            for (int x = 1; x <= s.XCount; ++x) sum += index(s.Data[x][y]);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScaleIndexer)->Unit(benchmark::kMillisecond);

// The spectral map written as the batch tool writes it: BMP (0) or PNG (1).
void BM_WriteMapPicture(benchmark::State& state) {
    const AppState& s = dem();
    // Drawn once beforehand; the loop times only the encoding and writing.
    const RgbImage map = drawScalePlaneMap(dataCells(s), scaleMapParams(s, PlaneScale::Spectral), pictureLabels(s)).map;
    // writeImage is given no format, just the path, so the extension is all that tells the two
    // runs apart.
    const std::string path =
        (std::filesystem::temp_directory_path() / (state.range(0) ? "tessel2-bench.png" : "tessel2-bench.bmp")).string();
    // Every iteration writes to the same path, so one file at most is left to remove afterwards.
    for (auto _ : state) writeImage(path, map);
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteMapPicture)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_RangeScan1200(benchmark::State& state) {
    const AppState& s = dem();
    for (auto _ : state) benchmark::DoNotOptimize(scanRange(s, s.Data, {true, true}));
}
BENCHMARK(BM_RangeScan1200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel2
