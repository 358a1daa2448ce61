// tessel2-cli import: the same dataset and mask as the menu commands.

#include <gtest/gtest.h>

#include "commands/files/file_commands.h"
#include "commands/frame/command_table.h"
#include "commands/imports/imports_menu.h"
#include "core/dataset/ascii_grid.h"
#include "core/dataset/dataset_files.h"
#include "support/import_fixtures.h"
#include "support/run_cli.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::quote;
using testing::readBytes;
using testing::runCli;
using testing::runShell;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeBytes;

// Runs tessel2-cli import and checks its exit codes, its stderr and the files it writes. The first
// test takes each prepared fixture along two paths, the command line and the menu command on a
// scripted UI, and the datasets and masks must agree byte for byte. Kinds joins the two paths: the
// fixture's kind finds the menu item and the --center to pass. The other tests cover refusals, the
// kinds named for a misplaced option, and a GTOPO30 window compared with the one GDAL cuts.
struct KindCase {
    MenuId item;
    std::string center;  // --center, empty for the default
};

// Keyed by the KIND word, which is also the fixture's kind. The lookup uses at(), which throws for
// a kind not listed here, so a new fixture needs an entry. Only srtm passes a centre, and it must
// stay equal to the SrtmCenter answered in the menu run.
const std::map<std::string, KindCase> Kinds = {
    {"gsi50", {menu::ImportGSI50Item, ""}},       {"gsi250", {menu::ImportGSI250Item, ""}},
    {"gsi1km", {menu::ImportGSI1000Item, ""}},    {"gsi5m", {menu::ImportGSI5Item, ""}},
    {"landuse100", {menu::ImportGSI_LU100Item, ""}}, {"ddi", {menu::ImportDDIItem, ""}},
    {"gtopo30", {menu::ImportGtopo30Item, ""}},   {"glcc", {menu::ImportGlccItem, ""}},
    {"srtm", {menu::ImportSrtmItem, "39:45,135:15"}}, {"bmp", {menu::ImportBMPItem, ""}},
};

TEST(CliImport, WritesTheBytesFileSaveAsAndSaveMaskWriteAfterTheMenuImport) {
    TempDir dir;
    const CommandTable table;
    for (const auto& fixture : testing::writeImportFixtures(dir.root())) {
        const KindCase& c = Kinds.at(fixture.kind);
        // The kind is part of the name because the fixtures share one directory, and a leftover
        // file of another kind must not be compared.
        const std::string cliOut = dir.path(fixture.kind + "-cli.ts2"), cliMask = dir.path(fixture.kind + "-mask.ts2");
        std::string args = "import " + fixture.kind + " " + quote(fixture.path) + " -o " + quote(cliOut) +
                           " --mask-out " + quote(cliMask);
        if (!c.center.empty()) args += " --center " + c.center;
        const auto r = runCli(args);
        // ASSERT leaves the whole test, so the kinds after a failing one are not run; the EXPECTs
        // further down let the loop go on.
        ASSERT_EQ(r.exitCode, 0) << fixture.kind << ": " << r.err;

        // The menu command with the dialogs' proposals, then File > Save As.
        AppState s;
        ScriptedUi ui;
        Session session(s, ui);
        ui.chooseFile(fixture.path);
        // The command line got no --center for gtopo30 and glcc, so the byte comparison also pins
        // its defaults to 39,101 and 35,135.
        if (fixture.kind == "gtopo30") ui.answer(std::optional<GeoCenter>(GeoCenter{39, 101}));
        if (fixture.kind == "glcc") ui.answer(std::optional<GeoCenter>(GeoCenter{35, 135}));
        if (fixture.kind == "srtm") ui.answer(std::optional<SrtmCenter>(SrtmCenter{39, 45, 135, 15}));
        runCommand(session, table[c.item]);
        // The message after << is evaluated only on failure, so at(0) is not reached while the
        // list is empty.
        ASSERT_TRUE(ui.errors.empty()) << fixture.kind << ": " << ui.errors.at(0);
        const std::string menuOut = dir.path(fixture.kind + "-menu.ts2");
        // The name has to be waiting in the UI before Save As runs, because the command asks for
        // it while it runs.
        ui.chooseFile(menuOut);
        runCommand(session, FileSaveAsItemClick);
        const std::string menuMask = dir.path(fixture.kind + "-menu-mask.ts2");
        // The mask is written straight from the state the import left, without a menu command.
        saveMask(menuMask, s);

        EXPECT_EQ(readBytes(cliOut), readBytes(menuOut)) << fixture.kind;
        EXPECT_EQ(readBytes(cliMask), readBytes(menuMask)) << fixture.kind;
        // The notices go to stderr, one line each.
        EXPECT_EQ(r.err.empty(), ui.messages.empty()) << fixture.kind << ": " << r.err;
    }
}

