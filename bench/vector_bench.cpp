// A GPS track of 100 000 points (a day's walk at a point a second) read as
// a vector layer and placed on a JGD2011 dataset, and the furniture of a
// UTM map (scale bar, north arrow, graticule), as a redraw asks for them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/geo/georeference.h"
#include "gis/map_furniture.h"
#include "gis/vector_import.h"

namespace tessel2 {
namespace {

constexpr int TrackPoints = 100000;

// The track as a receiver writes it: a point with its height and time a line.
const std::string& trackFile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "tessel2-bench-track.gpx").string();
        std::ofstream out(p);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
               "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk><name>day</name><trkseg>\n";
        char line[160];
        for (int i = 0; i < TrackPoints; ++i) {
            std::snprintf(line, sizeof line,
                          "<trkpt lat=\"%.8f\" lon=\"%.8f\"><ele>%.1f</ele><time>2024-05-01T%02d:%02d:%02dZ</time></trkpt>\n",
                          35.35 + 0.03 * std::sin(i / 5000.0), 138.76 + 0.1 * i / TrackPoints, 1000 + 500 * std::sin(i / 900.0),
                          i / 3600 % 24, i / 60 % 60, i % 60);
            out << line;
        }
        out << "</trkseg></trk>\n</gpx>\n";
        return p;
    }();
    return path;
}

void BM_ReadGpxTrack100k(benchmark::State& state) {
    const Georeference tile{std::string(Jgd2011Wkt), 138.75, 35 + 25 / 60.0, 0.4 / 3600, 0.4 / 3600};
    const std::string& path = trackFile();
    gis::readVectorLayer(path, tile, 1125, 750);  // GDAL loaded and its drivers registered
    for (auto _ : state) {
        const VectorLayer layer = gis::readVectorLayer(path, tile, 1125, 750);
        benchmark::DoNotOptimize(layer.points.data());
    }
    state.SetItemsProcessed(state.iterations() * TrackPoints);
}
BENCHMARK(BM_ReadGpxTrack100k)->Unit(benchmark::kMillisecond);

// 36 km of UTM 54N some 1.7° east of its meridian, 60 m pixels.
void BM_UtmMapFurniture(benchmark::State& state) {
    const std::string utm54 =
        R"(PROJCS["WGS 84 / UTM zone 54N",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,)"
        R"(298.257223563]],PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433]],)"
        R"(PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",0],PARAMETER["central_meridian",141],)"
        R"(PARAMETER["scale_factor",0.9996],PARAMETER["false_easting",500000],PARAMETER["false_northing",0],)"
        R"(UNIT["metre",1]])";
    const gis::MapPicture map{{utm54, 640000, 4800000, 60, 60}, 600, 600};
    gis::trueNorthDegrees(map);  // GDAL loaded, the CRS's transforms made
    for (auto _ : state) {
        benchmark::DoNotOptimize(gis::mapScaleBar(map, 150));
        benchmark::DoNotOptimize(gis::trueNorthDegrees(map));
        benchmark::DoNotOptimize(gis::graticule(map, 6));
    }
}
BENCHMARK(BM_UtmMapFurniture)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessel2
