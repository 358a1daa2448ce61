// fill_agreement WORK_DIR: the smooth fill against gdal_fillnodata (inverse
// distance, no smoothing passes, the same radius) on holes cut into known
// ground: planar slopes, the volcano and the tests' 1200 x 1200 terrains with
// scattered voids. Prints one Markdown table row per case: how far each
// fill lies from the heights the holes took away, and from the other.
// GDAL gets the heights as an ASCII grid with -9999 for the holes.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/dataset/ascii_grid.h"
#include "core/dataset/data_file.h"
#include "core/terrain/fill_smooth.h"
#include "synthetic_dem.h"
#include "terrains.h"

namespace tessel2 {
namespace {

// Marks holes in the grid sent to GDAL and cells left unfilled in the grid that comes back. A
// float holds -9999 exactly, so report can test for it with ==.
constexpr float NoData = -9999;

// One table row's input. The heights are borrowed and keep the true values under the holes; only
// the mask says which cells count as missing.
struct Case {
    std::string name;
    const Grid* heights = nullptr;
    int xCount = 0, yCount = 0;
    Grid holes;  // -1: cut away
    int radius = DefaultFillRadius;
};

// Any non-zero status ends the whole program, so no row is printed from the output of a failed
// GDAL step.
void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
}

// gdal_fillnodata on the heights with the holes as no data; NoData where it
// found nothing.
Grid gdalFill(const Case& c, const std::string& dir) {
    // The names are the same for every case, so each case writes over the one before and two runs
    // need separate directories.
    const std::string in = dir + "/holes.asc", tif = dir + "/gdal.tif", out = dir + "/gdal.asc";
    std::FILE* f = std::fopen(in.c_str(), "w");
    if (!f) std::exit(1);
    std::fprintf(f, "ncols %d\nnrows %d\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value %g\n", c.xCount, c.yCount,
                 NoData);
    // An ASCII grid holds whole rows, so y is the outer loop here. Nine significant digits are
    // enough to bring a float back unchanged.
    for (int y = 1; y <= c.yCount; ++y)
        for (int x = 1; x <= c.xCount; ++x)
            std::fprintf(f, "%.9g%c", c.holes[x][y] < 0 ? NoData : (*c.heights)[x][y], x == c.xCount ? '\n' : ' ');
    std::fclose(f);
    // Float32 matches the type of our own heights, so neither fill works from finer values than
    // the other.
    run("gdal_translate -q -ot Float32 " + in + " " + dir + "/holes.tif");
    run("gdal_fillnodata.py -q -md " + std::to_string(c.radius) + " " + dir + "/holes.tif " + tif);
    // Nine digits again, so that rounding on the way back does not show up as a difference between
    // the fills.
    run("gdal_translate -q -of AAIGrid -co SIGNIFICANT_DIGITS=9 " + tif + " " + out);
    const AsciiGrid g = readAsciiGrid(out);
    Grid result;
    for (int y = 1; y <= c.yCount; ++y)
        for (int x = 1; x <= c.xCount; ++x) {
            // The missing flags lie row by row from 0 while cells count from 1: in a grid 200
            // wide, cell (3, 2) has index 1 * 200 + 2 = 202.
            const size_t i = static_cast<size_t>(y - 1) * static_cast<size_t>(c.xCount) + static_cast<size_t>(x - 1);
            result[x][y] = g.missing[i] ? NoData : g.file.at(x, y);
        }
    return result;
}

// Running maximum and sum of squares, both without regard to sign: errors of 3 and -4 give a
// largest of 4 and an rms of sqrt(25 / 2), about 3.54.
struct Errors {
    long long cells = 0;
    double largest = 0, sumOfSquares = 0;
    void add(double e) {
        ++cells;
        largest = std::max(largest, std::fabs(e));
        sumOfSquares += e * e;
    }
    // With no cells compared the result is 0 instead of a division by zero.
    double rms() const { return cells ? std::sqrt(sumOfSquares / static_cast<double>(cells)) : 0; }
};

// Runs both fills on the same case and compares them cell by cell, within the holes only.
void report(const Case& c, const std::string& dir) {
    const FilledGrid ours = fillSmooth({c.heights, c.xCount, c.yCount}, {&c.holes}, c.radius);
    const Grid gdal = gdalFill(c, dir);
    Errors oursToTruth, gdalToTruth, oursToGdal;
    long long holeCells = 0, gdalUnfilled = 0;
    for (int x = 1; x <= c.xCount; ++x)
        for (int y = 1; y <= c.yCount; ++y) {
            if (c.holes[x][y] >= 0) continue;
            ++holeCells;
            const double truth = (*c.heights)[x][y];
            // Counted before the test below, so a cell that both fills left still counts as
            // unfilled for GDAL.
            if (gdal[x][y] == NoData) ++gdalUnfilled;
            if (ours.values[x][y] == 0 || gdal[x][y] == NoData) continue;  // one left it: not compared
            // All three errors take in the same cells, so their columns can be compared with each
            // other.
            oursToTruth.add(ours.values[x][y] - truth);
            gdalToTruth.add(gdal[x][y] - truth);
            oursToGdal.add(ours.values[x][y] - gdal[x][y]);
        }
    std::printf("| %s | %lld | %lld / %lld | %.3g / %.3g | %.3g / %.3g | %.3g / %.3g |\n", c.name.c_str(), holeCells,
                ours.counts.unfilled, gdalUnfilled, oursToTruth.largest, oursToTruth.rms(), gdalToTruth.largest,
                gdalToTruth.rms(), oursToGdal.largest, oursToGdal.rms());
    // Puts the row out before the next case starts its commands, which share this standard output.
    std::fflush(stdout);
}

}  // namespace
}  // namespace tessel2

