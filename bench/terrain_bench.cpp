// The terrain kernels on the largest dataset: the viewshed from the centre
// of the 1200 x 1200 DEM (the sweep the program uses, and the exact test it
// is measured against), the panorama all round from there, and the summits
// that name its peaks.

#include <benchmark/benchmark.h>

#include "core/dataset/state_geometry.h"
#include "core/terrain/panorama.h"
#include "core/terrain/peaks.h"
#include "core/terrain/viewshed_exact.h"
#include "core/terrain/viewshed_sweep.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

ViewshedParams fromTheCentre() {
    ViewshedParams p;
    p.observer.x = p.observer.y = MaxGridCount / 2;
    return p;
}

// From the highest cell, which sees 9 % of the grid: the exact
// test follows each line to its end where it does not stop at a hill.
ViewshedParams fromTheTop() {
    const AppState& s = bench::syntheticDem();
    ViewshedParams p;
    for (int x = 1; x <= s.XCount; ++x)
        for (int y = 1; y <= s.YCount; ++y)
            if (s.Data[x][y] > s.Data[p.observer.x][p.observer.y]) p.observer.x = x, p.observer.y = y;
    return p;
}

void run(benchmark::State& state, Grid (*kernel)(const GridView&, const MaskView&, CellSpacing, const ViewshedParams&),
         const ViewshedParams& p) {
    const AppState& s = bench::syntheticDem();
    for (auto _ : state) benchmark::DoNotOptimize(kernel(s.dataView(), s.maskInForce(), cellSpacingMetres(s), p));
    state.SetItemsProcessed(state.iterations() * s.XCount * s.YCount);
}

void BM_Viewshed1200(benchmark::State& state) { run(state, viewshed, fromTheCentre()); }
BENCHMARK(BM_Viewshed1200)->Unit(benchmark::kMillisecond);
void BM_ExactViewshed1200(benchmark::State& state) { run(state, exactViewshed, fromTheCentre()); }
BENCHMARK(BM_ExactViewshed1200)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_Viewshed1200FromTheTop(benchmark::State& state) { run(state, viewshed, fromTheTop()); }
BENCHMARK(BM_Viewshed1200FromTheTop)->Unit(benchmark::kMillisecond);
void BM_ExactViewshed1200FromTheTop(benchmark::State& state) { run(state, exactViewshed, fromTheTop()); }
BENCHMARK(BM_ExactViewshed1200FromTheTop)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Panorama1200(benchmark::State& state) {
    const AppState& s = bench::syntheticDem();
    PanoramaParams p;
    p.eye.x = p.eye.y = MaxGridCount / 2;
    for (auto _ : state) benchmark::DoNotOptimize(drawPanorama(s.dataView(), s.maskInForce(), cellSpacingMetres(s), p));
}
BENCHMARK(BM_Panorama1200)->Unit(benchmark::kMillisecond);

void BM_Summits1200(benchmark::State& state) {
    const AppState& s = bench::syntheticDem();
    for (auto _ : state) benchmark::DoNotOptimize(findSummits(s.dataView(), s.maskInForce(), cellSpacingMetres(s)));
}
BENCHMARK(BM_Summits1200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel2
