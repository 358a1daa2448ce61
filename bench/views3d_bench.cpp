// The shaded relief and the perspective surface of the largest dataset, as
// the menu commands and tessel2-cli draw them.

#include <benchmark/benchmark.h>

#include <random>

#include "core/ops/geometry.h"
#include "core/render/relief.h"
#include "core/render/scene/triangle_raster.h"
#include "core/render/scene/viewpoint_window.h"
#include "core/render/surface.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

// The 1200 x 1200 DEM with its border extended, lit from the north-west for
// the relief.
AppState& dem() {
    static AppState s;
    static const bool made = [] {
        bench::makeSyntheticDem(s);
        ExtendBorders(s);
        s.Magnification = 1;
        s.LightVector = normalised(ReliefLightFromClick(100, 100, s.YSizeKm));
        return true;
    }();
    (void)made;
    return s;
}

void BM_ReliefShadeLevels1200(benchmark::State& state) {
    const AppState& s = dem();
    for (auto _ : state) benchmark::DoNotOptimize(reliefShadeLevels(s));
}
BENCHMARK(BM_ReliefShadeLevels1200)->Unit(benchmark::kMillisecond);

// The whole relief: shade levels and the painted picture.
void BM_PlainRelief1200(benchmark::State& state) {
    const AppState& s = dem();
    for (auto _ : state) benchmark::DoNotOptimize(drawPlainRelief(s));
}
BENCHMARK(BM_PlainRelief1200)->Unit(benchmark::kMillisecond);

// The surface seen from the south (a click below the small map) at the
// proposed height, lit by a click north-west of the centre.
AppState& surfaceScene() {
    static AppState s;
    static const bool made = [] {
        bench::makeSyntheticDem(s);
        s.Magnification = 1;
        const CornerHeights c = CornerHeight(s);
        s.MeanHeight = MeanCornerHeight(c);
        placeEyeByClick(s, 200, 300);
        s.FocalLength = 35;
        s.LightVector = normalised(SurfaceLightFromClick(120, 110, s.YSizeKm));
        return true;
    }();
    (void)made;
    return s;
}

void BM_CornerHeight1200(benchmark::State& state) {
    const AppState& s = surfaceScene();
    for (auto _ : state) benchmark::DoNotOptimize(CornerHeight(s));
}
BENCHMARK(BM_CornerHeight1200)->Unit(benchmark::kMillisecond);

// The whole surface: corner heights and 2.88 million triangles shaded,
// projected and rasterised.
void BM_PlainSurface1200(benchmark::State& state) {
    const AppState& s = surfaceScene();
    for (auto _ : state) benchmark::DoNotOptimize(drawPlainSurface(s, CornerHeight(s)));
    state.SetItemsProcessed(state.iterations() * 2 * s.XCount * s.YCount);
}
BENCHMARK(BM_PlainSurface1200)->Unit(benchmark::kMillisecond);

// The rasteriser alone on triangles of a given size in the 960 x 600 picture.
void BM_FillTriangle(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    std::mt19937 random(1);
    std::uniform_int_distribution<int> corner(0, 959 - size), offset(0, size);
    std::vector<Point> points(3 * 4096);
    for (size_t k = 0; k < points.size(); k += 3) {
        const Point o{corner(random), corner(random) % 600};
        for (size_t n = 0; n < 3; ++n) points[k + n] = {o.x + offset(random), o.y + offset(random)};
    }
    RgbImage image(960, 600);
    size_t k = 0;
    for (auto _ : state) {
        fillTriangle(image, points[k], points[k + 1], points[k + 2], {200, 200, 200});
        k = (k + 3) % points.size();
    }
    benchmark::DoNotOptimize(image);
}
BENCHMARK(BM_FillTriangle)->Arg(1)->Arg(2)->Arg(6)->Arg(40)->Arg(300);

}  // namespace
}  // namespace tessel2
