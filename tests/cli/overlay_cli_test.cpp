// tessel2-cli plane and relief with --overlay and the map furniture: a waypoint at a cell's centre
// lands on that cell's pixel, on a dataset in JGD2011 longitude and latitude
// and on a UTM GeoTIFF's, placed by PROJ from the GPX's WGS 84; and bad
// layers and styles get a clear word and write nothing.

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "core/dataset/data_file.h"
#include "core/render/plane_maps.h"
#include "imageio/image_io.h"
#include "support/run_cli.h"
#include "support/shell.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::quote;
using testing::runCli;
using testing::runShell;
using testing::supportScript;
using testing::TempDir;
using testing::writeBytes;

std::string shell(const std::string& commandLine) {
    const auto r = runShell(commandLine);
    EXPECT_EQ(r.exitCode, 0) << commandLine << "\n" << r.err;
    return r.out;
}

void ok(const std::string& arguments) {
    const auto r = runCli(arguments);
    EXPECT_EQ(r.exitCode, 0) << arguments << "\n" << r.err;
}

struct Cell {
    int x, y;
};

// A 9 x 7 grid (pixels of a plane map are no whole number of cells) in the
// CRS, imported from a GeoTIFF gdal_translate placed; `corner` is its
// top-left corner and `size` its cells' size, in the CRS's units.
std::string importGrid(const TempDir& dir, const std::string& epsg, double west, double south, double size) {
    std::ostringstream asc;
    asc.precision(17);
    asc << "ncols 9\nnrows 7\nxllcorner " << west << "\nyllcorner " << south << "\ncellsize " << size << "\n";
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) asc << 100 + 3 * x + 5 * y << ' ';
        asc << '\n';
    }
    writeBytes(dir.path("in.asc"), asc.str());
    shell("gdal_translate -q -a_srs " + epsg + " -ot Float32 " + quote(dir.path("in.asc")) + " " +
          quote(dir.path("in.tif")));
    ok("import gdal " + quote(dir.path("in.tif")) + " -o " + quote(dir.path("d.ts2")));
    return dir.path("d.ts2");
}

// Waypoints c0, c1... at the cells' centres, in WGS 84 by gdaltransform.
std::string waypointsAt(const TempDir& dir, const std::string& epsg, double west, double north, double size,
                        const std::vector<Cell>& cells) {
    std::string centres;
    char line[96];
    for (const Cell& c : cells) {
        std::snprintf(line, sizeof line, "%.17g %.17g\n", west + (c.x - 0.5) * size, north - (c.y - 0.5) * size);
        centres += line;
    }
    writeBytes(dir.path("centres.txt"), centres);
    std::istringstream lonLat(shell("gdaltransform -s_srs " + epsg + " -t_srs EPSG:4326 -output_xy < " +
                                    quote(dir.path("centres.txt"))));
    std::string items;
    std::string lon, lat;
    for (std::size_t i = 0; lonLat >> lon >> lat; ++i) items += " wpt=c" + std::to_string(i) + "@" + lon + "," + lat;
    const std::string gpx = dir.path("cells.gpx");
    shell("python3 " + supportScript("make_vector.py") + " gpx " + quote(gpx) + items);
    return gpx;
}

TEST(CliOverlay, AWaypointAtACellsCentreLandsOnThatCellsPixel) {
    struct Dataset {
        const char* name;
        const char* epsg;
        double west, south, size;
    };
    const Dataset datasets[] = {
        {"JGD2011", "EPSG:6668", 138.75, 35.35, 0.0004},
        {"UTM 54N", "EPSG:32654", 640000, 4800000, 30},
    };
    const std::vector<Cell> cells = {{1, 1}, {5, 4}, {9, 7}, {2, 6}};
    for (const Dataset& d : datasets) {
        SCOPED_TRACE(d.name);
        TempDir dir;
        const std::string data = importGrid(dir, d.epsg, d.west, d.south, d.size);
        const std::string gpx = waypointsAt(dir, d.epsg, d.west, d.south + 7 * d.size, d.size, cells);
        for (const char* command : {"plane", "relief"}) {
            SCOPED_TRACE(command);
            const std::string plain = dir.path("plain.png"), dots = dir.path("dots.png");
            ok(std::string(command) + " " + quote(data) + " -o " + quote(plain));
            ok(std::string(command) + " " + quote(data) + " --overlay " + quote(gpx + ":color=#ff00ff,size=1") +
               " -o " + quote(dots));
            const RgbImage before = readImage(plain), after = readImage(dots);
            ASSERT_EQ(before.width(), after.width());
            const Header h = readDataFile(data).header;
            const CellsToPicture place = cellsToPicture({h.XCount, h.YCount, h.XSizeKm, h.YSizeKm});
            std::vector<std::pair<int, int>> changed;
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x)
                    if (!(after.at(x, y) == before.at(x, y))) {
                        EXPECT_EQ(after.at(x, y), (Rgb{255, 0, 255})) << x << "," << y;
                        changed.push_back({x, y});
                    }
            ASSERT_EQ(changed.size(), cells.size());
            for (const Cell& c : cells) {
                // The pixel that holds the centre (the pixel on either side
                // of an edge the centre lies on exactly).
                const double cx = place.x(c.x), cy = place.y(c.y);
                const bool found = std::any_of(changed.begin(), changed.end(), [&](const auto& p) {
                    return std::abs(p.first + 0.5 - cx) <= 0.5 + 1e-6 && std::abs(p.second + 0.5 - cy) <= 0.5 + 1e-6;
                });
                EXPECT_TRUE(found) << "cell " << c.x << "," << c.y << " at " << cx << "," << cy;
            }
        }
    }
}

