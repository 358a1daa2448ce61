/*
 * Runs the two land-use readers on fixed-width text files written to a temporary folder and checks
 * where each field lands in the grid. The 100 m reader places records by their mesh digits, in any
 * order and with gaps; the detailed reader takes line y as row y. In both, a field that holds no
 * number becomes 0 and is reported in a notice, while a line too short or a line too few is an
 * error.
 */
#include "core/import/land_use.h"

#include <gtest/gtest.h>

#include "support/import_fixtures.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::crlfLines;
using testing::rightAligned;
using testing::TempDir;
using testing::writeBytes;

// A 100 m mesh record for secondary mesh "ab" and tertiary mesh "cd" whose
// field for row r and column k is classOf(r, k).
std::string landUseRecord(const std::string& abcd, const std::function<std::string(int, int)>& classOf) {
    // Eight mesh digits and 100 fields of two bytes make 8 + 200 = 208 bytes, the length the
    // reader asks for.
    std::string record = "5339" + abcd;
    for (int r = 0; r <= 9; ++r)
        for (int k = 0; k <= 9; ++k) record += rightAligned(classOf(r, k), 2);
    return record;
}

// x counts from the west and y from the north, both from 1, so y = 800 is the southernmost row of
// the 100 m grid.
float cell(const ImportResult& r, int x, int y) { return r.cells.value(x, y); }

TEST(LandUse100m, RecordsFillTheirTertiaryMeshFromTheSouthWest) {
    TempDir dir;
    const std::string path = dir.path("5339.lus");
    auto code = [](int r, int k) { return std::to_string(r * 10 + k); };  // 0..99
    writeBytes(path, crlfLines({
                         landUseRecord("0000", [](int, int) { return "1"; }),
                         landUseRecord("7799", code),
                         landUseRecord("3456", [](int, int) { return "2"; }),
                         landUseRecord("3456", [](int r, int) { return r == 0 ? "  " : "3"; }),  // overwrites
                         landUseRecord("8000", [](int, int) { return "4"; }),  // outside: skipped
                         landUseRecord("0900", [](int, int) { return "4"; }),  // outside: skipped
                         "",
                     }));
    const ImportResult r = readLandUse100m(path);
    // Mesh 5339 spans 2/3 degree of latitude, 74.118 km, and one degree of longitude, 90.32 km at
    // its middle latitude of 35.67 degrees.
    EXPECT_EQ(r.header, (Header{"5339", "土地利用", "16分類", 1, 800, 800, 90.32f, 74.12f}));
    EXPECT_EQ(r.cells.mask(), ImportMask::ClearMask);
    EXPECT_EQ(r.fileTitle, "533900.ts2");
    EXPECT_EQ(r.filePath, dir.path("533900.ts2"));

    // South-west corner: x 1..10, y 791..800.
    EXPECT_EQ(cell(r, 1, 800), 1);
    EXPECT_EQ(cell(r, 10, 791), 1);
    // A cell that no record covers reads 15, unlike a blank field, which reads 0.
    EXPECT_EQ(cell(r, 11, 800), 15);
    EXPECT_EQ(cell(r, 1, 790), 15);
    // North-east corner: the first field lands at (791, 10), the last at (800, 1).
    EXPECT_EQ(cell(r, 791, 10), 0);
    EXPECT_EQ(cell(r, 800, 1), 99);
    EXPECT_EQ(cell(r, 800, 10), 9);
    EXPECT_EQ(cell(r, 791, 1), 90);
    EXPECT_EQ(cell(r, 790, 1), 15);
    // Secondary 34, tertiary 56: x = 100*4 + 10*6 + k + 1, y = 800 - 100*3 - 10*5 - r.
    EXPECT_EQ(cell(r, 461, 450), 0);  // the later record's blank field
    EXPECT_EQ(cell(r, 461, 449), 3);
    EXPECT_EQ(cell(r, 470, 441), 3);

    ASSERT_EQ(r.notices.size(), 2u);
    // The ten fields are row 0 of the second 3456 record; the two records are 8000 and 0900. The
    // empty line raises no notice.
    EXPECT_NE(r.notices[0].english.find("10 value fields held no number"), std::string::npos);
    EXPECT_NE(r.notices[1].english.find("2 records whose mesh digits address no cell"), std::string::npos);
}

TEST(LandUse100m, FileNameMustBeginWithTheMeshCode) {
    TempDir dir;
    writeBytes(dir.path("ab12.lus"), "");
    EXPECT_THROW(readLandUse100m(dir.path("ab12.lus")), Error);
    // One byte is cut off, and the name does begin with four digits, so the length check is what
    // fails.
    writeBytes(dir.path("3036x.lus"), crlfLines({landUseRecord("0000", [](int, int) { return "1"; }).substr(0, 207)}));
    try {
        readLandUse100m(dir.path("3036x.lus"));
        ADD_FAILURE() << "short record accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.english(), dir.path("3036x.lus") + ": line 1: the line is 207 bytes long; it needs 208");
    }
}

TEST(DetailedLandUse, ReadsTwoByteFieldsFromColumn8) {
    TempDir dir;
    std::vector<std::string> lines;
    for (int y = 1; y <= 300; ++y) {
        std::string line = "1234567";
        for (int x = 1; x <= 400; ++x) line += rightAligned(std::to_string((x + y) % 18 + 1), 2);
        lines.push_back(line);
    }
    // Index 4 is line y = 5 and offset 7 its first field, so only cell (1, 5) is spoilt.
    lines[4].replace(7, 2, "xx");
    writeBytes(dir.path("53394611.tdu"), crlfLines(lines));
    const ImportResult r = readDetailedLandUse(dir.path("53394611.tdu"));
    EXPECT_EQ(r.header, (Header{"53394611", "細密数値情報", "18分類", 1, 400, 300, 4, 3}));
    EXPECT_EQ(r.fileTitle, "53394611.ts2");
    EXPECT_EQ(cell(r, 1, 1), 3);
    EXPECT_EQ(cell(r, 400, 300), 700 % 18 + 1);
    EXPECT_EQ(cell(r, 1, 5), 0);
    EXPECT_EQ(r.notices.size(), 1u);

    // The region name matches the first eight characters of the file name; this one has six, so
    // its extension becomes part of the name.
    writeBytes(dir.path("ab.tdu"), crlfLines(lines));
    const ImportResult ab = readDetailedLandUse(dir.path("ab.tdu"));
    EXPECT_EQ(ab.header.RegionName, "ab.tdu");
    EXPECT_EQ(ab.fileTitle, "ab.tdu.ts2");

    // 299 lines instead of 300 are refused, not padded.
    lines.pop_back();
    writeBytes(dir.path("c.tdu"), crlfLines(lines));
    EXPECT_THROW(readDetailedLandUse(dir.path("c.tdu")), Error);
}

}  // namespace
}  // namespace tessel2
