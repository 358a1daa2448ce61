// Usage errors say what is wrong with the option as given, and where to turn.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/fixtures.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::quote;
using testing::runCli;
using testing::TempDir;

// The whole-number options name their range, not the parser's default one.
TEST(CliUsage, WholeNumberOptionsSayTheirRange) {
    TempDir dir;
    testing::writeGridFile(dir.path("d.ts2"), 3, 3, testing::cellCode);
    const std::string gdal = "import gdal " + quote(dir.path("r.tif")) + " -o " + quote(dir.path("o.ts2"));
    const std::string histogram = "histogram " + quote(dir.path("d.ts2")) + " --min 0 --max 400 --width 100";
    const std::string tiles = "import gsitiles " + quote(dir.path("tiles")) + " -o " + quote(dir.path("o.ts2"));
    const struct {
        std::string arguments;
        const char* says;
    } cases[] = {
        {gdal + " --reduce 0", "--reduce: K must be a whole number from 1 to 2147483647"},
        {gdal + " --reduce -3", "--reduce: K must be a whole number from 1 to 2147483647"},
        {gdal + " --reduce x", "--reduce: K must be a whole number from 1 to 2147483647"},
        {gdal + " --reduce 2147483648", "--reduce: K must be a whole number from 1 to 2147483647"},
        {gdal + " --band 0", "--band: N must be a whole number from 1 to 2147483647"},
        {gdal + " --band 1.5", "--band: N must be a whole number from 1 to 2147483647"},
        {histogram + " --freq-limit 0", "--freq-limit: F must be a whole number from 1 to 2147483647"},
        {tiles + " --zoom 31", "--zoom: Z must be a whole number from 0 to 30"},
    };
    for (const auto& c : cases) {
        const auto r = runCli(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.says) << c.arguments << "\n" << r.err;
    }
    // A value in the range is taken as it is written.
    const auto taken = runCli(histogram + " --freq-limit ' 7'");
    EXPECT_EQ(taken.exitCode, 0) << taken.err;
}

// convert reads data files and ASCII grids; any other file is no input of
// it, and the message says where rasters go.
TEST(CliUsage, ConvertTakesATs2OrAnAscAndSendsRastersToImportGdal) {
    TempDir dir;
    testing::writeGridFile(dir.path("d.ts2"), 3, 3, testing::cellCode);
    ASSERT_EQ(runCli("convert " + quote(dir.path("d.ts2")) + " -o " + quote(dir.path("s.tif"))).exitCode, 0);
    std::filesystem::copy_file(dir.path("s.tif"), dir.path("S.TIF"));
    std::filesystem::copy_file(dir.path("d.ts2"), dir.path("n.hgt"));
    std::filesystem::copy_file(dir.path("d.ts2"), dir.path("plain"));
    for (const char* name : {"s.tif", "S.TIF", "n.hgt", "plain"}) {
        const auto r = runCli("convert " + quote(dir.path(name)) + " -o " + quote(dir.path("x.ts2")));
        EXPECT_EQ(r.exitCode, 2) << name;
        EXPECT_NE(r.err.find("IN must end in .ts2 or .asc: " + dir.path(name) + "; import gdal reads rasters"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.path("x.ts2"))) << name;
    }
    // The extensions in any case, as every reader takes them.
    std::filesystem::copy_file(dir.path("d.ts2"), dir.path("D.TS2"));
    const auto upper = runCli("convert " + quote(dir.path("D.TS2")) + " -o " + quote(dir.path("x.ts2")));
    EXPECT_EQ(upper.exitCode, 0) << upper.err;
}

}  // namespace
}  // namespace tessel2
