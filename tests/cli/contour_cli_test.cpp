// tessel2-cli contour and --contours: the lines as GIS programs read them back
// (ogrinfo), in the dataset's place and CRS, and what is refused before
// anything is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "support/fixtures.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

namespace fs = std::filesystem;
using testing::quote;
using testing::readBytes;
using testing::runCli;
using testing::runShell;
using testing::TempDir;
using testing::writeBytes;

// Expects success without stopping the test: a failed EXPECT only records the arguments and
// stderr, so the checks after it still run and report.
void ok(const std::string& arguments) {
    const auto r = runCli(arguments);
    EXPECT_EQ(r.exitCode, 0) << arguments << "\n" << r.err;
}

// Returns stdout for the caller to parse. A failed command is recorded as a test failure, yet
// whatever it printed is still handed back.
std::string gdal(const std::string& commandLine) {
    const auto r = runShell(commandLine);
    EXPECT_EQ(r.exitCode, 0) << commandLine << "\n" << r.err;
    return r.out;
}

// 6 x 4 cells of 100 m in UTM 54 N rising 10 m a column east, made by
// gdal_translate and imported: the level 10 k + 5 runs north-south through
// the middle between columns k and k + 1, at x = 500000 + 100 k.
std::string rampDataset(const TempDir& dir) {
    // The corner is the outer edge of the lower left cell, so column centres lie at 500050, 500150
    // and so on. Level 15 falls halfway between the centres holding 10 and 20, at x = 500100.
    std::string asc = "ncols 6\nnrows 4\nxllcorner 500000\nyllcorner 4000000\ncellsize 100\nNODATA_value -9999\n";
    for (int row = 0; row < 4; ++row) asc += "10 20 30 40 50 60\n";
    writeBytes(dir.path("ramp.asc"), asc);
    // The ASCII grid names no CRS, so -a_srs attaches one here. The import then leaves ramp.prj
    // beside ramp.ts2, which the shapefile test relies on.
    gdal("gdal_translate -q -a_srs EPSG:32654 -ot Float32 " + quote(dir.path("ramp.asc")) + " " +
         quote(dir.path("ramp.tif")));
    ok("import gdal " + quote(dir.path("ramp.tif")) + " -o " + quote(dir.path("ramp.ts2")));
    return dir.path("ramp.ts2");
}

// The attributes and points of each feature ogrinfo -al lists, in its order.
struct Feature {
    std::string elev, index, line;
};
// Parses line by line: an "OGRFeature" line opens a new entry, and the attribute and geometry
// lines that follow fill the latest one.
std::vector<Feature> featuresOf(const std::string& listing) {
    std::vector<Feature> features;
    std::istringstream in(listing);
    // Leaves the value alone when the line lacks the label, so all three labels can be tried on
    // every line without wiping what an earlier line gave.
    auto after = [](const std::string& line, const std::string& start, std::string& value) {
        const auto at = line.find(start);
        if (at != std::string::npos) value = line.substr(at + start.size());
    };
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("OGRFeature")) features.emplace_back();
        // Heading lines come before the first feature, when there is no back() to write to.
        if (features.empty()) continue;
        after(line, "elev (Real) = ", features.back().elev);
        after(line, "index (Integer) = ", features.back().index);
        after(line, "LINESTRING (", features.back().line);
    }
    for (Feature& f : features)
        if (!f.line.empty()) f.line.pop_back();  // its ")"
    return features;
}