// Exit code 1 stands for input that cannot be imported as asked, such as a missing file or a
// centre outside the data; 2 stands for a command line that is itself wrong. The centres sit just
// past the edge: latitude -10 where -9 is the last, and 39:46 where the first test imports 39:45.
TEST(CliImport, RefusalsAndUsageErrors) {
    TempDir dir;
    const auto fixtures = testing::writeImportFixtures(dir.root());
    auto pathOf = [&](const std::string& kind) {
        for (const auto& f : fixtures)
            if (f.kind == kind) return quote(f.path);
        // An unknown kind gives an empty string, which would leave the command without its INPUT.
        return std::string();
    };
    // Only 3 pixels high, so it is the width of 1201 that has to be refused.
    writeBytes(dir.path("big.bmp"), testing::bmpFile(1201, 3, 24, [](int, int) { return Rgb{}; }));
    const std::string out = " -o " + quote(dir.path("o.ts2"));
    struct Case {
        std::string args;
        int exitCode;
        std::string errPart;
    } cases[] = {
        {"import gtopo30 " + pathOf("gtopo30") + out + " --center -10,139", 1,
         "lie outside the data; this tile takes centres at latitudes -9 to 39 and longitudes 101 to 139"},
        {"import glcc " + pathOf("glcc") + out + " --center 90,0", 1, "lie outside the data"},
        {"import srtm " + pathOf("srtm") + out + " --center 39:46,135:15", 1, "lie outside the data"},
        {"import srtm " + pathOf("srtm") + out, 1, "the file has 606 lines; it needs 3306"},
        {"import bmp " + quote(dir.path("big.bmp")) + out, 1, "the picture is 1201 x 3 pixels"},
        {"import gsi50 " + quote(dir.path("none.mem")) + out, 1, "cannot read file"},
        {"import gtopo30 " + pathOf("gtopo30") + out + " --center 39", 2, "--center must be LAT,LON"},
        {"import gtopo30 " + pathOf("gtopo30") + out + " --center 39.5,101", 2, "is not a whole number"},
        {"import srtm " + pathOf("srtm") + out + " --center 39,135", 2, "LATDEG:LATMIN,LONDEG:LONMIN"},
        {"import gsi50 " + pathOf("gsi50") + out + " --center 1,2", 2, "--center applies only to"},
        {"import gsi50 " + pathOf("gsi50") + " -o " + quote(dir.path("o.txt")), 2, "OUT must end in .ts2"},
        {"import mesh " + pathOf("gsi50") + out, 2, "KIND"},
    };
    for (const auto& c : cases) {
        const auto r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << c.args << "\n" << r.err;
        // The rows share this output name, so a file left by one row would make the later rows
        // fail as well.
        EXPECT_FALSE(std::filesystem::exists(dir.path("o.ts2"))) << c.args;
    }
}

// An option of other kinds is refused naming, in both languages, the kinds
// that take it, in the order of the KIND list, which scripts have relied on.
TEST(CliImport, AnOptionOfOtherKindsIsRefusedNamingTheKindsThatTakeIt) {
    TempDir dir;
    // An empty file will do: the command has to be refused for its options, with exit code 2,
    // whatever the input holds.
    writeBytes(dir.path("a.mem"), "");
    // LC_ALL and LC_MESSAGES are removed because either would override LANG. The options go to the
    // shell as they stand, so it splits them into words and paths in them must already be quoted.
    auto runIn = [&](const std::string& lang, const std::string& options) {
        return runShell("env -u LC_ALL -u LC_MESSAGES LANG=" + lang + " " + quote(TESSEL2_CLI) + " import gsi50 " +
                        quote(dir.path("a.mem")) + " -o " + quote(dir.path("o.ts2")) + " " + options);
    };
    const struct {
        std::string options, english, japanese;
    } cases[] = {
        {"--center 1,2", "--center applies only to gtopo30, glcc, srtm and gdal",
         "--center は gtopo30、glcc、srtm、gdal にだけ指定できます。"},
        {"--band 2", "--band and --window apply only to gdal", "--band と --window は gdal にだけ指定できます。"},
        {"--window 1,2,3,4", "--band and --window apply only to gdal", "--band と --window は gdal にだけ指定できます。"},
        {"--reduce 2", "--reduce applies only to gdal, fgdem and gsitiles",
         "--reduce は gdal、fgdem、gsitiles にだけ指定できます。"},
        {"--bbox 1,2,3,4", "--bbox applies only to fgdem", "--bbox は fgdem にだけ指定できます。"},
        {"--zoom 3", "--zoom applies only to gsitiles", "--zoom は gsitiles にだけ指定できます。"},
        {quote(dir.path("a.mem")), "import gsi50 takes one INPUT; only fgdem takes several",
         "import gsi50 の INPUT は一つです。いくつも読めるのは fgdem だけです。"},
    };
    for (const auto& c : cases) {
        const auto en = runIn("C", c.options);
        EXPECT_EQ(en.exitCode, 2) << c.options;
        // Compares the whole first line of stderr, not a part of it, so an extra or reordered kind
        // fails. The usage hint on later lines is left out.
        EXPECT_EQ(en.err.substr(0, en.err.find('\n')), c.english) << c.options;
        const auto ja = runIn("ja_JP.UTF-8", c.options);
        EXPECT_EQ(ja.err.substr(0, ja.err.find('\n')), c.japanese) << c.options;
    }
    EXPECT_NE(runCli("import --help").out.find(
                  "KIND TEXT:{gsi50,gsi250,gsi1km,gsi5m,landuse100,ddi,gtopo30,glcc,srtm,bmp,gdal,fgdem,gsitiles}"),
              std::string::npos);
}

}  // namespace
}  // namespace tessel2

