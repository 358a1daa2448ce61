/*
 * Checks the import of 240 x 240 cell windows, two degrees on a side, from GTOPO30 tiles and the
 * global GLCC grid. Cell contents are computed from row and column, so the tests can work out the
 * expected value at a window's corners instead of storing data. writeWindow puts such cells into a
 * file at a given row and column; the reader is then called with the centre that should select
 * them. The remaining cases cover tile names, missing cells, centres too near an edge and files
 * that end too early.
 */
#include "core/import/global_tiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/import_fixtures.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::bigEndian16;
using testing::GlccRowBytes;
using testing::GlccSize;
using testing::GtopoRowBytes;
using testing::GtopoSize;
using testing::importValues;
using testing::missingCount;
using testing::TempDir;
using testing::writeWindow;

// Stays within -1000 to 18999, so it fits 16 bits and can't collide with -9999. The different
// factors for row and column expose swapped axes.
std::int16_t elevation(int row, int col) { return static_cast<std::int16_t>((row * 7 + col * 13) % 20000 - 1000); }
std::string gtopoCell(int row, int col) { return bigEndian16(row == 5 && col == 7 ? -9999 : elevation(row, col)); }

// x is the column and y the row, both counted from 1: tile row 5, column 7 of a window starting at
// 0, 0 is cell (8, 6).
float cell(const ImportResult& r, int x, int y) { return r.cells.value(x, y); }
bool masked(const ImportResult& r, int x, int y) { return r.cells.missing(x, y); }

TEST(Gtopo30, TilePositionComesFromTheFileName) {
    struct Case {
        // The tile's north-west corner in whole degrees, south and west negative.
        std::string name;
        int lat, lon;
    } cases[] = {{"E100N40.DEM", 40, 100}, {"w020s10.dem", -10, -20}, {"e100n90.dem", 90, 100},
                 {"W180N90.DEM", 90, -180}, {"X060Y40.dem", -40, -60}};
    for (const auto& c : cases) {
        const Gtopo30Tile tile = gtopo30TileOf("/d/" + c.name);
        EXPECT_EQ(tile.lat, c.lat) << c.name;
        EXPECT_EQ(tile.lon, c.lon) << c.name;
    }
    for (const char* bad : {"/d/E1x0N40.DEM", "/d/E100Nab.DEM", "/d/E10", "/d/"}) EXPECT_THROW(gtopo30TileOf(bad), Error) << bad;
    // One degree in from the corner, the first centre whose window fits the tile.
    EXPECT_EQ(defaultGtopo30Center({40, 100}), (GeoCenter{39, 101}));
}

TEST(Gtopo30, ReadsTheWindowAroundTheCentreAtBothEndsOfTheTile) {
    TempDir dir;
    const std::string path = dir.path("E100N40.DEM");
    struct Case {
        GeoCenter center;
        // At 120 cells a degree, centre 35, 120 in tile 40, 100 starts at row (40 - 36) * 120 =
        // 480 and column (119 - 100) * 120 = 2280.
        int row, col;  // the window's first row and column in the tile
        const char* region;
    } cases[] = {{{39, 101}, 0, 0, "E101N39"}, {{-9, 139}, 5760, 4560, "E139S9"}, {{35, 120}, 480, 2280, "E120N35"}};
    for (const auto& c : cases) {
        writeWindow(path, GtopoSize, GtopoRowBytes, 2, c.row, c.col, gtopoCell);
        const ImportResult r = readGtopo30(path, gtopo30TileOf(path), c.center);
        EXPECT_EQ(cell(r, 1, 1), elevation(c.row, c.col)) << c.region;
        EXPECT_EQ(cell(r, 2, 1), elevation(c.row, c.col + 1)) << c.region;
        EXPECT_EQ(cell(r, 1, 2), elevation(c.row + 1, c.col)) << c.region;
        EXPECT_EQ(cell(r, 240, 240), elevation(c.row + 239, c.col + 239)) << c.region;
        EXPECT_FALSE(masked(r, 240, 240));
        EXPECT_EQ(r.header.RegionName, c.region);
        EXPECT_EQ(r.header.YSizeKm, 222.35f);
        EXPECT_EQ(r.fileTitle, "USGSdata.ts2");
        EXPECT_EQ(r.filePath, dir.path("USGSdata.ts2"));
        EXPECT_EQ(r.cells.mask(), ImportMask::Masked);
    }
    // The last case: a centre at 35 degrees.
    const ImportResult r = readGtopo30(path, gtopo30TileOf(path), {35, 120});
    // Two degrees of longitude shrink with the cosine of the centre's latitude: 222.35 * cos 35 =
    // 182.14.
    EXPECT_EQ(r.header.XSizeKm, 182.14f);
    // (row 5, col 7) holds -9999 in the first window: 0 and masked.
    writeWindow(path, GtopoSize, GtopoRowBytes, 2, 0, 0, gtopoCell);
    const ImportResult first = readGtopo30(path, gtopo30TileOf(path), {39, 101});
    EXPECT_EQ(cell(first, 8, 6), 0);
    EXPECT_TRUE(masked(first, 8, 6));
    EXPECT_EQ(missingCount(first), 1);
}

