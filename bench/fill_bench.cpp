// The fills of missing cells on the largest dataset, 1200 x 1200 cells of
// realistic terrain, with the default radius of 40 cells: a river 30 cells
// wide winding across it (2.5 % missing), the sea over the southern 45 % (most
// of it farther than the radius from the shore) and 300 voids of 3 to 15
// cells' radius scattered over it (6 %).

#include <benchmark/benchmark.h>

#include <cmath>

#include "core/terrain/fill_smooth.h"
#include "core/terrain/fill_water.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

enum Holes { River, Sea, Voids };

// A mask with the cells of the holes outside it.
const Grid& mask(Holes holes) {
    static Grid masks[3];
    Grid& m = masks[holes];
    if (!m.knownZero()) return m;
    for (int x = 1; x <= MaxGridCount; ++x)
        for (int y = 1; y <= MaxGridCount; ++y) {
            const bool river = std::fabs(y - 600 - 150 * std::sin(x / 120.0)) < 15;
            const bool sea = y > 660 + 80 * std::sin(x / 200.0);
            m[x][y] = (holes == River && river) || (holes == Sea && sea) ? -1 : 0;
        }
    if (holes == Voids) bench::addVoids(m, MaxGridCount, MaxGridCount, 300, 3, 15);
    return m;
}

template <typename Fill>
void run(benchmark::State& state, Fill fill) {
    const AppState& s = bench::syntheticDem();
    const MaskView m{&mask(static_cast<Holes>(state.range(0)))};
    for (auto _ : state) benchmark::DoNotOptimize(fill(s.dataView(), m).counts);
    state.SetItemsProcessed(state.iterations() * s.XCount * s.YCount);
}

void BM_FillWater1200(benchmark::State& state) {
    run(state, [](const GridView& v, const MaskView& m) { return fillWater(v, m); });
}
BENCHMARK(BM_FillWater1200)->ArgName("river_sea_voids")->DenseRange(River, Voids)->Unit(benchmark::kMillisecond);

void BM_FillSmooth1200(benchmark::State& state) {
    run(state, [](const GridView& v, const MaskView& m) { return fillSmooth(v, m); });
}
BENCHMARK(BM_FillSmooth1200)->ArgName("river_sea_voids")->DenseRange(River, Voids)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel2