int main(int argc, char** argv) {
    using namespace tessel2;
    if (argc != 2) {
        std::fprintf(stderr, "usage: fill_agreement WORK_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::printf(
        "| ground, holes | hole cells | unfilled: ours / GDAL | ours - truth: max / rms | GDAL - truth: max / rms "
        "| ours - GDAL: max / rms |\n|---|---|---|---|---|---|\n");

    // One case serves every row: cut replaces everything but the radius, which stays at its
    // default.
    static Case c;
    // Keeps only a pointer to the heights, so the grid must live, unchanged, until report has run.
    const auto cut = [&](const std::string& name, const Grid& heights, int nx, int ny,
                         const std::function<bool(int, int)>& hole) {
        c.name = name;
        c.heights = &heights;
        c.xCount = nx;
        c.yCount = ny;
        // Clears the previous case's holes, including those addVoids made.
        c.holes.fill(0);
        for (int x = 1; x <= nx; ++x)
            for (int y = 1; y <= ny; ++y)
                if (hole(x, y)) c.holes[x][y] = -1;
    };

    static Grid plane;
    // The heights run from 331.07 at (1, 150) to 573.07 at (200, 1). They stay clear of 0, which
    // report takes for a cell our fill left.
    for (int x = 1; x <= 200; ++x)
        for (int y = 1; y <= 150; ++y) plane[x][y] = static_cast<float>(0.37 * x - 1.13 * y + 500.2);
    cut("plane, a 1-cell hole", plane, 200, 150, [](int x, int y) { return x == 100 && y == 75; });
    report(c, dir);
    // Columns 81 to 110 and rows 61 to 80, 600 cells in all.
    cut("plane, a 30 x 20 rectangle", plane, 200, 150,
        [](int x, int y) { return x > 80 && x <= 110 && y > 60 && y <= 80; });
    report(c, dir);
    // The predicate cuts nothing; it leaves an empty mask for addVoids to cut into.
    cut("plane, 60 voids of radius 2-12", plane, 200, 150, [](int, int) { return false; });
    bench::addVoids(c.holes, 200, 150, 60, 2, 12);
    report(c, dir);

    const DataFile volcano = readDataFile(TESSEL2_SAMPLE_FILE);
    static Grid volcanoHeights;
    for (int x = 1; x <= volcano.header.XCount; ++x)
        for (int y = 1; y <= volcano.header.YCount; ++y) volcanoHeights[x][y] = volcano.at(x, y);
    cut("volcano (10 m), 8 voids of radius 2-6", volcanoHeights, volcano.header.XCount, volcano.header.YCount,
        [](int, int) { return false; });
    bench::addVoids(c.holes, volcano.header.XCount, volcano.header.YCount, 8, 2, 6);
    report(c, dir);

    static Grid terrain;
    for (const testing::TerrainCase& t : testing::TerrainCases) {
        // Every kind is made in the same grid, so each has to be reported before the next is made.
        testing::makeTerrain(terrain, t.kind);
        cut(std::string(t.name) + " (1200 x 1200), 300 voids of radius 3-15", terrain, MaxGridCount, MaxGridCount,
            [](int, int) { return false; });
        bench::addVoids(c.holes, MaxGridCount, MaxGridCount, 300, 3, 15);
        report(c, dir);
    }
    return 0;
}
