/*
 * Writes SRTM text grids to a temporary directory and checks the values read back and the messages
 * of refused files. Reading takes two steps: the header gives the tile's whole-degree corner, then
 * that corner and an entered centre decide which 600 x 600 of the 6000 x 6000 cells are read. The
 * checked values are row * 1000 + column, counted from 0 in the tile, so a value alone shows where
 * it was read.
 */
#include "core/import/srtm_grid.h"

#include <gtest/gtest.h>

#include "support/import_fixtures.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::missingCount;
using testing::srtmFile;
using testing::srtmHeader;
using testing::TempDir;
using testing::writeBytes;

// x is the column and y the row inside the window, both counted from 1, the northernmost row
// first.
float cell(const ImportResult& r, int x, int y) { return r.cells.value(x, y); }

// Corners in a file lie half a cell, 0.00041667 degrees, off the whole degree. The ties pin the
// rounding: 0.5 goes to 0, 1.5 to 2 and -0.5 to 0. srtmHeader takes the longitude first, SrtmTile
// the latitude.
TEST(SrtmGrid, TileCornerIsRoundedHalvesToEven) {
    TempDir dir;
    struct Case {
        std::string headerText;
        int lat, lon;
    } cases[] = {
        {srtmHeader(), 35, 135},
        {srtmHeader("0.5", "1.5"), 2, 0},
        {srtmHeader("-35.00041667", "-0.5"), 0, -35},
        // The layout other writers use: fewer blanks before the number.
        {"ncols 6000\nnrows 6000\nxllcorner    135.000000000000\nyllcorner -10\n", -10, 135},
    };
    for (const auto& c : cases) {
        writeBytes(dir.path("t.asc"), c.headerText);
        const SrtmTile tile = readSrtmTile(dir.path("t.asc"));
        EXPECT_EQ(tile.lat, c.lat) << c.headerText;
        EXPECT_EQ(tile.lon, c.lon) << c.headerText;
    }
}

TEST(SrtmGrid, HeadersThatAreNoWholeTileAreRefused) {
    TempDir dir;
    const std::string path = dir.path("t.asc");
    struct Case {
        std::string text, reason;
    } cases[] = {
        {srtmHeader("134.99958333333", "34.99958333333", "4000"), "an SRTM tile must have 6000 x 6000 cells; this file has 4000 x 6000"},
        {srtmHeader("abc"), "line 3: the xllcorner value is not a number"},
        {srtmHeader("1e30"), "line 3: the xllcorner value is no longitude or latitude"},
        {"ncols 6000\r\nnrows 6000\r\n", "the file has 2 lines; it needs 6"},
        {"ncols 6000\r\nnrows 6000\r\n\r", "line 3: the xllcorner value is not a number"},  // a last line of a lone CR
    };
    for (const auto& c : cases) {
        writeBytes(path, c.text);
        try {
            readSrtmTile(path);
            // Reached only when nothing was thrown; the loop goes on, so later cases still run.
            ADD_FAILURE() << c.reason;
        } catch (const Error& e) {
            EXPECT_NE(e.english().find(path + ": " + c.reason), std::string::npos) << e.english();
        }
    }
}

// Centres carry no sign; the tile tells the hemisphere. 6000 cells span 5 degrees, so a minute is
// 20 cells, and the window reaches 15 minutes to each side. For 37 30 N below the top edge 40 N,
// 150 - 15 = 135 minutes give row 2700. The range is not checked here: one minute too far north
// gives -20.
TEST(SrtmGrid, WindowStartsAtTheOffsetsOfTheEnteredCentre) {
    const SrtmTile north{35, 135}, south{-35, -140};
    struct Case {
        SrtmTile tile;
        SrtmCenter center;
        WindowStart start;
    } cases[] = {
        {north, {39, 45, 135, 15}, {0, 0}},         {north, {35, 15, 139, 45}, {5400, 5400}},
        {north, {37, 30, 137, 30}, {2700, 2700}},   {north, {39, 46, 135, 14}, {-20, -20}},
        {north, {35, 14, 139, 46}, {5420, 5420}},   {south, {30, 15, 139, 45}, {0, 0}},
        {south, {34, 45, 135, 15}, {5400, 5400}},
    };
    for (const auto& c : cases) EXPECT_EQ(srtmWindowStart(c.tile, c.center), c.start) << c.center.latDeg << " " << c.center.latMin;
    EXPECT_EQ(defaultSrtmCenter(north), (SrtmCenter{37, 30, 137, 30}));
    EXPECT_EQ(defaultSrtmCenter(south), (SrtmCenter{33, 30, 138, 30}));
    // The last centre's degrees would overflow 32 bits if turned into minutes.
    for (SrtmCenter outside : {SrtmCenter{39, 46, 137, 30}, SrtmCenter{35, 14, 137, 30}, SrtmCenter{37, 30, 135, 14},
                               SrtmCenter{37, 30, 139, 46}, SrtmCenter{2000000000, 0, 0, 0}}) {
        try {
            // The file does not exist, so an OutsideDataError shows that the centre is checked
            // before the file is opened.
            readSrtm("/nonexistent.asc", north, outside);
            ADD_FAILURE() << "accepted";
        } catch (const OutsideDataError& e) {
            EXPECT_EQ(e.japanese(), "指定された緯度・経度がデータの範囲にありません。");
            EXPECT_NE(e.english().find("35_15 to 39_45 (latitude) and 135_15 to 139_45 (longitude)"), std::string::npos);
        }
    }
}

