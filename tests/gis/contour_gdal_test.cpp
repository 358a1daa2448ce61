// Our contour lines against gdal_contour's on the same values, level by
// level: the total length and the number of closed rings.
//
// Where the two differ, and why:
// - gdal_contour carries every line that meets the grid's border on to the
//   grid's outer edge, half a cell beyond the last centres (it reads the
//   cells beyond the border as no data and halves the squares there); the
//   lines here run between cell centres and end at the last ones. GDAL's
//   lines are cut back to the centres before they are measured (uncut they
//   are 0.55 % longer on the volcano at 10 m, 0.08 % on the 1200 x 1200 land).
// - A cell exactly on a level counts as above it in both; GDAL moves such
//   a value 1e-6 up and places the line a millionth of a cell beside the
//   centre instead of through it. A single cell exactly at a level with
//   none as high around it (the volcano's summit, 195 m) is a ring of one
//   point here, which is no line, and a ring some 1e-6 cells long in GDAL's.
// - GDAL reads every saddle square the same way whatever its mean: its
//   north-west and south-east corners joined, the other two cut off (by its
//   own comment, so that lines of different levels never cross); here the
//   mean of the four corners decides. On the volcano
//   at 1 m the square at cells (17, 62) to (18, 63) is such a saddle at 181 m
//   (181 and 181 on one diagonal, 180 and 180 on the other, mean 180.5): two
//   rings here, one in GDAL's, 4 % longer.

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "core/dataset/app_state.h"
#include "core/dataset/ascii_grid.h"
#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/terrain/contour_lines.h"
#include "support/rolling_terrain.h"
#include "support/shell.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::quote;
using testing::runShell;
using testing::TempDir;

struct LevelTotals {
    double length = 0;
    int rings = 0;
};
using PerLevel = std::map<double, LevelTotals>;

double length(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// The part of the segment inside [1, xMax] x [1, yMax] (Liang and Barsky's clipping).
double lengthInside(double x0, double y0, double x1, double y1, double xMax, double yMax) {
    const double dx = x1 - x0, dy = y1 - y0;
    double from = 0, to = 1;
    const double p[4] = {-dx, dx, -dy, dy}, q[4] = {x0 - 1, xMax - x0, y0 - 1, yMax - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return 0;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            from = std::max(from, r);
        else
            to = std::min(to, r);
    }
    return to > from ? (to - from) * length(x0, y0, x1, y1) : 0;
}

PerLevel ourTotals(const ContourSet& set) {
    PerLevel totals;
    for (const ContourLine& line : set.lines) {
        const auto p = set.pointsOf(line);
        LevelTotals& t = totals[line.level];
        for (size_t i = 1; i < p.size(); ++i) t.length += length(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y);
        t.rings += line.closed;
    }
    return totals;
}

// gdal_contour's lines in cell units, cut back to the cell centres. Rings
// shorter than a thousandth of a cell are not counted: GDAL draws one round
// a lone cell exactly at a level.
PerLevel gdalTotals(const std::string& path, const AsciiGrid& grid) {
    GDALAllRegister();
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    EXPECT_TRUE(dataset) << path;
    PerLevel totals;
    if (!dataset) return totals;
    const Georeference& f = grid.frame;
    const double xMax = grid.file.header.XCount, yMax = grid.file.header.YCount;
    for (const auto& feature : *dataset->GetLayer(0)) {
        const OGRLineString* line = feature->GetGeometryRef()->toLineString();
        LevelTotals& t = totals[feature->GetFieldAsDouble("elev")];
        double whole = 0;
        for (int i = 1; i < line->getNumPoints(); ++i) {
            const double x0 = (line->getX(i - 1) - f.originX) / f.cellWidth + 0.5;
            const double y0 = (f.originY - line->getY(i - 1)) / f.cellHeight + 0.5;
            const double x1 = (line->getX(i) - f.originX) / f.cellWidth + 0.5;
            const double y1 = (f.originY - line->getY(i)) / f.cellHeight + 0.5;
            t.length += lengthInside(x0, y0, x1, y1, xMax, yMax);
            whole += length(x0, y0, x1, y1);
        }
        if (line->get_IsClosed() && whole >= 1e-3) ++t.rings;
    }
    return totals;
}

// Writes the grid as an ESRI ASCII grid, contours the values read back from
// it and runs gdal_contour on the same file.
void compareWithGdal(const std::string& what, const Header& header, const Grid& values, double interval,
                     const std::set<double>& saddleLevels = {}) {
    TempDir dir;
    const std::string asc = dir.path("grid.asc"), out = dir.path("gdal.geojson");
    writeAsciiGrid(asc, header, values);
    const AsciiGrid grid = readAsciiGrid(asc);
    Grid cells;
    const int xCount = grid.file.header.XCount, yCount = grid.file.header.YCount;
    for (int y = 1; y <= yCount; ++y)
        for (int x = 1; x <= xCount; ++x) cells[x][y] = grid.file.values[static_cast<size_t>(y - 1) * xCount + (x - 1)];
    const GridView view{&cells, xCount, yCount};
    const ContourSet ours = contourLines(view, {}, contourLevels({interval, 0, 5}, scanRange(view, {})));

    const auto run = runShell("gdal_contour -q -i " + std::to_string(interval) + " -a elev " + quote(asc) + " " + quote(out));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const PerLevel mine = ourTotals(ours), theirs = gdalTotals(out, grid);
    EXPECT_GT(mine.size(), 5u) << what;
    for (const auto& [level, gdal] : theirs)
        EXPECT_TRUE(gdal.length < 1e-3 || mine.count(level)) << what << ": GDAL has lines at " << level;
    for (const auto& [level, t] : mine) {
        const LevelTotals gdal = theirs.count(level) ? theirs.at(level) : LevelTotals{};
        if (saddleLevels.count(level)) {
            EXPECT_NE(t.rings, gdal.rings) << what << " at " << level << ": the saddle is read as GDAL reads it";
            continue;
        }
        EXPECT_NEAR(t.length, gdal.length, 0.005 * gdal.length) << what << " at " << level;
        EXPECT_EQ(t.rings, gdal.rings) << what << " at " << level;
    }
}

TEST(ContourGdal, TheVolcanoAgreesLevelByLevel) {
    AppState s;
    DataFileReader file(TESSEL2_SAMPLE_FILE);
    loadDataset(s, file);
    compareWithGdal("volcano at 10 m", s.header(), s.Data, 10);
    compareWithGdal("volcano at 5 m", s.header(), s.Data, 5);  // 195 m: the summit cell alone
    compareWithGdal("volcano at 1 m", s.header(), s.Data, 1, {181});
}

TEST(ContourGdal, ALargeDemAgreesLevelByLevel) {
    static Grid land;
    const testing::RollingTerrain terrain;
    for (int x = 1; x <= MaxGridCount; ++x)
        for (int y = 1; y <= MaxGridCount; ++y) land[x][y] = terrain(x, y);
    compareWithGdal("1200 x 1200 land at 10 m", {"起伏", "標高", "m", 1, MaxGridCount, MaxGridCount, 12, 12}, land, 10);
}

}  // namespace
}  // namespace tessel2
