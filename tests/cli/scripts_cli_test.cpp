// tessel2-cli as scripts use it: no input replaced by an output, --no-clobber
// and --quiet, usage messages that say what is wrong, files of another kind
// told apart, pipes through standard input and output, info --json.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "support/fixtures.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

namespace fs = std::filesystem;
using testing::quote;
using testing::readBytes;
using testing::runShell;
using testing::TempDir;
using testing::writeBytes;

const std::string Wgs84Prj = R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],)"
                             R"(PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433],AUTHORITY["EPSG","4326"]])";

// What a folder holds: each file's bytes (the first megabyte of a large one,
// with its size), symbolic links by where they lead.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink())
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.file_size() > (1 << 20))
            files[name] = std::to_string(entry.file_size()) + " bytes";
        else
            files[name] = readBytes(entry.path());
    }
    return files;
}

bool holdsControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\n') || byte == 0x7F;
    });
}

class CliScripts : public ::testing::Test {
protected:
    TempDir dir;

    void SetUp() override {
        testing::writeGridFile(dir.path("r.ts2"), 4, 3, testing::cellCode);
        testing::writeGridFile(dir.path("s.ts2"), 4, 3, testing::cellCode);
        fs::create_symlink("r.ts2", dir.path("link.ts2"));
        fs::create_hard_link(dir.path("r.ts2"), dir.path("hard.ts2"));
        // A grid in WGS 84 with a cell without data, and the same as a data file with its sidecars (the
        // cell without data masked out in h.t2m).
        writeBytes(dir.path("g.asc"), "ncols 3\nnrows 2\nxllcorner 135\nyllcorner 35\ncellsize 0.5\n"
                                      "NODATA_value -9999\n1 2 3\n4 -9999 6\n");
        writeBytes(dir.path("g.prj"), Wgs84Prj);
        ASSERT_EQ(run("convert g.asc -o h.ts2").exitCode, 0);
        // Files of other kinds: a GeoTIFF by GDAL, a PNG by ImageMagick.
        ASSERT_EQ(runShell("gdal_create -q -of GTiff -outsize 4 3 -bands 1 -burn 7 " + quote(dir.path("x.tif"))).exitCode, 0);
        fs::copy_file(std::string(TESSEL2_TEST_DATA) + "/imagemagick/tile-rgb.png", dir.path("p.png"));
        // An ASCII grid of 5000 x 5000 cells, 40 GB with its values (a sparse file).
        writeBytes(dir.path("big.asc"), "ncols 5000\nnrows 5000\nxllcorner 0\nyllcorner 0\ncellsize 1\n");
        fs::resize_file(dir.path("big.asc"), std::uint64_t{40} << 30);
        // A grid whose last value holds the escape sequence of a terminal colour.
        writeBytes(dir.path("esc.asc"), "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2\n3 \x1b[31m\n");
        writeBytes(dir.path("n.prj"), "an earlier .prj");
        writeBytes(dir.path("o.ts2"), "an earlier output");
    }

    testing::CliResult run(const std::string& arguments) const {
        return runShell("cd " + quote(dir.root().string()) + " && " + quote(TESSEL2_CLI) + " " + arguments);
    }
};

