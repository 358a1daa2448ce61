// The shaded relief and the perspective surface of the largest dataset, as
// the menu commands and tessel2-cli draw them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/render/picture_inputs.h"
#include "core/render/plane_maps.h"
#include "core/render/relief.h"
#include "core/render/scene/light_angles.h"
#include "core/render/scene/orbit.h"
#include "core/render/scene/triangle_raster.h"
#include "core/render/scene/viewpoint_window.h"
#include "core/render/surface.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

// The 1200 x 1200 DEM, lit from the north-west for the relief.
AppState& dem() {
    static AppState s;
    static const bool made = [] {
        bench::makeSyntheticDem(s);
        s.Magnification = 1;
        s.LightVector = normalised(ReliefLightFromClick(100, 100, s.YSizeKm));
        return true;
    }();
    (void)made;
    return s;
}

// The shade levels of every cell, column by column.
void BM_ReliefShadeLevels1200(benchmark::State& state) {
    const AppState& s = dem();
    std::vector<std::uint8_t> levels((static_cast<size_t>(s.YCount) + 1) * s.XCount);
    for (auto _ : state) {
        ReliefShading shading(dataCells(s), reliefParams(s));
        for (int x = 1; x <= s.XCount; ++x) shading.column(x, &levels[static_cast<size_t>(x - 1) * (s.YCount + 1)]);
        benchmark::DoNotOptimize(levels.data());
    }
}
BENCHMARK(BM_ReliefShadeLevels1200)->Unit(benchmark::kMillisecond);

// The whole relief: shade levels and the painted picture.
void BM_PlainRelief1200(benchmark::State& state) {
    const AppState& s = dem();
    for (auto _ : state) benchmark::DoNotOptimize(drawPlainRelief(dataCells(s), reliefParams(s)));
}
BENCHMARK(BM_PlainRelief1200)->Unit(benchmark::kMillisecond);

// The surface seen from the south (a click below the small map) at the
// proposed height, lit by a click north-west of the centre.
AppState& surfaceScene() {
    static AppState s;
    static const bool made = [] {
        bench::makeSyntheticDem(s);
        s.Magnification = 1;
        const CornerHeights c = CornerHeight(s.dataView(), s.Magnification);
        s.MeanHeight = MeanCornerHeight(c);
        const EyeAndTarget placed = eyeByClick(200, 300, s.XSizeKm, s.YSizeKm, s.MeanHeight);
        s.Viewpoint = placed.eye;
        s.ViewTarget = placed.target;
        s.FocalLength = 35;
        s.LightVector = normalised(SurfaceLightFromClick(120, 110, s.YSizeKm));
        return true;
    }();
    (void)made;
    return s;
}

void BM_CornerHeight1200(benchmark::State& state) {
    const AppState& s = surfaceScene();
    for (auto _ : state) benchmark::DoNotOptimize(CornerHeight(s.dataView(), s.Magnification));
}
BENCHMARK(BM_CornerHeight1200)->Unit(benchmark::kMillisecond);

// The whole surface: corner heights and 2.88 million triangles shaded,
// projected and rasterised.
void BM_PlainSurface1200(benchmark::State& state) {
    const AppState& s = surfaceScene();
    for (auto _ : state)
        benchmark::DoNotOptimize(drawPlainSurface(mapGridOf(s), s.maskAsDrawn(), CornerHeight(s.dataView(), s.Magnification),
                                                  surfaceParams(s)));
    state.SetItemsProcessed(state.iterations() * 2 * s.XCount * s.YCount);
}
BENCHMARK(BM_PlainSurface1200)->Unit(benchmark::kMillisecond);

// One frame of a light dragged over the Relief View: the light of the next
// pointer position on the dome, and the whole relief drawn from it.
void BM_ReliefDragFrame1200(benchmark::State& state) {
    AppState& s = dem();
    const int width = MapWidth(s.XSizeKm, s.YSizeKm);
    int step = 0;
    for (auto _ : state) {
        // The pointer circles the centre at a third of the way to the rim.
        const double a = 0.05 * step++;
        s.LightVector = reliefLight(lightOnPicture(static_cast<int>(width / 2 + 100 * std::cos(a)),
                                                   static_cast<int>(300 + 100 * std::sin(a)), width, 600));
        benchmark::DoNotOptimize(drawPlainRelief(dataCells(s), reliefParams(s)));
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReliefDragFrame1200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The eye orbiting the target: each frame a quarter degree further round.
void orbitOnce(AppState& s, int frame) {
    static const Orbit start = orbitOf(surfaceScene().Viewpoint, surfaceScene().ViewTarget);
    s.Viewpoint = roundedEye(eyeOnOrbit(orbitDragged(start, frame % 200, 0), s.ViewTarget));
}

// One frame of the Surface View's preview while the mouse moves the eye:
// every K-th corner (K = 1 is the full picture).
void BM_SurfacePreviewFrame1200(benchmark::State& state) {
    AppState& s = surfaceScene();
    static const CornerHeights corners = CornerHeight(s.dataView(), s.Magnification);
    const TVector3 eye = s.Viewpoint;
    int frame = 0;
    for (auto _ : state) {
        orbitOnce(s, frame++);
        benchmark::DoNotOptimize(
            drawPlainSurface(mapGridOf(s), s.maskAsDrawn(), corners, surfaceParams(s), static_cast<int>(state.range(0))));
    }
    s.Viewpoint = eye;
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SurfacePreviewFrame1200)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The preview as the Surface View chooses it: the full picture timed once,
// then K the least that keeps a frame within 50 ms by that cost per cell.
void BM_SurfacePreviewAsChosen1200(benchmark::State& state) {
    AppState& s = surfaceScene();
    static const CornerHeights corners = CornerHeight(s.dataView(), s.Magnification);
    const TVector3 eye = s.Viewpoint;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(drawPlainSurface(mapGridOf(s), s.maskAsDrawn(), corners, surfaceParams(s)));
    const double fullMillis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const int k = previewCornerStep(fullMillis / (double(s.XCount) * s.YCount), s.XCount, s.YCount, 50);
    int frame = 0;
    for (auto _ : state) {
        orbitOnce(s, frame++);
        benchmark::DoNotOptimize(drawPlainSurface(mapGridOf(s), s.maskAsDrawn(), corners, surfaceParams(s), k));
    }
    s.Viewpoint = eye;
    state.counters["K"] = k;
    state.counters["full ms"] = fullMillis;
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SurfacePreviewAsChosen1200)->Unit(benchmark::kMillisecond)->UseRealTime();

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
