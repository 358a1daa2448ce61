// Contour lines of the largest grid at 10 m: a 10 m elevation model of
// hills and ridges (the land the contour tests compare with gdal_contour),
// and the benchmark's synthetic DEM, whose noise of up to 76 m a cell
// crosses nearly every square several times: the worst case.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "core/render/picture_inputs.h"
#include "core/render/range_scan.h"
#include "core/terrain/contour_lines.h"
#include "core/render/scene/projection.h"
#include "core/render/surface.h"
#include "core/terrain/label_placement.h"
#include "core/terrain/surface_contours.h"
#include "imageio/terrain_pictures.h"
#include "rolling_terrain.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

const Grid& land() {
    static Grid grid;
    static const bool made = [] {
        const testing::RollingTerrain terrain;
        for (int x = 1; x <= MaxGridCount; ++x)
            for (int y = 1; y <= MaxGridCount; ++y) grid[x][y] = terrain(x, y);
        return true;
    }();
    (void)made;
    return grid;
}

const Grid& roughDem() { return bench::syntheticDem().Data; }

// The range scan, the levels and the lines, as a contour command makes them.
void contour(benchmark::State& state, const Grid& grid) {
    const GridView view{&grid, MaxGridCount, MaxGridCount};
    size_t points = 0, lines = 0;
    for (auto _ : state) {
        const ContourSet set = contourLines(view, {}, contourLevels({10, 0, 5}, scanRange(view, {})));
        points = set.points.size();
        lines = set.lines.size();
        benchmark::DoNotOptimize(set.points.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["points"] = static_cast<double>(points);
    state.SetItemsProcessed(state.iterations() * MaxGridCount * MaxGridCount);
}

void BM_ContourLand10m(benchmark::State& state) { contour(state, land()); }
void BM_ContourRoughDem10m(benchmark::State& state) { contour(state, roughDem()); }

// Labels on the land's index contours (every 50 m) drawn 600 x 600: the
// lines in pixels, a text of three digits.
void BM_LabelPlacementLand600(benchmark::State& state) {
    const GridView view{&land(), MaxGridCount, MaxGridCount};
    ContourSet picture = contourLines(view, {}, contourLevels({10, 0, 5}, scanRange(view, {})));
    for (ContourPoint& p : picture.points) p = {(p.x - 0.5) / 2, (p.y - 0.5) / 2};
    const std::vector<LabelBox> boxes(picture.lines.size(), LabelBox{21, 12});
    size_t labels = 0;
    for (auto _ : state) {
        const auto placed = placeLabels(picture, boxes, {600, 600, 250, 0.25, 2});
        labels = placed.size();
        benchmark::DoNotOptimize(placed.data());
    }
    state.counters["labels"] = static_cast<double>(labels);
}

// The contours of the land at 10 m drawn over a 600 x 600 relief, as a
// view redraws them over a fresh copy of its picture: the lines, every
// index contour's labels placed, measured and drawn. The lines themselves
// are made once (the view keeps them). With a GUI application in place, as
// in the window; the batch tool starts one for its picture besides.
void drawContoursOverRelief(benchmark::State& state, const Grid& grid) {
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char name[] = "tessel2_bench";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static const auto app = std::make_unique<QGuiApplication>(argc, argv);
    }
    const GridView view{&grid, MaxGridCount, MaxGridCount};
    const ContourSet lines = contourLines(view, {}, contourLevels({10, 0, 5}, scanRange(view, {})));
    const MapGrid map{MaxGridCount, MaxGridCount, 12, 12};
    const RgbImage relief(600, 600, {200, 200, 200});
    size_t labels = 0;
    for (auto _ : state) {
        RgbImage picture = relief;
        labels = drawContours(picture, map, lines, {}).size();
        benchmark::DoNotOptimize(picture.row(0));
    }
    state.counters["labels"] = static_cast<double>(labels);
    state.counters["points"] = static_cast<double>(lines.points.size());
}

void BM_DrawContoursLand600(benchmark::State& state) { drawContoursOverRelief(state, land()); }
void BM_DrawContoursRoughDem600(benchmark::State& state) { drawContoursOverRelief(state, roughDem()); }

// The land's contours at 10 m on its surface seen from the south-west, as
// the Surface View draws them over each full picture: the terrain's depth
// per pixel from its triangles, then the lines walked pixel by pixel.
void BM_SurfaceContoursLand(benchmark::State& state) {
    static AppState s;
    s.setHeader({"", "", "m", 1, MaxGridCount, MaxGridCount, 12, 12});
    for (int x = 1; x <= MaxGridCount; ++x)
        for (int y = 1; y <= MaxGridCount; ++y) s.Data[x][y] = land()[x][y];
    s.Magnification = 1;
    const CornerHeights corners = CornerHeight(s.dataView(), s.Magnification);
    s.ViewTarget = {6, 6, static_cast<float>(MeanCornerHeight(corners))};
    s.Viewpoint = {-2, 16, 5};
    s.FocalLength = 35;
    const GridView view{&s.Data, MaxGridCount, MaxGridCount};
    const ContourSet lines = contourLines(view, {}, contourLevels({10, 0, 5}, scanRange(view, {})));
    const RgbImage surface(SurfacePictureWidth, SurfacePictureHeight);
    for (auto _ : state) {
        RgbImage picture = surface;
        drawSurfaceContours(picture, mapGridOf(s), corners, surfaceParams(s), lines, {});
        benchmark::DoNotOptimize(picture.row(0));
    }
    state.counters["points"] = static_cast<double>(lines.points.size());
}

BENCHMARK(BM_ContourLand10m)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceContoursLand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawContoursLand600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawContoursRoughDem600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourRoughDem10m)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelPlacementLand600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel2
