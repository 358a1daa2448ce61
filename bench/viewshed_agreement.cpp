// viewshed_agreement [--gdal] WORK_DIR: how far the viewshed's sweep agrees
// with the exact test of every cell, and (--gdal) how far gdal_viewshed does,
// on the volcano and on the tests' 1200 x 1200 terrains, from a summit, a
// slope and a valley, plus the cases where gdal_viewshed is known to go
// wrong. Prints one Markdown table row per case. GDAL gets the same heights
// as a GeoTIFF in a projected CRS on WGS 84, so that it bends the earth as
// the program does (without a CRS it does not bend it at all). Pictures of
// the differences go to WORK_DIR: sweep-N.ppm and gdal-N.ppm for case N.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/dataset/ascii_grid.h"
#include "core/dataset/data_file.h"
#include "core/terrain/viewshed_exact.h"
#include "core/terrain/viewshed_sweep.h"
#include "synthetic_dem.h"
#include "terrains.h"

namespace tessel2 {
namespace {

struct Case {
    std::string terrain;
    std::string observer;
    int count = 0, yCount = 0;
    CellSpacing spacing;
    const Grid* heights = nullptr;
    int x = 0, y = 0;     // the observer's cell
    double height = 1.6;  // the observer's height above the ground; the target's is 0
};

// The program's defaults for all else: the whole grid, the curvature on.
ViewshedParams paramsOf(const Case& c) {
    ViewshedParams p;
    p.observer.x = c.x;
    p.observer.y = c.y;
    p.observer.height = c.height;
    return p;
}

void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
}

// gdal_viewshed on the same heights: 1 seen, 0 not, -1 beyond its distance.
Grid gdalViewshed(const Case& c, const std::string& dir) {
    const std::string asc = dir + "/heights.asc", tif = dir + "/heights.tif", out = dir + "/gdal.tif",
                      outAsc = dir + "/gdal.asc";
    const Header h{"", "", "", 1, c.count, c.yCount, c.count * c.spacing.dx / 1000, c.yCount * c.spacing.dy / 1000};
    writeAsciiGrid(asc, h, *c.heights);
    run("gdal_translate -q -a_srs EPSG:32654 " + asc + " " + tif);
    const ViewshedParams p = paramsOf(c);
    const Eye& e = p.observer;
    char options[256];
    std::snprintf(options, sizeof options, " -ox %.6f -oy %.6f -oz %.6f -tz %.6f -cc %.6f -ov 128",
                  (e.x - 0.5) * c.spacing.dx, (c.yCount - e.y + 0.5) * c.spacing.dy, e.height, p.targetHeight,
                  e.curvature.on ? e.curvature.coefficient : 0.0);
    std::string command = "gdal_viewshed -q" + std::string(options);
    if (e.maxDistance) command += " -md " + std::to_string(*e.maxDistance);
    run(command + " " + tif + " " + out);
    run("gdal_translate -q -of AAIGrid " + out + " " + outAsc);
    const AsciiGrid g = readAsciiGrid(outAsc);
    Grid result;
    for (int y = 1; y <= c.yCount; ++y)
        for (int x = 1; x <= c.count; ++x) {
            const float v = g.file.at(x, y);
            result[x][y] = v == 255 ? VisibleCell : v == 128 ? UnconsideredCell : HiddenCell;
        }
    return result;
}

struct Agreement {
    long long cells = 0, same = 0, onlyReference = 0, onlyOther = 0, nearObserver = 0;
    double percent() const { return 100.0 * same / cells; }
};

// Cells that one grid sees and the other does not; the observer's eight
// neighbours among them counted apart.
Agreement compare(const Case& c, const Grid& reference, const Grid& other) {
    Agreement a;
    for (int x = 1; x <= c.count; ++x)
        for (int y = 1; y <= c.yCount; ++y) {
            if (reference[x][y] == UnconsideredCell) continue;
            ++a.cells;
            const bool r = reference[x][y] == VisibleCell, o = other[x][y] == VisibleCell;
            if (r == o) {
                ++a.same;
                continue;
            }
            (r ? a.onlyReference : a.onlyOther) += 1;
            if (std::abs(x - c.x) <= 1 && std::abs(y - c.y) <= 1) ++a.nearObserver;
        }
    return a;
}

long long visibleCells(const Case& c, const Grid& g) {
    long long n = 0;
    for (int x = 1; x <= c.count; ++x)
        for (int y = 1; y <= c.yCount; ++y) n += g[x][y] == VisibleCell;
    return n;
}

// A picture of two viewsheds (PPM): white seen by both, grey by neither,
// red by the reference alone, blue by the other alone, black not considered.
void writeDifference(const Case& c, const Grid& reference, const Grid& other, const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return;
    std::fprintf(out, "P6\n%d %d\n255\n", c.count, c.yCount);
    for (int y = 1; y <= c.yCount; ++y)
        for (int x = 1; x <= c.count; ++x) {
            const bool r = reference[x][y] == VisibleCell, o = other[x][y] == VisibleCell;
            unsigned char p[3] = {255, 255, 255};
            if (reference[x][y] == UnconsideredCell)
                p[0] = p[1] = p[2] = 0;
            else if (r && !o)
                p[1] = p[2] = 0;
            else if (!r && o)
                p[0] = p[1] = 0;
            else if (!r)
                p[0] = p[1] = p[2] = 160;
            std::fwrite(p, 1, 3, out);
        }
    std::fclose(out);
}

int caseNumber = 0;

void report(const Case& c, bool withGdal, const std::string& dir) {
    const ViewshedParams p = paramsOf(c);
    ++caseNumber;
    const GridView view{c.heights, c.count, c.yCount};
    const Grid exact = exactViewshed(view, {}, c.spacing, p), sweep = viewshed(view, {}, c.spacing, p);
    const Agreement s = compare(c, exact, sweep);
    writeDifference(c, exact, sweep, dir + "/sweep-" + std::to_string(caseNumber) + ".ppm");
    std::printf("| %s | %s (%d, %d), H %g m | %lld | %.2f %% | %.3f %% (%lld + %lld) |", c.terrain.c_str(),
                c.observer.c_str(), c.x, c.y, c.height, s.cells, 100.0 * visibleCells(c, exact) / s.cells, s.percent(),
                s.onlyReference, s.onlyOther);
    if (withGdal) {
        const Grid gdal = gdalViewshed(c, dir);
        const Agreement g = compare(c, exact, gdal);
        writeDifference(c, exact, gdal, dir + "/gdal-" + std::to_string(caseNumber) + ".ppm");
        std::printf(" %.2f %% | %.0f %% | %lld | %lld | %lld |", g.percent(),
                    100.0 * visibleCells(c, gdal) / visibleCells(c, exact), g.onlyReference, g.onlyOther,
                    g.nearObserver);
    }
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace
}  // namespace tessel2

int main(int argc, char** argv) {
    using namespace tessel2;
    const bool withGdal = argc == 3 && std::strcmp(argv[1], "--gdal") == 0;
    if (argc != 2 && !withGdal) {
        std::fprintf(stderr, "usage: viewshed_agreement [--gdal] WORK_DIR\n");
        return 2;
    }
    const std::string dir = argv[argc - 1];
    std::printf(
        "| terrain | observer | cells | seen (exact) | sweep = exact (exact only + sweep only) |%s\n",
        withGdal ? " gdal = exact | gdal seen / exact seen | exact only | gdal only | of these neighbours |" : "");
    std::printf("|---|---|---|---|---|%s\n", withGdal ? "---|---|---|---|---|" : "");

    const auto spots = [&](const std::string& terrain, const Grid& heights, int nx, int ny, CellSpacing spacing) {
        const GridView view{&heights, nx, ny};
        for (const testing::Spot s : {testing::summitSpot(view), testing::slopeSpot(view), testing::valleySpot(view)})
            report({terrain, s.name, nx, ny, spacing, &heights, s.x, s.y, 1.6}, withGdal, dir);
    };

    const DataFile volcano = readDataFile(TESSEL2_SAMPLE_FILE);
    static Grid volcanoHeights;
    for (int x = 1; x <= volcano.header.XCount; ++x)
        for (int y = 1; y <= volcano.header.YCount; ++y) volcanoHeights[x][y] = volcano.at(x, y);
    spots("volcano (10 m)", volcanoHeights, volcano.header.XCount, volcano.header.YCount, {10, 10});

    static Grid terrain;
    for (const testing::TerrainCase& t : testing::TerrainCases) {
        testing::makeTerrain(terrain, t.kind);
        char name[64];
        std::snprintf(name, sizeof name, "%s (%g m)", t.name, t.spacing);
        spots(name, terrain, MaxGridCount, MaxGridCount, {t.spacing, t.spacing});
    }

    // The benchmark's terrain from the centre.
    static AppState dem;
    bench::makeSyntheticDem(dem);
    report({"benchmark DEM (50 m)", "centre", MaxGridCount, MaxGridCount, {50, 50}, &dem.Data, 600, 600, 1.6}, withGdal,
           dir);

    // A flat plain: the curvature's horizon.
    static Grid plain;
    plain.fill(MaxGridCount, MaxGridCount, 0);
    report({"flat plain (10 m)", "centre", MaxGridCount, MaxGridCount, {10, 10}, &plain, 600, 600, 1.6}, withGdal, dir);

    // A cliff: a plateau 100 m high west of x = 600, the plain east of it;
    // the observer on the edge and three cells back.
    static Grid cliff;
    for (int x = 1; x <= MaxGridCount; ++x)
        for (int y = 1; y <= MaxGridCount; ++y) cliff[x][y] = x <= 600 ? 100 : 0;
    report({"cliff (10 m)", "on the edge", MaxGridCount, MaxGridCount, {10, 10}, &cliff, 600, 600, 1.6}, withGdal, dir);
    report({"cliff (10 m)", "3 cells back", MaxGridCount, MaxGridCount, {10, 10}, &cliff, 597, 600, 1.6}, withGdal,
           dir);

    // High observers over the ridges.
    testing::makeTerrain(terrain, testing::TerrainKind::Ridges);
    for (const double h : {100.0, 1000.0, 5000.0})
        report({"ridges (50 m)", "centre", MaxGridCount, MaxGridCount, {50, 50}, &terrain, 600, 600, h}, withGdal, dir);
    return 0;
}
