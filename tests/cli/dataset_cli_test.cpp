// tessel2-cli info and convert, run as a user would.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/dataset/data_file.h"
#include "support/fixtures.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::quote;
using testing::readBytes;
using testing::runCli;
using testing::runShell;
using testing::TempDir;
using testing::writeBytes;

// Nine header lines, the last a separator, then 3 x 2 values row by row. 12345678 has more digits
// than the program writes and 1e-5 is spelled differently from its output, so both show up changed
// as 1.234568E07 and 1E-05.
constexpr const char* Sample =
    "\x95\x78\x8E\x6D\x8E\x52\r\n\x95\x57\x8D\x82\r\nm\r\n1\r\n3\r\n2\r\n0.15\r\n0.1\r\n--------\r\n"
    "3776.24\r\n-2\r\n12345678\r\n0.5\r\n0\r\n1e-5\r\n";

TEST(CliInfo, PrintsTheEightLines) {
    TempDir dir;
    writeBytes(dir.path("fuji.ts2"), Sample);
    const auto r = runCli("info " + quote(dir.path("fuji.ts2")));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "region: 富士山\nvariable: 標高\nunit: m\nflag: 1\ncount: 3 x 2\nsize_km: 0.15 x 0.1\n"
              "min: -2\nmax: 1.234568E07\n");
    EXPECT_EQ(r.err, "");

    // With sidecars: where the grid lies, the corner without an exponent.
    writeBytes(dir.path("fuji.t2w"), "50\r\n0\r\n0\r\n-50\r\n500025\r\n4000065\r\n");
    // The nested GEOGCS has an EPSG code of its own, 4326. The output must show the outer one,
    // 32654.
    writeBytes(dir.path("fuji.prj"), R"(PROJCS["WGS 84 / UTM zone 54N",GEOGCS["WGS 84",AUTHORITY["EPSG","4326"]],)"
                                     R"(AUTHORITY["EPSG","32654"]])");
    // The world file gives the centre of the upper left cell, while info prints that cell's outer
    // corner: half a cell of 25 m west and north, so 500025 becomes 500000 and 4000065 becomes
    // 4000090.
    const auto placed = runCli("info " + quote(dir.path("fuji.ts2")));
    EXPECT_EQ(placed.exitCode, 0) << placed.err;
    EXPECT_TRUE(placed.out.ends_with("max: 1.234568E07\ncrs: WGS 84 / UTM zone 54N (EPSG:32654)\n"
                                     "origin: 500000, 4000090\ncell_size: 50 x 50\n"))
        << placed.out;
}

TEST(CliInfo, ExitCodesTellDataErrorsFromUsageErrors) {
    TempDir dir;
    writeBytes(dir.path("bad.ts2"), "R\r\nV\r\nU\r\n1\r\n3\r\n2\r\n1\r\n1\r\n--------\r\n1\r\n");
    struct Case {
        std::string args;
        int exitCode;
        std::string errPart;
    };
    // Code 1 is for files that cannot be read, 2 for a wrong command line. The last case has both
    // a bad input and a bad output name, and the usage error must win.
    const Case cases[] = {
        {"info " + quote(dir.path("missing.ts2")), 1, dir.path("missing.ts2") + ": cannot read file"},
        {"info " + quote(dir.path("bad.ts2")), 1, dir.path("bad.ts2") + ": file ends before line 11"},
        {"info", 2, "FILE is required"},
        {"", 2, "subcommand"},
        {"frobnicate", 2, "subcommand"},
        {"convert " + quote(dir.path("bad.ts2")) + " -o " + quote(dir.path("x.txt")), 2, "OUT must end in .ts2 or .asc"},
    };
    for (const auto& c : cases) {
        const auto r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << c.args << "\n" << r.err;
        // Data errors must fit on one line of stderr; usage errors are free to print more.
        if (c.exitCode == 1) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
    }
}

TEST(CliHelp, EverySubcommandHasHelp) {
    for (const char* sub : {"info", "convert"}) {
        const auto r = runCli(std::string(sub) + " --help");
        EXPECT_EQ(r.exitCode, 0) << sub;
        EXPECT_NE(r.out.find("Usage"), std::string::npos) << sub << ": " << r.out;
    }
    EXPECT_NE(runCli("--help").out.find("convert"), std::string::npos);
}

// The manual page lists the kinds of import that the help lists, in its order.
TEST(CliHelp, TheManualPageListsTheKindsOfImportTheHelpLists) {
    const std::string help = runCli("import --help").out;
    // If the opening text is not found, the search for the brace starts at npos and fails too, so
    // the one assertion on close covers both.
    const size_t open = help.find("KIND TEXT:{"), close = help.find('}', open);
    ASSERT_NE(close, std::string::npos) << help;
    const std::string page = readBytes(TESSEL2_CLI_MANUAL_PAGE);
    // 11 is the length of "KIND TEXT:{". The added comma ends the last kind like the others, so
    // the loop needs no special case for it.
    std::string kinds = help.substr(open + 11, close - open - 11) + ",";
    size_t last = 0;
    for (size_t comma; (comma = kinds.find(',')) != std::string::npos; kinds.erase(0, comma + 1)) {
        const std::string entry = ".TP\n.B " + kinds.substr(0, comma) + "\n";
        // Each search starts at the top of the page, so an entry out of order is found at a
        // position before the previous one and fails the comparison. A missing entry gives npos,
        // which passes that comparison and fails just the check for presence; last then stays
        // where it was.
        const size_t at = page.find(entry);
        EXPECT_NE(at, std::string::npos) << entry;
        EXPECT_GT(at, last) << entry;
        if (at != std::string::npos) last = at;
    }
}

