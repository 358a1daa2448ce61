// The terrain kernels on the largest dataset: the viewshed from the centre
// of the 1200 x 1200 DEM (the sweep the program uses, and the exact test it
// is measured against), the panorama all round from there, and the summits
// that name its peaks.

#include <benchmark/benchmark.h>

#include "core/terrain/panorama.h"
#include "core/terrain/peaks.h"
#include "core/terrain/viewshed_exact.h"
#include "core/terrain/viewshed_sweep.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

const AppState& dem() {
    static AppState s;
    static const bool made = (bench::makeSyntheticDem(s), true);
    (void)made;
    return s;
}

ViewshedParams fromTheCentre() {
    ViewshedParams p;
    p.observer.x = p.observer.y = MaxGridCount / 2;
    return p;
}

void BM_Viewshed1200(benchmark::State& state) {
    const AppState& s = dem();
    for (auto _ : state)
        benchmark::DoNotOptimize(viewshed(s.dataView(), s.maskInForce(), cellSpacingMetres(s), fromTheCentre()));
    state.SetItemsProcessed(state.iterations() * s.XCount * s.YCount);
}
BENCHMARK(BM_Viewshed1200)->Unit(benchmark::kMillisecond);

void BM_ExactViewshed1200(benchmark::State& state) {
    const AppState& s = dem();
    for (auto _ : state)
        benchmark::DoNotOptimize(exactViewshed(s.dataView(), s.maskInForce(), cellSpacingMetres(s), fromTheCentre()));
    state.SetItemsProcessed(state.iterations() * s.XCount * s.YCount);
}
BENCHMARK(BM_ExactViewshed1200)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Panorama1200(benchmark::State& state) {
    const AppState& s = dem();
    PanoramaParams p;
    p.eye.x = p.eye.y = MaxGridCount / 2;
    for (auto _ : state) benchmark::DoNotOptimize(drawPanorama(s.dataView(), s.maskInForce(), cellSpacingMetres(s), p));
}
BENCHMARK(BM_Panorama1200)->Unit(benchmark::kMillisecond);

void BM_Summits1200(benchmark::State& state) {
    const AppState& s = dem();
    for (auto _ : state) benchmark::DoNotOptimize(findSummits(s.dataView(), s.maskInForce(), cellSpacingMetres(s)));
}
BENCHMARK(BM_Summits1200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel2
