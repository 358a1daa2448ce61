/*
 * Builds elevation mesh files in a temporary folder and checks what readElevationMesh makes of
 * them. A file is a header record with one presence flag per row, then data records for the rows
 * flagged "1" alone, so a test has to keep flags and records in step. Good files are checked
 * through the ImportResult: header, cells, output name and notices. Broken ones must throw an
 * Error whose text names the file and the reason.
 */
#include "core/import/elevation_mesh.h"

#include <gtest/gtest.h>

#include "support/import_fixtures.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::cp932;
using testing::crlfLines;
using testing::meshHeaderRecord;
using testing::meshRecord;
using testing::missingCount;
using testing::TempDir;
using testing::TokyoCorners;
using testing::writeBytes;

// Columns and rows count from 1, the first row being 1. A missing cell also reads as 0, so the
// value alone can't tell it from a measured 0; the tests ask missingAt as well.
float valueAt(const ImportResult& r, int x, int y) { return r.cells.value(x, y); }
bool missingAt(const ImportResult& r, int x, int y) { return r.cells.missing(x, y); }

TEST(ElevationMesh, ReadsPresentRowsValuesRegionAndExtent) {
    TempDir dir;
    // Rows 1 and 4 present; row 2 flagged "0", row 3 blank: neither consumes a line.
    std::string flags(200, '0');
    // The flag at index i belongs to row i + 1: index 0 is row 1, index 3 is row 4.
    flags[0] = '1';
    flags[2] = ' ';
    flags[3] = '1';
    const std::string row1 = meshRecord(200, [](int x) {
        // One column for each kind of field: 123 is in tenths and reads as 12.3, -9999 marks no
        // data, 0 is a real height, and "  abc" holds no number.
        switch (x) {
            case 1: return std::string("123");
            case 2: return std::string("-9999");
            case 3: return std::string("0");
            case 4: return std::string("  abc");
            default: return std::string("100");
        }
    });
    // The second record in the file must land in row 4. Had row 2 or row 3 used up a line, 1234.5
    // would turn up in another row or the records would run out.
    const std::string row4 = meshRecord(200, [](int x) { return x == 200 ? "12345" : "-9999"; });
    // The full-width space (two bytes in CP932) ends the region name just as an ASCII space does,
    // so "DEF" reaches neither the header nor the title.
    writeBytes(dir.path("a.mem"),
               crlfLines({meshHeaderRecord(TokyoCorners, "ABC" + cp932("　") + "DEF", flags), row1, row4}));

    const ImportResult r = readElevationMesh(dir.path("a.mem"), ElevationMesh::Mesh50m);
    EXPECT_EQ(r.header, (Header{"ABC", "標高", "m", 1, 200, 200, 91.07f, 74.12f}));
    EXPECT_EQ(r.cells.mask(), ImportMask::Masked);
    EXPECT_EQ(valueAt(r, 1, 1), 12.3f);
    EXPECT_FALSE(missingAt(r, 1, 1));
    EXPECT_EQ(valueAt(r, 2, 1), 0);
    EXPECT_TRUE(missingAt(r, 2, 1));
    EXPECT_EQ(valueAt(r, 3, 1), 0);
    EXPECT_FALSE(missingAt(r, 3, 1));
    EXPECT_TRUE(missingAt(r, 4, 1));  // no number: no data
    EXPECT_EQ(valueAt(r, 200, 1), 10);
    for (int y : {2, 3})
        for (int x : {1, 100, 200}) {
            EXPECT_TRUE(missingAt(r, x, y));
            EXPECT_EQ(valueAt(r, x, y), 0);
        }
    EXPECT_EQ(valueAt(r, 200, 4), 1234.5f);
    EXPECT_TRUE(missingAt(r, 199, 4));
    EXPECT_TRUE(missingAt(r, 1, 5));
    EXPECT_EQ(r.fileTitle, "ABC_ELV50m.ts2");
    EXPECT_EQ(r.filePath, dir.path("ABC_ELV50m.ts2"));
    // One notice, counting one field: only "  abc" is reported, while the many -9999 fields are
    // ordinary missing data. The size is asserted because the next line indexes the list.
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_NE(r.notices[0].english.find("1 value fields held no number"), std::string::npos) << r.notices[0].english;
}