TEST(CliConvert, Ts2ToAscAndBackKeepsEveryValue) {
    TempDir dir;
    writeBytes(dir.path("fuji.ts2"), Sample);
    auto r = runCli("convert " + quote(dir.path("fuji.ts2")) + " -o " + quote(dir.path("fuji.asc")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 0.15 km over 3 columns and 0.1 km over 2 rows both make 50 m, so a single cellsize line is
    // enough. Without a world file the corner is 0, 0.
    EXPECT_EQ(readBytes(dir.path("fuji.asc")),
              "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 50\n3776.24 -2 1.234568E07\n0.5 0 1E-05\n");

    // Reads back the file just written, so 12345678 returns as the rounded 1.234568E07.
    r = runCli("convert " + quote(dir.path("fuji.asc")) + " -o " + quote(dir.path("back.ts2")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Same values and extents; the names come from the .asc file's name.
    EXPECT_EQ(readBytes(dir.path("back.ts2")),
              "fuji\r\n\r\n\r\n1\r\n3\r\n2\r\n0.15\r\n0.1\r\n--------\r\n"
              "3776.24\r\n-2\r\n1.234568E07\r\n0.5\r\n0\r\n1E-05\r\n");
}

TEST(CliConvert, Ts2ToTs2WritesWhatTheProgramWrites) {
    TempDir dir;
    writeBytes(dir.path("in.ts2"), Sample);
    const auto r = runCli("convert " + quote(dir.path("in.ts2")) + " -o " + quote(dir.path("out.ts2")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Just the spelling of the numbers differs from the input; the bytes of the names pass through
    // unchanged.
    EXPECT_EQ(readBytes(dir.path("out.ts2")),
              "\x95\x78\x8E\x6D\x8E\x52\r\n\x95\x57\x8D\x82\r\nm\r\n1\r\n3\r\n2\r\n0.15\r\n0.1\r\n--------\r\n"
              "3776.24\r\n-2\r\n1.234568E07\r\n0.5\r\n0\r\n1E-05\r\n");
}

TEST(CliConvert, NodataCellsBecomeZeroAndMaskedOut) {
    TempDir dir;
    // Unequal cell sides show that the extents are worked out per axis: 2 x 100 m is 0.2 km and 2
    // x 200 m is 0.4 km.
    writeBytes(dir.path("holes.asc"),
               "ncols 2\nnrows 2\nxllcorner 10\nyllcorner 20\ndx 100\ndy 200\nNODATA_value -9999\n"
               "-9999 5\n6 -9999\n");
    const auto r = runCli("convert " + quote(dir.path("holes.asc")) + " -o " + quote(dir.path("h.ts2")) +
                          " --mask-out " + quote(dir.path("mask.ts2")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The note goes to stderr although the conversion succeeds with exit code 0.
    EXPECT_EQ(r.err, "tessel2-cli: note: " + dir.path("holes.asc") + ": 2 cells without data (NODATA_value or NaN) were set to 0\n");
    EXPECT_EQ(readBytes(dir.path("h.ts2")),
              "holes\r\n\r\n\r\n1\r\n2\r\n2\r\n0.2\r\n0.4\r\n--------\r\n0\r\n5\r\n6\r\n0\r\n");
    // -1 marks a cell that had no data and 0 one that had, in the same row order as the values.
    // The mask is what tells a filled-in 0 from a measured one.
    EXPECT_EQ(readBytes(dir.path("mask.ts2")),
              "holes\r\n\x83\x7D\x83\x58\x83\x4E\r\n\r\n1\r\n2\r\n2\r\n0.2\r\n0.4\r\n--------\r\n-1\r\n0\r\n0\r\n-1\r\n");
}

// Our .asc must open in GDAL with the same grid; checked where gdal-bin is installed.
TEST(CliConvert, GdalReadsOurAsciiGrid) {
    if (runShell("command -v gdalinfo").exitCode != 0) GTEST_SKIP() << "gdalinfo is not installed";
    TempDir dir;
    writeBytes(dir.path("fuji.ts2"), Sample);
    ASSERT_EQ(runCli("convert " + quote(dir.path("fuji.ts2")) + " -o " + quote(dir.path("fuji.asc"))).exitCode, 0);
    // -stats makes gdalinfo read the cells and compute the minimum and maximum, so the values are
    // tested as well as the header.
    const auto r = runShell("gdalinfo -stats " + quote(dir.path("fuji.asc")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Size is 3, 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Pixel Size = (50.000000000000000,-50.000000000000000)"), std::string::npos) << r.out;
    // The maximum is 12345680, not the sample's 12345678, because the .asc file holds 1.234568E07.
    EXPECT_NE(r.out.find("Minimum=-2.000, Maximum=12345680.000"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace tessel2