// The longest round length (1, 2, 5 x 10^n m) of at most `metres`.
double roundMetres(double metres) {
    const double decade = std::pow(10.0, std::floor(std::log10(metres)));
    for (const double step : {5.0, 2.0, 1.0})
        if (step * decade <= metres) return step * decade;
    return decade;
}

// The scale bar's black run along its middle row, from its left end.
int barLength(const RgbImage& picture) {
    const int y = picture.height() - 12 - 3;
    int x = 12;
    while (x < picture.width() && picture.at(x, y) == Rgb{0, 0, 0}) ++x;
    return x - 12;
}

// The bar is its ground length over the ground of a pixel at the map's
// centre (GeographicLib's geodesic along the centre row of JGD2011's
// ellipsoid, GRS80; the local frame's metres), at most a quarter of the map.
TEST(CliOverlay, TheScaleBarIsItsGroundLengthOverThePixelsGroundAtTheCentre) {
    TempDir dir;
    const std::string jgd = importGrid(dir, "EPSG:6668", 139.0, 35.0, 0.01);
    const Header h = readDataFile(jgd).header;
    const double degreesPerPixel = 0.09 / (static_cast<double>(h.XSizeKm) / h.YSizeKm * 600);
    const double centreLat = 35.0 + 0.07 / 2;
    double ground = 0;
    GeographicLib::Geodesic(6378137, 1 / 298.257222101).Inverse(centreLat, 139.0, centreLat, 139.0 + degreesPerPixel,
                                                                ground);
    const std::string local = dir.path("local.ts2");
    ok("convert " + quote(jgd) + " -o " + quote(local));
    std::filesystem::remove(dir.path("local.t2w"));
    std::filesystem::remove(dir.path("local.prj"));
    struct Case {
        std::string data;
        double metresPerPixel;
    };
    const Case cases[] = {{jgd, ground}, {local, static_cast<double>(h.YSizeKm) * 1000 / 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const std::string out = dir.path("bar.png");
        ok("plane " + quote(c.data) + " --scale-bar -o " + quote(out));
        const RgbImage picture = readImage(out);
        const double expected = roundMetres(picture.width() / 4.0 * c.metresPerPixel) / c.metresPerPixel;
        EXPECT_NEAR(barLength(picture), expected, 1.0);
    }
}

TEST(CliOverlay, BadLayersAndStylesGetAClearWordAndWriteNothing) {
    TempDir dir;
    const std::string data = importGrid(dir, "EPSG:6668", 138.75, 35.35, 0.0004);
    shell("python3 " + supportScript("make_vector.py") + " gpx " + quote(dir.path("far.gpx")) +
          " wpt=clock@141.3536,43.0626");
    shell("python3 " + supportScript("make_vector.py") + " gpx " + quote(dir.path("near.gpx")) +
          " wpt=here@138.7502,35.3514");
    writeBytes(dir.path("notes.txt"), "a line of text\n");
    struct Case {
        std::string overlay;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {dir.path("far.gpx"), 1, "the layer lies outside the region"},
        {dir.path("notes.txt"), 1, "OGR cannot open it as a vector file"},
        {dir.path("near.gpx") + ":label=elevation", 1, "elevation"},
        {dir.path("near.gpx") + ":color=red", 2, "the overlay style \"color=red\" cannot be read"},
        {dir.path("near.gpx") + ":width=99", 2, "the overlay style \"width=99\" cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlay);
        const std::string out = dir.path("out.png");
        const auto r = runCli("plane " + quote(data) + " --overlay " + quote(c.overlay) + " -o " + quote(out));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

}  // namespace
}  // namespace tessel2
