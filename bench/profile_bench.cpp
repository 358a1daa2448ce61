// A terrain profile on the largest dataset: the diagonal of 1200 x 1200
// cells of 50 m in steps of half a cell (3 396 points), as the graph follows
// the pointer while the line is drawn. Once in the km of the extents, once
// placed in longitude and latitude (JGD2011, cells of 1.5" by 1.5"), where a
// geodesic joins every two successive points. Then the graph of it with the
// marker, as the Profile window draws it on each move of the pointer.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/terrain/profile_line.h"
#include "imageio/terrain_pictures.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

void run(benchmark::State& state, const std::optional<Georeference>& georef) {
    const AppState& s = bench::syntheticDem();
    const ProfileGrid grid{s.dataView(), s.maskInForce(), s.XSizeKm, s.YSizeKm};
    const std::vector<PointKm> diagonal = {{0, 0}, {s.XSizeKm, s.YSizeKm}};
    size_t points = 0;
    for (auto _ : state) {
        const Profile p = takeProfile(grid, ProfileFrame(grid, georef), diagonal);
        points = p.samples.size();
        benchmark::DoNotOptimize(p.samples.back().distance);
    }
    state.counters["points"] = static_cast<double>(points);
    state.SetItemsProcessed(static_cast<long long>(state.iterations() * points));
}

void BM_ProfileDiagonal(benchmark::State& state) { run(state, std::nullopt); }
void BM_ProfileDiagonalGeodesic(benchmark::State& state) {
    run(state, Georeference{std::string(Jgd2011Wkt), 139, 36, 1.5 / 3600, 1.5 / 3600});
}

void BM_ProfileGraphDiagonal(benchmark::State& state) {
    const AppState& s = bench::syntheticDem();
    const ProfileGrid grid{s.dataView(), s.maskInForce(), s.XSizeKm, s.YSizeKm};
    const std::vector<PointKm> diagonal = {{0, 0}, {s.XSizeKm, s.YSizeKm}};
    const Profile p = takeProfile(grid, ProfileFrame(grid, std::nullopt), diagonal);
    ProfileGraphParams params;
    params.marker = p.samples.back().distance / 3;
    for (auto _ : state) benchmark::DoNotOptimize(drawProfileGraph(p, params).width());
}

BENCHMARK(BM_ProfileDiagonal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileGraphDiagonal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileDiagonalGeodesic)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessel2
