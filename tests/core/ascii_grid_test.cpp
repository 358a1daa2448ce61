/*
 * Checks reading and writing of ESRI ASCII grids through real files in a temporary directory.
 * Reading yields a header, the values row by row from the north, and a parallel list of flags for
 * missing cells, whose values are stored as 0. Cell spacing is in metres in the file and turns
 * into the grid's total size in kilometres in the header. Bad input is reported by an Error that
 * names the file.
 */
#include "core/dataset/ascii_grid.h"

#include <gtest/gtest.h>

#include "core/dataset/app_state.h"
#include "core/dataset/dataset_files.h"
#include "core/error.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// The name comes from the file name without its extension, and the size from count times spacing:
// 3 x 50 m = 0.15 km and 2 x 50 m = 0.1 km. The second row is split over two lines, so line ends
// do not mark rows; the counts do.
TEST(AsciiGrid, ReadsRowsNorthToSouthWithNodataAsZero) {
    TempDir dir;
    const std::string path = dir.path("fuji.asc");
    writeBytes(path,
               "NCOLS 3\r\nnrows 2\r\nxllcenter 138.5\r\nyllcenter 35.2\r\ncellsize 50\r\nNODATA_value -9999\r\n"
               "1 2 -9999\r\n4.5\r\n-5 6\r\n");
    const AsciiGrid g = readAsciiGrid(path);
    EXPECT_EQ(g.file.header, (Header{"fuji", "", "", 1, 3, 2, 0.15f, 0.1f}));
    EXPECT_EQ(g.file.values, (std::vector<float>{1, 2, 0, 4.5f, -5, 6}));
    EXPECT_EQ(g.missing, (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_EQ(g.missingCount, 1);
}

// GDAL writes a float grid whose no-data value is NaN with "NODATA_value
// nan" and a blank before each row (gdal_translate -of AAIGrid, committed as
// made). NaN cells are no data, also where the header names another value.
TEST(AsciiGrid, ReadsNanAsNoDataAsGdalWritesIt) {
    // The cells are not square here: 0.0015 km over 3 columns is 0.5 m, and 0.0005 km over 2 rows
    // is 0.25 m.
    const AsciiGrid g = readAsciiGrid(TESSEL2_TEST_DATA "/gdal/nan.asc");
    EXPECT_EQ(g.file.header, (Header{"nan", "", "", 1, 3, 2, 0.0015f, 0.0005f}));
    EXPECT_EQ(g.file.values, (std::vector<float>{0, 1.5f, 2, 3.25f, 0, -4}));
    EXPECT_EQ(g.missing, (std::vector<bool>{true, false, false, false, true, false}));

    const AsciiGrid all = readAsciiGrid(TESSEL2_TEST_DATA "/gdal/allnan.asc");
    EXPECT_EQ(all.missingCount, 11);
    EXPECT_EQ(all.file.values.back(), 7.5f);
    EXPECT_FALSE(all.missing.back());

    TempDir dir;
    const std::string path = dir.path("g.asc");
    // NaN and the named -9999 both count as missing, and the end-of-file character 0x1A directly
    // after the last value must not become part of it.
    writeBytes(path, "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value -9999\nNaN -9999\x1A");
    const AsciiGrid other = readAsciiGrid(path);
    EXPECT_EQ(other.missing, (std::vector<bool>{true, true}));
}

TEST(AsciiGrid, WritesCellsizeOrDxDyInMetresAndReadsThemBack) {
    struct Case {
        float xSizeKm, ySizeKm;
        const char* spacing;
    };
    // 0.15 km / 3 and 0.1 km / 2 are both 50 m, so one cellsize is enough; 0.3 km / 3 is 100 m,
    // which needs dx and dy.
    const Case cases[] = {
        {0.15f, 0.1f, "cellsize 50\n"},
        {0.3f, 0.1f, "dx 100\ndy 50\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        AppState s;
        s.setHeader({"ignored", "v", "u", 0, 3, 2, c.xSizeKm, c.ySizeKm});
        const float values[] = {1, 2, 3, 4.5f, -5, 12345678};
        // Fills row by row: i = 4 goes to column 2, row 2, and holds -5.
        for (int i = 0; i < 6; ++i) s.Data[i % 3 + 1][i / 3 + 1] = values[i];
        const std::string path = dir.path("out.asc");
        writeAsciiGrid(path, s.header(), s.Data);
        EXPECT_EQ(readBytes(path), std::string("ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\n") + c.spacing +
                                       "1 2 3\n4.5 -5 1.234568E07\n");
        const AsciiGrid back = readAsciiGrid(path);
        // The format has no place for the variable and unit, so "v" and "u" come back empty, and
        // the name is taken from the file.
        EXPECT_EQ(back.file.header, (Header{"out", "", "", 1, 3, 2, c.xSizeKm, c.ySizeKm}));
        // Seven significant digits are written, so 12345678 returns as 12345680.
        EXPECT_EQ(back.file.values, (std::vector<float>{1, 2, 3, 4.5f, -5, 12345680}));
        EXPECT_EQ(back.missingCount, 0);
    }
}

TEST(AsciiGrid, RefusesBadGridsWithAClearMessage) {
    const std::string head = "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 10\n";
    const std::pair<std::string, const char*> cases[] = {
        {"ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\n1 2 3 4\n", "no cellsize in the header"},
        {"nrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2\n", "no ncols in the header"},
        {"ncols 1201\nnrows 2\n", "line 1: ncols 1201 is outside 1..1200"},
        {"ncols 2\nnrows 0\n", "line 2: nrows 0 is outside 1..1200"},
        {"ncols 2\nnrows 2\ncolour 3\n", "no xllcorner in the header"},
        {head + "1 2\n3 1E39\n", "line 7: the number \"1E39\" is beyond the range of a float"},
        {"ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 0\n", "line 5: cellsize must be positive"},
        {head + "1 2\n3 x\n", "line 7: not a number: \"x\""},
        {head + "1 2\n3\n", "file ends 1 values short of 2 x 2"},
    };
    for (const auto& [bytes, message] : cases) {
        TempDir dir;
        const std::string path = dir.path("bad.asc");
        writeBytes(path, bytes);
        try {
            readAsciiGrid(path);
            // Reached only when readAsciiGrid returns without throwing.
            ADD_FAILURE() << "expected an error: " << message;
        } catch (const Error& e) {
            EXPECT_NE(e.english().find(path + ": "), std::string::npos) << e.english();
            EXPECT_NE(e.english().find(message), std::string::npos) << e.english();
        }
    }
}

}  // namespace
}  // namespace tessel2
