// The raster operations on the largest dataset: 1200 x 1200 cells of realistic terrain.

#include <benchmark/benchmark.h>

#include "core/dataset/state_geometry.h"
#include "core/ops/arithmetic.h"
#include "core/ops/distance.h"
#include "core/ops/lookup.h"
#include "core/ops/neighbourhood.h"
#include "core/ops/resample.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

// A second variable (the same DEM shifted) in WorkData.
void withSecond(AppState& s) {
    // Cells count from 1. A height of 1400 becomes 900, and heights under 500 become negative.
    for (int x = 1; x <= s.XCount; ++x)
        for (int y = 1; y <= s.YCount; ++y) s.WorkData[x][y] = s.Data[x][y] - 500;
}

// Times one operation on the state shared by this file's benchmarks. The operation is a plain
// function pointer, so the lambdas passed in cannot capture anything; what they need comes from
// the state or from constants. Results go to WorkData and Data stays the input, so each iteration
// starts from the same heights.
void run(benchmark::State& state, void (*operation)(AppState&)) {
    AppState& s = bench::syntheticDem();
    for (auto _ : state) {
        operation(s);
        benchmark::DoNotOptimize(s.WorkData[1][1]);
    }
    // Counts the cells of the source grid, 1 440 000 an iteration, also for the halving
    // operations.
    state.SetItemsProcessed(state.iterations() * s.XCount * s.YCount);
}

// The second variable's cells, which the result overwrites.
GridView second(const AppState& s) { return {&s.WorkData, s.XCount, s.YCount}; }
ExtentKm extent(const AppState& s) { return {s.XSizeKm, s.YSizeKm}; }

void BM_Smooth(benchmark::State& state) {
    run(state, [](AppState& s) { smooth(s.dataView(), s.WorkData); });
}
void BM_ReliefEnergy(benchmark::State& state) {
    run(state, [](AppState& s) { reliefEnergy(s.dataView(), s.WorkData); });
}
void BM_Laplacian(benchmark::State& state) {
    run(state, [](AppState& s) { laplacian(s.dataView(), s.WorkData); });
}
void BM_Gradient(benchmark::State& state) {
    run(state, [](AppState& s) { gradient(s.dataView(), cellSpacingMetres(s), s.WorkData); });
}
void BM_Aspect(benchmark::State& state) {
    run(state, [](AppState& s) { aspect(s.dataView(), cellSpacingMetres(s), s.WorkData); });
}
// Takes only the counts and the extent, so the heights have no bearing on its time.
void BM_Distance(benchmark::State& state) {
    run(state, [](AppState& s) { distanceFrom(s.XCount, s.YCount, extent(s), 12.5f, 40, s.WorkData); });
}
void BM_HalveQuantity(benchmark::State& state) {
    run(state, [](AppState& s) { halveQuantity(s.dataView(), s.WorkData); });
}
void BM_HalveCategory(benchmark::State& state) {
    // terrain heights: most codes are out of range
    run(state, [](AppState& s) { halveCategory(s.dataView(), s.WorkData); });
}
// The target counts equal those of the source, so a full-size grid is resampled.
void BM_ResampleSameCounts(benchmark::State& state) {
    run(state, [](AppState& s) { resampleTo(s.dataView(), extent(s), MaxGridCount, MaxGridCount, s.WorkData); });
}
void BM_Lookup(benchmark::State& state) {
    run(state, [](AppState& s) {
        // Static, so the table is built in the first iteration only and later ones do not pay for
        // its allocation.
        static const std::vector<std::int32_t> table(256, 7);
        lookup(s.dataView(), table, s.WorkData);
    });
}
void BM_AddVariable(benchmark::State& state) {
    run(state, [](AppState& s) {
        // WorkData is both the second operand and the result, so it must be refilled in every
        // iteration. Without this a height of 1400 would give 1400 + 900 = 2300, then 1400 + 2300
        // = 3700, and so on. The refill is inside the timed part; BM_RefillSecond times it alone,
        // to be subtracted.
        withSecond(s);
        combine(s.dataView(), second(s), ArithmeticOp::Add, s.WorkData);
    });
}
void BM_RefillSecond(benchmark::State& state) { run(state, withSecond); }  // the share of the two above
// Needs no refill: Data and the constant are the only operands.
void BM_MultiplyConstant(benchmark::State& state) {
    run(state, [](AppState& s) { combineWithConstant(s.dataView(), ArithmeticOp::Multiply, 0.3048, s.WorkData); });
}
void BM_Divide(benchmark::State& state) {
    run(state, [](AppState& s) {
        // Refilled as in BM_AddVariable, or the next iteration would divide by the last quotient.
        // A height of exactly 500 m gives a divisor of zero.
        withSecond(s);
        divide(s.dataView(), second(s), 1, s.WorkData);
    });
}
void BM_Percent(benchmark::State& state) {
    run(state, [](AppState& s) {
        withSecond(s);
        percent(s.dataView(), second(s), 1, s.WorkData);
    });
}

BENCHMARK(BM_Smooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReliefEnergy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Laplacian)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gradient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Aspect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Distance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalveQuantity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalveCategory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResampleSameCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddVariable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiplyConstant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Divide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Percent)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel2