// Each a command whose files are there, and what it must do: refuse (the
// exit code and the message) or succeed, with nothing on stdout and no file
// changed when it refuses.
TEST_F(CliScripts, EachCommandSaysWhatIsWrongAndChangesNothing) {
    const struct {
        std::string arguments;
        int exitCode;
        std::string says;  // what stderr says ("" for nothing at all)
    } cases[] = {
        // An output that is an input: by its name, a symbolic or a hard link,
        // as the second input, as the mask written beside another output.
        {"smooth r.ts2 -o r.ts2", 2, "--output r.ts2 is the input IN (the same file): an output never replaces an input"},
        {"smooth r.ts2 -o link.ts2", 2, "--output link.ts2 is the input IN (the same file)"},
        {"smooth link.ts2 -o hard.ts2", 2, "--output hard.ts2 is the input IN (the same file)"},
        {"add r.ts2 s.ts2 -o ./s.ts2", 2, "--output ./s.ts2 is the input SECOND (the same file)"},
        {"convert r.ts2 -o t.asc --mask-out hard.ts2", 2, "--mask-out hard.ts2 is the input IN (the same file)"},
        {"plane r.ts2 -o t.png --mask s.ts2 --legend-out s.ts2", 2, "--legend-out s.ts2 is the input --mask"},
        // The name the operation works out (".ts2" appended) is an input too.
        {"smooth r.ts2 -o r", 2, "r.ts2: the output is a file this command reads; an input is never replaced"},
        // --no-clobber, before or after the subcommand: the output, or a sidecar of it, is there.
        {"smooth r.ts2 -o o.ts2 --no-clobber", 1, "tessel2-cli: o.ts2: the file is there and is kept (--no-clobber)"},
        {"--no-clobber convert g.asc -o n.ts2", 1, "tessel2-cli: n.prj: the file is there and is kept (--no-clobber)"},
        // What the parser could not place, named.
        {"-V", 2, "unknown option -V"},
        {"--bogus", 2, "unknown option --bogus"},
        {"frob x", 2, "unknown subcommand frob"},
        // Numbers the window's dialogs refuse in their fields.
        {"plane r.ts2 -o t.png --scale spectral --range nan,300", 2, "--range: 'nan' is not a number a float holds"},
        {"plane r.ts2 -o t.png --scale spectral --classes 100,1e39", 2, "--classes: '1e39' is not a number a float holds"},
        {"plane r.ts2 -o t.png --dual green-red --second s.ts2 --range2 0,inf", 2, "--range2: 'inf' is not a number"},
        {"add r.ts2 --const inf -o t.ts2", 2, "--const: 'inf' is not a number"},
        {"divide r.ts2 s.ts2 --threshold nan -o t.ts2", 2, "--threshold: 'nan' is not a number a float holds"},
        // Files of another kind, and bytes that would drive the terminal, escaped.
        {"info x.tif", 1,
         "tessel2-cli: x.tif: not a data file (line 1 holds control characters: it is no text); import gdal reads "
         "rasters (GeoTIFF, HGT, ...)"},
        {"smooth p.png -o t.ts2", 1, "tessel2-cli: p.png: not a data file (line 2 holds control characters"},
        {"relief r.ts2 -o t.png --mask x.tif", 1, "tessel2-cli: x.tif: not a data file"},
        {"convert esc.asc -o t.ts2", 1, "tessel2-cli: esc.asc: line 7: not a number: \"\\x1b[31m\""},
        {"info 'a\x1b[31m.ts2'", 1, "tessel2-cli: a\\x1b[31m.ts2: cannot read file"},
        // A grid too large, refused from its header rather than read.
        {"convert big.asc -o t.ts2", 1,
         "tessel2-cli: big.asc: line 1: ncols 5000 is outside 1..1200 (import gdal --reduce K reads a larger grid, "
         "averaging K x K cells)"},
        // Without the note that the cell without data is 0.
        {"convert g.asc -o q.ts2 --quiet", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto before = snapshot(dir.root());
        const auto r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        if (c.says.empty()) {
            EXPECT_EQ(r.err, "");
        }
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(holdsControlCharacter(r.err)) << r.err;
        if (c.exitCode != 0) {
            EXPECT_EQ(snapshot(dir.root()), before);
        }
    }
    // The notes --quiet keeps back, and the file it wrote.
    const auto noted = run("convert g.asc -o q2.ts2");
    EXPECT_NE(noted.err.find("note: g.asc: 1 cells without data"), std::string::npos) << noted.err;
    EXPECT_EQ(readBytes(dir.path("q.ts2")), readBytes(dir.path("q2.ts2")));
}

// An output that is a symbolic link is written through it, as cp writes:
// the link stays and the file it leads to gets the bytes; --no-clobber
// keeps that file when it is there.
TEST_F(CliScripts, AnOutputThatIsASymbolicLinkIsWrittenThroughIt) {
    fs::create_directory(dir.path("data"));
    writeBytes(dir.path("data/kept.ts2"), "an earlier result");
    fs::create_symlink("data/kept.ts2", dir.path("out.ts2"));
    fs::create_symlink("data/new.ts2", dir.path("dangling.ts2"));
    ASSERT_EQ(run("smooth r.ts2 -o plain.ts2").exitCode, 0);
    const std::string result = readBytes(dir.path("plain.ts2"));

    const auto kept = run("smooth r.ts2 -o out.ts2 --no-clobber");
    EXPECT_EQ(kept.exitCode, 1) << kept.err;
    EXPECT_EQ(readBytes(dir.path("data/kept.ts2")), "an earlier result");
    for (const char* link : {"out.ts2", "dangling.ts2"}) {
        SCOPED_TRACE(link);
        const auto r = run("smooth r.ts2 -o " + std::string(link));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(fs::is_symlink(dir.path(link)));
        EXPECT_EQ(readBytes(dir.path(link)), result);
    }
    EXPECT_EQ(readBytes(dir.path("data/kept.ts2")), result);
    EXPECT_EQ(readBytes(dir.path("data/new.ts2")), result);
}

// "-" reads a data file from standard input and writes one to standard
// output: the same bytes as through files, and nothing else on stdout.
TEST_F(CliScripts, PipesCarryDataFilesThroughStandardInputAndOutput) {
    ASSERT_EQ(run("smooth r.ts2 -o smooth.ts2").exitCode, 0);
    ASSERT_EQ(run("convert h.ts2 -o h2.asc").exitCode, 0);
    ASSERT_EQ(run("mask r.ts2 --polygon 0,0:30,0:0,20 -o m.ts2").exitCode, 0);
    const struct {
        std::string commandLine;  // CLI stands for the tool
        std::string out;          // what stdout must hold
    } cases[] = {
        {"cat r.ts2 | CLI smooth - -o -", readBytes(dir.path("smooth.ts2"))},
        {"CLI smooth r.ts2 -o - | CLI convert - -o - --format ts2", readBytes(dir.path("smooth.ts2"))},
        {"CLI convert h.ts2 -o - --format asc", readBytes(dir.path("h2.asc"))},
        {"CLI mask - --polygon 0,0:30,0:0,20 -o - < r.ts2", readBytes(dir.path("m.ts2"))},
        {"CLI info - < h.ts2",  // standard input has no sidecars
         "region: g\nvariable: \nunit: \nflag: 1\ncount: 3 x 2\nsize_km: 0.0015 x 0.001\nmin: 0\nmax: 6\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        std::string line = c.commandLine;
        for (size_t at; (at = line.find("CLI")) != std::string::npos;) line.replace(at, 3, quote(TESSEL2_CLI));
        const auto r = runShell("cd " + quote(dir.root().string()) + " && " + line);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
    EXPECT_FALSE(fs::exists(dir.path("-")));
    EXPECT_FALSE(fs::exists(dir.path("-.ts2")));

    // Standard input read as a file is: its messages name it.
    const auto cut = runShell("printf 'R\\r\\nV\\r\\n' | " + quote(TESSEL2_CLI) + " info -");
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_EQ(cut.err, "tessel2-cli: <stdin>: file ends before line 3 (unit name missing)\n");
    const struct {
        std::string arguments;
        const char* says;
    } refused[] = {
        {"add - - -o t.ts2", "IN and SECOND cannot both read standard input (-)"},
        {"convert r.ts2 -o -", "-o - (standard output) needs its format: --format ts2 or --format asc"},
        {"convert r.ts2 -o t.ts2 --format asc", "--format names the format of -o - (standard output)"},
    };
    for (const auto& c : refused) {
        const auto r = run(c.arguments + " < r.ts2");
        EXPECT_EQ(r.exitCode, 2) << c.arguments;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')).substr(0, std::string(c.says).size()), c.says) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// info --json as a JSON reader (Python's) reads it, keys sorted and the WKT
// compared with the .prj: names with quotes, a backslash and a TAB; the CRS
// with its EPSG code and without one; a mask and a cell without a finite value.
TEST_F(CliScripts, InfoJsonHoldsTheHeaderTheRangeAndTheGeoreference) {
    Grid grid;
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y) grid[x][y] = static_cast<float>(10 * x + y);
    grid[3][3] = std::numeric_limits<float>::quiet_NaN();
    writeDataFile(dir.path("q.ts2"), {"a \"quoted\" \\ name\tend", "標高", "m", 1, 3, 3, 0.3f, 0.15f}, grid);
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y) grid[x][y] = x == 1 && y < 3 ? -1 : 0;
    writeDataFile(dir.path("mask.ts2"), {"試験", "マスク", "", 1, 3, 3, 0.3f, 0.15f}, grid);
    testing::writeGridFile(dir.path("u.ts2"), 2, 2, testing::cellCode, "標高", 2, 2);
    writeBytes(dir.path("u.t2w"), "1000\n0\n0\n-1000\n500500\n3999500\n");
    writeBytes(dir.path("u.prj"), R"(PROJCS["local UTM",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,)"
                                  R"(298.257223563]],PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433]],)"
                                  R"(PROJECTION["Transverse_Mercator"],UNIT["metre",1]])");
    const struct {
        std::string arguments, prj, json;
    } cases[] = {
        {"q.ts2 --mask mask.ts2", "",
         R"j({"cell_size": null, "counts": [3, 3], "crs": null, "flag": 1, "masked_cells": 2, "max": 32, "min": 13, )j"
         R"j("origin": null, "region": "a \"quoted\" \\ name\tend", "size_km": [0.3, 0.15], "unit": "m", )j"
         R"j("valid_percent": 66.66667, "variable": "標高"})j"},
        {"h.ts2", "h.prj",
         R"j({"cell_size": [0.5, 0.5], "counts": [3, 2], "crs": {"epsg": 4326, "name": "WGS 84 (EPSG:4326)", )j"
         R"j("wkt": true}, "flag": 1, "masked_cells": 1, "max": 6, "min": 1, "origin": [135, 36], "region": "g", )j"
         R"j("size_km": [0.0015, 0.001], "unit": "", "valid_percent": 83.33333, "variable": ""})j"},
        {"u.ts2", "u.prj",
         R"j({"cell_size": [1000, 1000], "counts": [2, 2], "crs": {"epsg": null, "name": "local UTM", "wkt": true}, )j"
         R"j("flag": 1, "masked_cells": 0, "max": 202, "min": 101, "origin": [500000, 4000000], "region": "試験", )j"
         R"j("size_km": [2, 2], "unit": "m", "valid_percent": 100, "variable": "標高"})j"},
    };
    const std::string readJson =
        "import json, sys\n"
        "d = json.load(sys.stdin)\n"
        "if d['crs']: d['crs']['wkt'] = d['crs']['wkt'] == open(sys.argv[1]).read()\n"
        "print(json.dumps(d, sort_keys=True, ensure_ascii=False))\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto r = run("info --json " + c.arguments + " | python3 -c " + quote(readJson) + " " + quote(c.prj));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.json + "\n") << r.err;
    }
    // Every key, the CRS's too, is documented in the manual page's entry of
    // info and in its --help.
    const std::string page = readBytes(TESSEL2_CLI_MANUAL_PAGE);
    const std::string entry = page.substr(page.find(".BI info"), page.find(".BI convert") - page.find(".BI info"));
    const std::string help = run("info --help").out;
    const auto keys = run("info --json h.ts2 | python3 -c " +
                          quote("import json, sys\nd = json.load(sys.stdin)\nprint(' '.join(list(d) + list(d['crs'])))"));
    ASSERT_EQ(keys.exitCode, 0) << keys.err;
    std::istringstream words(keys.out);
    for (std::string key; words >> key;) {
        EXPECT_NE(entry.find(key), std::string::npos) << key;
        EXPECT_NE(help.find(key), std::string::npos) << key;
    }
    // One line, for line-by-line readers; the text form stays as it was.
    const std::string json = run("info --json h.ts2").out;
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 1) << json;
    EXPECT_EQ(run("info h.ts2").out, "region: g\nvariable: \nunit: \nflag: 1\ncount: 3 x 2\nsize_km: 0.0015 x 0.001\n"
                                     "min: 1\nmax: 6\nmasked: 1 cells\ncrs: WGS 84 (EPSG:4326)\norigin: 135, 36\n"
                                     "cell_size: 0.5 x 0.5\n");
}

}  // namespace
}  // namespace tessel2
