// A command with several outputs (a dataset with its sidecars, a mask, a
// legend) writes all of them or none, and never two of them into one file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/fixtures.h"
#include "support/run_cli.h"
#include "support/survey_fixtures.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

namespace fs = std::filesystem;
using testing::quote;
using testing::readBytes;
using testing::runCli;
using testing::TempDir;
using testing::writeBytes;

// Every file under a folder with its bytes.
std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = readBytes(entry.path());
    return files;
}

class CliOutputs : public ::testing::Test {
protected:
    TempDir dir;

    void SetUp() override {
        // An FG-GML model of 9 x 6 cells, two without data; an ASCII grid with
        // a .prj and a cell without data; a data file with its sidecars.
        writeBytes(dir.path("a.xml"), testing::demXml(testing::meshDem("53394600", 9, 6, [](int x, int y) {
                       return x == 2 && y < 2 ? std::nullopt : std::optional<double>(10 + x + y);
                   })));
        writeBytes(dir.path("g.asc"), "ncols 3\nnrows 3\nxllcorner 135\nyllcorner 35\ncellsize 0.5\n"
                                      "NODATA_value -9999\n1 2 3\n4 -9999 6\n7 8 9\n");
        writeBytes(dir.path("g.prj"), R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],)"
                                      R"(PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433]])");
        testing::writeGridFile(dir.path("d.ts2"), 40, 30, testing::hill, "標高", 1, 0.75f);
        fs::create_directory(dir.path("sub"));
        // What an earlier run left: the outputs a failed run must not touch.
        for (const char* name : {"O.ts2", "O.t2w", "O.prj", "O.asc", "P.png", "P.tif"})
            writeBytes(dir.path(name), std::string("earlier ") + name);
    }

    // The arguments with IN.xml, IN.asc, IN.ts2 and the folder put in.
    std::string arguments(std::string text) const {
        const std::pair<std::string, std::string> names[] = {
            {"IN.xml", dir.path("a.xml")}, {"IN.asc", dir.path("g.asc")}, {"IN.ts2", dir.path("d.ts2")}};
        for (const auto& [name, path] : names)
            for (size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), quote(path));
        return "cd " + quote(dir.root().string()) + " && " + quote(TESSEL2_CLI) + " " + text;
    }
};

const std::string Drape = " --drape spectral --second IN.ts2";
const std::string Light = " --azimuth 315 --altitude 45";
const std::string Eye = " --eye-km 0.5,1.5" + Light;

TEST_F(CliOutputs, TwoOutputsOfOneFileAreAUsageErrorNamingBothOptions) {
    const struct {
        std::string arguments;
        const char* other;  // the option beside --output
    } cases[] = {
        {"import fgdem IN.xml -o O.ts2 --mask-out O.ts2", "--mask-out"},
        {"import fgdem IN.xml -o O.ts2 --mask-out sub/../O.ts2", "--mask-out"},
        {"import fgdem IN.xml -o sub/M.ts2 --mask-out ./sub/M.ts2", "--mask-out"},
        // A data file where another output puts its sidecar, or the other way round.
        {"convert IN.asc -o O.ts2 --mask-out O.prj", "--mask-out"},
        {"convert IN.ts2 -o O.ts2 --mask-out O.t2w", "--mask-out"},
        {"convert IN.ts2 -o O.asc --mask-out O.ts2", "--mask-out"},
        {"plane IN.ts2 -o P.png --legend-out P.png", "--legend-out"},
        {"relief IN.ts2 -o P.png --legend-out ./P.png" + Light + Drape, "--legend-out"},
        {"surface IN.ts2 -o P.png --legend-out P.png" + Eye + Drape, "--legend-out"},
    };
    for (const auto& c : cases) {
        const auto before = filesUnder(dir.root());
        const auto r = testing::runShell(arguments(c.arguments));
        EXPECT_EQ(r.exitCode, 2) << c.arguments << "\n" << r.err;
        EXPECT_NE(r.err.find("--output and " + std::string(c.other) + " would both write"), std::string::npos)
            << c.arguments << "\n" << r.err;
        EXPECT_EQ(filesUnder(dir.root()), before) << c.arguments;
    }
}

TEST_F(CliOutputs, AFailedOutputLeavesTheOthersAsTheyWere) {
    const std::string cases[] = {
        "import fgdem IN.xml -o O.ts2 --mask-out nodir/M.ts2",
        "convert IN.asc -o O.ts2 --mask-out nodir/M.ts2",
        "convert IN.asc -o O.asc --mask-out nodir/M.ts2",
        "plane IN.ts2 -o P.png --legend-out nodir/L.png",
        "relief IN.ts2 -o P.tif --legend-out nodir/L.png" + Light + Drape,
        "surface IN.ts2 -o P.png --legend-out nodir/L.png" + Eye + Drape,
    };
    for (const std::string& c : cases) {
        const auto before = filesUnder(dir.root());
        const auto r = testing::runShell(arguments(c));
        EXPECT_EQ(r.exitCode, 1) << c << "\n" << r.err;
        EXPECT_NE(r.err.find("nodir/"), std::string::npos) << c << "\n" << r.err;
        EXPECT_NE(r.err.find("cannot write file"), std::string::npos) << c << "\n" << r.err;
        // Every earlier file as it was, and no new one (nor a temporary file).
        EXPECT_EQ(filesUnder(dir.root()), before) << c;
    }
    // The same commands with a folder that is there write every output.
    fs::create_directory(dir.path("nodir"));
    for (const std::string& c : cases) {
        const auto r = testing::runShell(arguments(c));
        EXPECT_EQ(r.exitCode, 0) << c << "\n" << r.err;
    }
    const auto after = filesUnder(dir.root());
    for (const char* name : {"O.ts2", "O.t2w", "O.prj", "O.asc", "P.png", "P.tif", "nodir/M.ts2", "nodir/L.png"})
        EXPECT_NE(after.at(name).substr(0, 8), "earlier ") << name;
}

}  // namespace
}  // namespace tessel2
