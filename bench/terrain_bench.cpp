// The terrain kernels on the largest dataset: the viewshed from the centre
// of the 1200 x 1200 DEM (the sweep the program uses, and the exact test it
// is measured against).

#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace tessel2