TEST(ElevationMesh, TheThreeVariantsDifferInSizeAndTitle) {
    struct Case {
        ElevationMesh mesh;
        int n;
        const char* title;
    } cases[] = {{ElevationMesh::Mesh50m, 200, "AB_ELV50m.ts2"},
                 {ElevationMesh::Mesh250m, 320, "AB_ELV250m.ts2"},
                 {ElevationMesh::Mesh1km, 80, "AB_ELV1km.ts2"}};
    for (const auto& c : cases) {
        // A folder of its own for each variant, so the same file name "m" can be used again.
        TempDir dir;
        // Only the last row is present, all of it without data.
        std::string flags(static_cast<size_t>(c.n) - 1, '0');
        flags += '1';
        writeBytes(dir.path("m"), crlfLines({meshHeaderRecord(TokyoCorners, "AB CD", flags),
                                             meshRecord(c.n, [](int) { return "-9999"; })}));
        const ImportResult r = readElevationMesh(dir.path("m"), c.mesh);
        EXPECT_EQ(r.header.XCount, c.n);
        EXPECT_EQ(r.header.YCount, c.n);
        EXPECT_EQ(r.fileTitle, c.title);
        // Rows without a record and fields of -9999 both count as missing, so the whole square is:
        // 200 x 200 = 40000 cells for the 50 m mesh.
        EXPECT_EQ(missingCount(r), c.n * c.n);
        EXPECT_TRUE(r.notices.empty());
    }
}

TEST(ElevationMesh, NamesFromTheFileStayInItsFolder) {
    TempDir dir;
    writeBytes(dir.path("a.mem"), crlfLines({meshHeaderRecord(TokyoCorners, "../../x", std::string(200, '0'))}));
    const ImportResult r = readElevationMesh(dir.path("a.mem"), ElevationMesh::Mesh50m);
    // The header keeps the name as it was read; only the file name built from it is altered.
    EXPECT_EQ(r.header.RegionName, "../../x");
    // Dots and slashes are replaced before the name is joined to the folder. Left in, "../../x"
    // would put the output two levels above the input.
    EXPECT_EQ(r.fileTitle, "____x_ELV50m.ts2");
    EXPECT_EQ(r.filePath, dir.path("____x_ELV50m.ts2"));
    // An empty region name leaves only the suffix.
    writeBytes(dir.path("b.mem"), crlfLines({meshHeaderRecord(TokyoCorners, " X", std::string(200, '0'))}));
    EXPECT_EQ(readElevationMesh(dir.path("b.mem"), ElevationMesh::Mesh50m).fileTitle, "_ELV50m.ts2");
}

TEST(ElevationMesh, BadOrShortFilesAreRefusedWithTheirReason) {
    // Two rows announced, so a complete file has three lines: the header and two records. The last
    // two cases leave out the second record or cut it short.
    const std::string flags2 = "11" + std::string(198, '0');
    const std::string good = meshRecord(200, [](int) { return "1"; });
    // The header needs 225 bytes plus 200 flags, 425 in all, so 150 flags give 375. The corners
    // start at column 30: replacing their first three characters hits columns 30-32, and "x0"
    // after 26 characters hits columns 56-57. A record of 1008 bytes is one short.
    struct Case {
        std::string name, bytes, reason;
    } cases[] = {
        {"empty", "", "no header record"},
        {"short header", crlfLines({meshHeaderRecord(TokyoCorners, "A", std::string(150, '0'))}),
         "line 1: the line is 375 bytes long; it needs 425"},
        {"latitude", crlfLines({meshHeaderRecord("03a" + TokyoCorners.substr(3), "A", std::string(200, '0'))}),
         "line 1: south-west latitude degrees (columns 30-32) is not an integer: \"03a\""},
        {"seconds", crlfLines({meshHeaderRecord(TokyoCorners.substr(0, 26) + "x0", "A", std::string(200, '0'))}),
         "north-east longitude seconds (columns 56-57) is not an integer"},
        {"missing record", crlfLines({meshHeaderRecord(TokyoCorners, "A", flags2), good}),
         "the file holds 1 data records; the header's presence flags announce 2"},
        {"short record", crlfLines({meshHeaderRecord(TokyoCorners, "A", flags2), good, good.substr(0, 1008)}),
         "line 3: the line is 1008 bytes long; it needs 1009"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.path("bad.mem");
        writeBytes(path, c.bytes);
        try {
            readElevationMesh(path, ElevationMesh::Mesh50m);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Error& e) {
            // The path comes first in the English text, followed by a colon. The reason is
            // searched for as a part, so a case may give just the telling piece of the message.
            EXPECT_NE(e.english().find(path + ": "), std::string::npos) << c.name << ": " << e.english();
            EXPECT_NE(e.english().find(c.reason), std::string::npos) << c.name << ": " << e.english();
            EXPECT_NE(e.japanese().find(path), std::string::npos) << c.name;
        }
    }
}

}  // namespace
}  // namespace tessel2