namespace tessel2 {
namespace {

// GDAL reads a GTOPO30 tile through the .HDR that comes with it; the window
// it cuts at the same offsets must hold the same cells, and its corner must
// lie 1 degree south and west of the centre.
TEST(CliImport, Gtopo30WindowMatchesGdal) {
    if (runShell("command -v gdal_translate").exitCode != 0) GTEST_SKIP() << "gdal_translate is not installed";
    TempDir dir;
    const std::string dem = dir.path("E100N40.DEM");
    testing::writeWindow(dem, testing::GtopoSize, testing::GtopoRowBytes, 2, 5760, 4560, [](int row, int col) {
        // Stepping along a row or a column changes row - col, so a window shifted that way shows
        // up. A diagonal shift keeps row - col but moves the -9999 cells, since 31 + 17 = 48 is
        // not a multiple of 11.
        return testing::bigEndian16(static_cast<std::int16_t>((row * 31 + col * 17) % 11 == 0 ? -9999 : row - col));
    });
    // BYTEORDER M matches the big-endian cells, and 4800 columns of 2 bytes make the 9600 bytes of
    // a row. ULXMAP and ULYMAP give the middle of the first cell, half of 1/120 degree inside the
    // tile's corner at 100 E, 40 N.
    writeBytes(dir.path("E100N40.HDR"),
               "BYTEORDER M\nLAYOUT BIL\nNROWS 6000\nNCOLS 4800\nNBANDS 1\nNBITS 16\nBANDROWBYTES 9600\n"
               "TOTALROWBYTES 9600\nBANDGAPBYTES 0\nNODATA -9999\nULXMAP 100.00416666666667\n"
               "ULYMAP 39.99583333333333\nXDIM 0.00833333333333\nYDIM 0.00833333333333\n");
    // -srcwin takes the column before the row. Centre -9,139 starts the window at 138 E and 8 S:
    // (138 - 100) * 120 = 4560 columns and (40 + 8) * 120 = 5760 rows. Its 240 cells a side cover
    // 2 degrees.
    const auto gdal = runShell("gdal_translate -q -of AAIGrid -srcwin 4560 5760 240 240 " + quote(dem) + " " +
                               quote(dir.path("gdal.asc")));
    ASSERT_EQ(gdal.exitCode, 0) << gdal.err;
    const auto ours = runCli("import gtopo30 " + quote(dem) + " --center -9,139 -o " + quote(dir.path("ours.ts2")) +
                             " --mask-out " + quote(dir.path("mask.ts2")));
    ASSERT_EQ(ours.exitCode, 0) << ours.err;

    const std::string header = readBytes(dir.path("gdal.asc")).substr(0, 200);
    auto headerValue = [&](const std::string& key) { return std::stod(header.substr(header.find(key) + key.size())); };
    EXPECT_NEAR(headerValue("xllcorner"), 138, 1e-6) << header;
    EXPECT_NEAR(headerValue("yllcorner"), -10, 1e-6) << header;
    const AsciiGrid reference = readAsciiGrid(dir.path("gdal.asc"));
    const DataFile values = readDataFile(dir.path("ours.ts2"));
    const DataFile mask = readDataFile(dir.path("mask.ts2"));
    EXPECT_EQ(values.values, reference.file.values);
    // Without missing cells in the reference, the loop below would not show that the mask marks
    // them.
    ASSERT_GT(reference.missingCount, 0);
    // A negative mask value marks a cell left out, which must be exactly where GDAL's grid has
    // nodata.
    for (size_t i = 0; i < mask.values.size(); ++i)
        EXPECT_EQ(mask.values[i] < 0, reference.missing[i]) << i;
}

}  // namespace
}  // namespace tessel2