TEST(CliContour, EveryFormatReadsBackWithItsLevelsPlaceAndCrs) {
    TempDir dir;
    const std::string ramp = rampDataset(dir);
    for (const char* extension : {".geojson", ".gpkg", ".shp"}) {
        SCOPED_TRACE(extension);
        const std::string out = dir.path(std::string("lines") + extension);
        // Levels are 5 + 10 k. With data from 10 to 60 that gives 15, 25, 35, 45 and 55, so k runs
        // from 1 to 5. Every second level counted from the base is an index contour: 25 (k = 2) is
        // one, 15 is not.
        ok("contour " + quote(ramp) + " --interval 10 --base 5 --index 2 -o " + quote(out));
        const std::string features = gdal("ogrinfo -q -al " + quote(out));
        int k = 1;
        for (const Feature& f : featuresOf(features)) {
            EXPECT_EQ(std::stod(f.elev), 10 * k + 5);
            EXPECT_EQ(f.index, k % 2 == 0 ? "1" : "0");
            const std::string x = std::to_string(500000 + 100 * k);
            // The y values are the centres of the four rows, so a line ends at the outermost
            // centres, 50 m inside the grid's edge. The text comparison also fixes the direction,
            // south to north.
            EXPECT_EQ(f.line, x + " 4000050," + x + " 4000150," + x + " 4000250," + x + " 4000350");
            ++k;
        }
        // k ends one past the fifth line. This also catches an empty listing, for which the loop
        // would check nothing.
        EXPECT_EQ(k, 6) << features;
        // The double bracket and line end tie the match to the code that closes the whole CRS
        // definition, not to one of a nested part.
        EXPECT_NE(gdal("ogrinfo -so -al " + quote(out)).find("ID[\"EPSG\",32654]]\n"), std::string::npos);
    }
}

TEST(CliContour, BadRequestsAreRefusedAndNothingIsWritten) {
    TempDir dir;
    const std::string ramp = rampDataset(dir);
    // -1 is the value convert --mask-out gives masked cells, so this mask covers the entire grid
    // and leaves nothing to contour.
    testing::writeGridFile(dir.path("outside.ts2"), 6, 4, [](int, int) { return -1.0f; });
    const std::string out = dir.path("out.geojson");
    // Exit code 2 marks a malformed request, 1 a well-formed one this data cannot meet. An
    // interval of 0.001 over a range of 50 would need about 50000 levels, and base 1000 with
    // interval 100 puts the nearest levels at 0 and 100, outside 10 to 60. An empty message
    // matches any stderr, so those rows check just the exit code and the absent file.
    const struct {
        std::string arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {"--interval 0", 2, "--interval: the contour interval must be a positive number"},
        {"--interval -10", 2, "--interval: the contour interval must be a positive number"},
        {"--interval ten", 2, "--interval: the contour interval must be a positive number"},
        {"--interval 10 --base x", 2, "--base: the contour base must be a number"},
        {"--interval 10 --index -1", 2, "--index: the index contour step must be a whole number of 0 or more"},
        {"--interval 0.001", 1, "more than 10000 levels"},
        {"--interval 10 --mask " + quote(dir.path("outside.ts2")), 1, ""},
        {"--interval 100 --base 1000", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto r = runCli("contour " + quote(ramp) + " " + c.arguments + " -o " + quote(out));
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(out));
    }
    const auto r = runCli("contour " + quote(ramp) + " --interval 10 -o " + quote(dir.path("out.txt")));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("not as .txt"), std::string::npos) << r.err;
    for (const char* subcommand : {"plane", "relief"}) {
        const auto p = runCli(std::string(subcommand) + " " + quote(ramp) + " --contours 0,5 -o " +
                              quote(dir.path("p.png")));
        EXPECT_EQ(p.exitCode, 2) << subcommand;
        EXPECT_NE(p.err.find("--contours: the contour interval must be a positive number"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir.path("p.png")));
    }
}

TEST(CliContour, AShapefileBesideTheDatasetKeepsItsCrsFile) {
    // ramp.shp would write ramp.prj, the dataset's own .prj.
    TempDir dir;
    const std::string ramp = rampDataset(dir);
    const std::string prj = readBytes(dir.path("ramp.prj"));
    const auto r = runCli("contour " + quote(ramp) + " --interval 10 -o " + quote(dir.path("ramp.shp")));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("would replace the .prj of"), std::string::npos) << r.err;
    // The byte comparison shows that the refusal came before the .prj was touched.
    EXPECT_EQ(readBytes(dir.path("ramp.prj")), prj);
    EXPECT_FALSE(fs::exists(dir.path("ramp.shp")));
}

}  // namespace
}  // namespace tessel2