TEST(SrtmGrid, ReadsExactlyTheWindowCells) {
    TempDir dir;
    const std::string path = dir.path("srtm_64_05.asc");
    writeBytes(path, srtmFile(20, 20));
    const SrtmTile tile = readSrtmTile(path);
    // 39 44' N, 135 16' E: the window starts at row 20, column 20.
    const ImportResult r = readSrtm(path, tile, {39, 44, 135, 16});
    EXPECT_EQ(cell(r, 1, 1), 20020);
    EXPECT_EQ(cell(r, 2, 1), 20021);
    EXPECT_EQ(cell(r, 1, 2), 21020);
    EXPECT_EQ(cell(r, 600, 600), 619619);
    EXPECT_EQ(cell(r, 600, 1), 20619);  // a value that ends the line
    // A missing cell holds 0, so only the missing flag tells it from a real 0.
    EXPECT_EQ(cell(r, 3, 2), 0);
    EXPECT_TRUE(r.cells.missing(3, 2));
    EXPECT_EQ(missingCount(r), 1);
    // Half a degree is 55.59 km from north to south, but the cosine of the latitude shortens it to
    // 42.75 km from west to east.
    EXPECT_EQ(r.header, (Header{"N39_44_E135_16", "標高", "m", 1, 600, 600, 42.75f, 55.59f}));
    EXPECT_EQ(r.fileTitle, "N39_44_E135_16.ts2");
    EXPECT_EQ(r.filePath, dir.path("N39_44_E135_16.ts2"));
}

TEST(SrtmGrid, ExtentAtTheMiddleOfATile) {
    EXPECT_EQ(roundToHundredths(arcKm(0.5L, 37.5L)), 44.10f);
    TempDir dir;
    const std::string path = dir.path("s.asc");
    writeBytes(path, srtmHeader("-5.00041667", "-35.00041667") + srtmFile(0, 0).substr(srtmHeader().size()));
    // A southern, western tile: 30 15' S, 4 45' W starts at row 0, column 0.
    const ImportResult r = readSrtm(path, readSrtmTile(path), {30, 15, 4, 45});
    EXPECT_EQ(r.header.RegionName, "S30_15_W4_45");
    EXPECT_EQ(cell(r, 600, 600), 599599);
}

// A NaN value is no data, as -9999 is; a 0x1A right after the last value is
// the old end-of-file mark; a value below the smallest float is 0.
TEST(SrtmGrid, NanIsNoDataAndAFinalEndOfFileMarkIsIgnored) {
    TempDir dir;
    const std::string path = dir.path("t.asc");
    std::string text = srtmFile(0, 0);
    // The blanks keep the search from matching inside a longer number. The first match is column 5
    // of the first data row, cell (6, 1).
    text.replace(text.find(" 5 "), 3, " nan ");
    text.replace(text.find(" 7 "), 3, " 1E-50 ");
    ASSERT_EQ(text.substr(text.size() - 10), " 599599 \r\n");
    // Drops the last blank and the line end, so the mark touches the final digit.
    text.replace(text.size() - 3, 3, "\x1A");
    writeBytes(path, text);
    const ImportResult r = readSrtm(path, {35, 135}, {39, 45, 135, 15});
    EXPECT_TRUE(r.cells.missing(6, 1));
    EXPECT_EQ(cell(r, 6, 1), 0);
    EXPECT_FALSE(r.cells.missing(8, 1));
    EXPECT_EQ(cell(r, 8, 1), 0);
    EXPECT_EQ(cell(r, 600, 600), 599599);
}

TEST(SrtmGrid, BadValuesAndShortFilesAreRefusedWithTheLine) {
    TempDir dir;
    const std::string path = dir.path("t.asc");
    std::string good = srtmFile(0, 0);
    struct Case {
        std::string text, reason;
    } cases[] = {
        {std::string(good).replace(good.find(" 5 "), 3, " x5 "), "line 7: value 6 is not a number: \"x5\""},
        {std::string(good).replace(good.find(" 5 "), 3, " 5- "), "line 7: value 6 is not a number: \"5-\""},
        {std::string(good).replace(good.find(" 5 "), 3, " inf "), "line 7: value 6 is not a number"},
        {std::string(good).replace(good.find(" 5 "), 3, " 1E39 "), "line 7: value 6 is not a number"},
        {good.substr(0, good.rfind(" 599599")), "line 606: the line holds fewer than 600 values"},
        {good.substr(0, good.find("599000")), "the file has 605 lines; it needs 606"},
    };
    for (const auto& c : cases) {
        writeBytes(path, c.text);
        try {
            readSrtm(path, {35, 135}, {39, 45, 135, 15});
            ADD_FAILURE() << c.reason;
        } catch (const OutsideDataError&) {
            // Handlers are tried in order, so this one must stand before Error's to keep the wrong
            // kind of refusal from passing.
            ADD_FAILURE() << c.reason;
        } catch (const Error& e) {
            EXPECT_NE(e.english().find(path + ": " + c.reason), std::string::npos) << e.english();
        }
    }
}

}  // namespace
}  // namespace tessel2
