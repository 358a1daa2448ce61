// The relief and the surface of the largest dataset draped, as the drape
// commands and tessel2-cli draw them: every kind of drape over 1200 x 1200
// cells, the second variable a slope-like field with negative values.

#include <benchmark/benchmark.h>

#include <cmath>

#include "core/render/drapes.h"
#include "core/render/picture_inputs.h"
#include "core/render/scene/viewpoint_window.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

// The 1200 x 1200 DEM with a mask over a quarter and a second variable: a
// slope-like field from -10 to 50, or for the category drape codes 0..4 (4
// unlisted).
AppState makeScene(bool codes) {
    AppState s;
    bench::makeSyntheticDem(s);
    for (int x = 1; x <= s.XCount; ++x)
        for (int y = 1; y <= s.YCount; ++y) {
            s.WorkData[x][y] = codes ? static_cast<float>((x / 40 + y / 30) % 5)
                                     : static_cast<float>(std::fmod(s.Data[x][y] * 0.37, 60.0) - 10);
            if (x < 400 && y < 600) s.MaskData[x][y] = -1;
        }
    s.RegionName = "bench";
    s.VariableName2 = "slope";
    s.NegativeAsMissing = true;
    s.Magnification = 1;
    return s;
}
AppState& scene(DrapeKind kind) {
    static AppState slope = makeScene(false), codes = makeScene(true);
    return kind == DrapeKind::Category ? codes : slope;
}

Drape drapeOf(DrapeKind kind, const AppState& s) {
    Drape d;
    d.kind = kind;
    d.lower = -5;
    d.upper = 45;
    d.classes = divideClasses({0, 10, 20, 30, 40, NoDivider, NoDivider}, drapeScale(kind));
    d.negativeAsMissing = s.NegativeAsMissing;
    d.legend = parseLegendFile("0\t1\t255\ta\r\n1\t2\t65280\tb\r\n2\t3\t16711680\tc\r\n3\t4\t65535\td\r\n", "l.txt");
    if (kind == DrapeKind::Image) {
        d.image = RgbImage(s.XCount, s.YCount);
        for (int y = 0; y < s.YCount; ++y)
            for (int x = 0; x < s.XCount; ++x)
                d.image.at(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128};
    }
    return d;
}

void BM_ReliefDrape1200(benchmark::State& state) {
    const auto kind = static_cast<DrapeKind>(state.range(0));
    AppState& s = scene(kind);
    s.LightVector = normalised(ReliefLightFromClick(100, 100, s.YSizeKm));
    const Drape d = drapeOf(kind, s);
    for (auto _ : state) benchmark::DoNotOptimize(drawReliefDrape(sceneCells(s), reliefParams(s), d));
}

void BM_SurfaceDrape1200(benchmark::State& state) {
    const auto kind = static_cast<DrapeKind>(state.range(0));
    AppState& s = scene(kind);
    const CornerHeights corners = CornerHeight(s.dataView(), s.Magnification);
    s.MeanHeight = DrapeMeanHeight(corners);
    const EyeAndTarget placed = eyeByClick(200, 300, s.XSizeKm, s.YSizeKm, s.MeanHeight);
    s.Viewpoint = placed.eye;
    s.ViewTarget = placed.target;
    s.FocalLength = 35;
    s.LightVector = normalised(SurfaceLightFromClick(120, 110, s.YSizeKm));
    const Drape d = drapeOf(kind, s);
    // The whole command's drawing: corner heights and the draped picture.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            drawSurfaceDrape(sceneCells(s), CornerHeight(s.dataView(), s.Magnification), surfaceParams(s), d));
}

// Spectral, ring, new age, class spectral, class new age, category, image.
void everyKind(benchmark::internal::Benchmark* b) {
    for (int k = 0; k <= static_cast<int>(DrapeKind::Image); ++k) b->Arg(k);
    b->ArgName("kind")->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ReliefDrape1200)->Apply(everyKind);
BENCHMARK(BM_SurfaceDrape1200)->Apply(everyKind);

}  // namespace
}  // namespace tessel2
