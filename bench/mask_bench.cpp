// Masks and the clipboard on the largest dataset: the New Mask picture, the
// fill of a polygon of 200 vertices, and Copy and Paste of the whole grid.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "core/dataset/clipboard_text.h"
#include "core/mask/mask_picture.h"
#include "core/mask/polygon.h"
#include "core/render/picture_inputs.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

// The static initialiser runs the fill on the first call only, before the timed loop of whichever
// benchmark asks first. The benchmarks here share the one state and take it as const.
AppState& dem() {
    static AppState s;
    static const bool made = [] {
        bench::makeSyntheticDem(s);
        return true;
    }();
    (void)made;
    return s;
}

// A star of 200 vertices over most of the region.
TMaskPolygon star(const AppState& s) {
    TMaskPolygon p;
    for (int i = 0; i < MaxPolygonVertices; ++i) {
        const double a = 2 * std::numbers::pi * i / MaxPolygonVertices;
        // The radius, as a share of the extent, stays between 0.22 and 0.58, so some points pass
        // the edge: vertex 7 has r = 0.547 and lands at x = 62.0 km of 60. The fill therefore also
        // meets vertices outside the grid.
        const double r = 0.4 + 0.13 * std::sin(7 * a) + 0.05 * std::cos(23 * a);
        p.add(static_cast<float>(s.XSizeKm * (0.5 + r * std::cos(a))),
              static_cast<float>(s.YSizeKm * (0.5 + r * std::sin(a))));
    }
    return p;
}

void BM_MaskPicture1200(benchmark::State& state) {
    const AppState& s = dem();
    // Made before the loop, so that only the drawing is timed.
    const MaskPictureGeometry geometry(mapGridOf(s));
    for (auto _ : state) benchmark::DoNotOptimize(drawMaskPicture(s.dataView(), geometry));
}
BENCHMARK(BM_MaskPicture1200)->Unit(benchmark::kMillisecond);

void BM_PolygonFill1200(benchmark::State& state) {
    const AppState& s = dem();
    const TMaskPolygon polygon = star(s);
    const MaskGridFrame frame{s.XCount, s.YCount, s.XSizeKm, s.YSizeKm};
    for (auto _ : state) {
        // Counting gives the callback an effect, so the fill cannot be optimised away.
        long inside = 0;
        forEachCellInside(polygon, frame, [&inside](int, int) { ++inside; });
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(BM_PolygonFill1200)->Unit(benchmark::kMillisecond);

void BM_CopyWholeGrid1200(benchmark::State& state) {
    const AppState& s = dem();
    for (auto _ : state) benchmark::DoNotOptimize(copyBlockText(s.Data, {1, 1, s.XCount, s.YCount}));
}
BENCHMARK(BM_CopyWholeGrid1200)->Unit(benchmark::kMillisecond);

void BM_PasteWholeGrid1200(benchmark::State& state) {
    const AppState& s = dem();
    // Copied once outside the loop: the time is that of parsing alone, and nothing is written back
    // to the grid.
    const std::string text = copyBlockText(s.Data, {1, 1, s.XCount, s.YCount});
    for (auto _ : state) benchmark::DoNotOptimize(parsePastedText(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PasteWholeGrid1200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel2