TEST(Gtopo30, AllOceanGivesAWholeMaskedGridOfZeros) {
    TempDir dir;
    const std::string path = dir.path("W180S10.DEM");
    writeWindow(path, GtopoSize, GtopoRowBytes, 2, 0, 0, [](int, int) { return bigEndian16(-9999); });
    const ImportResult r = readGtopo30(path, gtopo30TileOf(path), {-11, -179});
    EXPECT_EQ(r.header.RegionName, "W179S11");
    EXPECT_EQ(missingCount(r), 240 * 240);
    const auto values = importValues(r);
    EXPECT_EQ(std::count(values.begin(), values.end(), 0.0f), 240 * 240);
}

TEST(Gtopo30, CentresOutsideTheTileAndShortFilesAreRefused) {
    TempDir dir;
    const std::string path = dir.path("E100N40.DEM");
    std::ofstream(path) << "short";
    // Each of the first four is one degree past a limit; the last would overflow an int if
    // multiplied by 120 before the range check.
    for (GeoCenter outside : {GeoCenter{-10, 139}, GeoCenter{39, 140}, GeoCenter{40, 101}, GeoCenter{39, 100},
                              GeoCenter{2000000000, -2000000000}}) {
        try {
            // The file holds 5 bytes, so the range must be checked before the length.
            readGtopo30(path, {40, 100}, outside);
            ADD_FAILURE() << outside.lat << "," << outside.lon << " accepted";
        } catch (const OutsideDataError& e) {
            EXPECT_EQ(e.japanese(), "指定された緯度・経度がデータの範囲にありません。");
            EXPECT_NE(e.english().find("latitudes -9 to 39 and longitudes 101 to 139"), std::string::npos) << e.english();
        }
    }
    try {
        // This window ends at the tile's last cell, so it needs the whole file: 6000 rows * 4800
        // columns * 2 bytes = 57600000.
        readGtopo30(path, {40, 100}, {-9, 139});
        ADD_FAILURE() << "short file accepted";
    } catch (const OutsideDataError&) {
        ADD_FAILURE() << "a short file is no range error";
    } catch (const Error& e) {
        EXPECT_EQ(e.english(), path + ": the file is 5 bytes long; the window needs 57600000");
    }
}

TEST(Glcc, ReadsBytesOfTheWholeGlobeGrid) {
    TempDir dir;
    const std::string path = dir.path("gusgs2_0ll.img");
    // Codes go up to 250, so bytes above 127 must come back as positive values.
    auto code = [](int row, int col) { return std::string(1, static_cast<char>((row * 3 + col) % 251)); };
    writeWindow(path, GlccSize, GlccRowBytes, 1, 0, 0, code);
    writeWindow(path, GlccSize, GlccRowBytes, 1, 21360, 42960, code);
    struct Case {
        GeoCenter center;
        int row, col;
        const char* region;
    } cases[] = {{{89, -179}, 0, 0, "W179N89"}, {{-89, 179}, 21360, 42960, "E179S89"}};
    for (const auto& c : cases) {
        const ImportResult r = readGlcc(path, c.center);
        // XSizeKm is compared with itself, which leaves it out of the check.
        EXPECT_EQ(r.header, (Header{c.region, "土地被覆", "分類", 1, 240, 240, r.header.XSizeKm, 222.35f}));
        // Code 0, found in the first window's corner, is a value and not a gap.
        EXPECT_EQ(r.cells.mask(), ImportMask::ClearMask);
        EXPECT_EQ(cell(r, 1, 1), (c.row * 3 + c.col) % 251);
        EXPECT_EQ(cell(r, 240, 1), (c.row * 3 + c.col + 239) % 251);
        EXPECT_EQ(cell(r, 1, 240), ((c.row + 239) * 3 + c.col) % 251);
        EXPECT_EQ(r.fileTitle, "USGSdata.ts2");
    }
    EXPECT_EQ(readGlcc(path, DefaultGlccCenter).header.RegionName, "E135N35");
    // A window around these would cross a pole or the 180 degree meridian; it isn't wrapped.
    for (GeoCenter outside : {GeoCenter{90, 0}, GeoCenter{-90, 0}, GeoCenter{0, 180}, GeoCenter{0, -180}})
        EXPECT_THROW(readGlcc(path, outside), OutsideDataError);
    // One row short of the 21600 that the southernmost window reaches.
    std::filesystem::resize_file(path, GlccRowBytes * 21599);
    EXPECT_THROW(readGlcc(path, {-89, 0}), Error);
}

}  // namespace
}  // namespace tessel2
