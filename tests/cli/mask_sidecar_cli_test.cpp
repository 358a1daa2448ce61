// tessel2-cli reads the mask saved beside a dataset (NAME.t2m) wherever it
// reads the dataset, and writes it beside the files it derives from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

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
using testing::writeGridFile;

// 3 by 2 cells: 1 2 100 / 4 5 -50; the sidecar leaves out the two extremes,
// which a dataset imported with water holds where the survey had no data.
float value(int x, int y) {
    const float values[2][3] = {{1, 2, 100}, {4, 5, -50}};
    return values[y - 1][x - 1];
}
float maskValue(int x, int) { return x == 3 ? -1.0f : 0.0f; }

class CliMaskSidecar : public ::testing::Test {
protected:
    TempDir dir;
    std::string in = dir.path("dem.ts2");

    void SetUp() override {
        writeGridFile(in, 3, 2, value, "標高", 0.3f, 0.2f);
        writeGridFile(dir.path("dem.t2m"), 3, 2, maskValue, "マスク", 0.3f, 0.2f);
        writeGridFile(dir.path("none.ts2"), 3, 2, [](int, int) { return 0.0f; }, "マスク", 0.3f, 0.2f);
    }

    std::string run(const std::string& arguments) {
        const auto r = runCli(arguments);
        EXPECT_EQ(r.exitCode, 0) << arguments << "\n" << r.err;
        EXPECT_EQ(r.err, "") << arguments;
        return r.out;
    }
    bool exists(const char* name) { return std::filesystem::exists(dir.path(name)); }
    // The cells of a mask file, checked to be one.
    std::vector<float> maskCells(const char* name) {
        const DataFile file = readDataFile(dir.path(name));
        EXPECT_EQ(file.header.VariableName, "マスク") << name;
        return file.values;
    }
};

TEST_F(CliMaskSidecar, InfoTakesTheCellsInsideTheSidecarsMask) {
    struct Case {
        std::string options;
        std::string lines;  // after size_km
    };
    const Case cases[] = {
        {"", "min: 1\nmax: 5\nmasked: 2 cells\n"},
        {" --no-mask", "min: -50\nmax: 100\n"},
        // Another mask instead of the sidecar's.
        {" --mask " + quote(dir.path("none.ts2")), "min: -50\nmax: 100\nmasked: 0 cells\n"},
    };
    for (const Case& c : cases) {
        const std::string out = run("info " + quote(in) + c.options);
        EXPECT_EQ(out.substr(out.find("min:")), c.lines) << c.options;
    }
    EXPECT_NE(run("info --json " + quote(in)).find("\"masked_cells\": 2"), std::string::npos);
}

TEST_F(CliMaskSidecar, HistogramCountsTheCellsInsideTheSidecarsMask) {
    const std::string args = "histogram " + quote(in) + " --min -100 --max 100 --width 100";
    const std::string masked = "min\t1\nmax\t5\n-100\t0\t0\n0\t100\t4\nmax-frequency\t4\ncells\t4\n";
    const std::string all = "min\t-50\nmax\t100\n-100\t0\t1\n0\t100\t4\nmax-frequency\t4\ncells\t5\n";
    EXPECT_EQ(run(args).substr(0, masked.size()), masked);
    EXPECT_EQ(run(args + " --no-mask").substr(0, all.size()), all);
}

TEST_F(CliMaskSidecar, ABadSidecarIsNotedAndTheDatasetReadWithoutAMask) {
    writeGridFile(dir.path("dem.t2m"), 2, 3, maskValue, "マスク", 0.3f, 0.2f);
    const auto counts = runCli("info " + quote(in));
    EXPECT_EQ(counts.exitCode, 0) << counts.err;
    EXPECT_EQ(counts.out.substr(counts.out.find("min:")), "min: -50\nmax: 100\n");
    EXPECT_EQ(counts.err, "tessel2-cli: note: " + dir.path("dem.t2m") +
                              ": the mask has 2 x 3 cells, the dataset 3 x 2; the dataset is opened without a mask\n");

    writeBytes(dir.path("dem.t2m"), "\x89PNG\r\n\x1a\n");
    const auto picture = runCli("info " + quote(in));
    EXPECT_EQ(picture.exitCode, 0) << picture.err;
    EXPECT_TRUE(picture.err.starts_with("tessel2-cli: note: " + dir.path("dem.t2m") + ": not read as a mask ("))
        << picture.err;
    EXPECT_TRUE(picture.err.ends_with("; the dataset is opened without a mask\n")) << picture.err;
    EXPECT_EQ(std::count(picture.err.begin(), picture.err.end(), '\n'), 1);
}

TEST_F(CliMaskSidecar, ConvertMakesTheMaskedCellsNodataOrCarriesTheMask) {
    run("convert " + quote(in) + " -o " + quote(dir.path("out.asc")));
    EXPECT_EQ(readBytes(dir.path("out.asc")),
              "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 100\nNODATA_value -9999\n"
              "1 2 -9999\n4 5 -9999\n");
    // Read back, the nodata cells are masked again: the mask goes with the .ts2.
    run("convert " + quote(dir.path("out.asc")) + " -o " + quote(dir.path("back.ts2")) + " --quiet");
    EXPECT_EQ(maskCells("back.t2m"), maskCells("dem.t2m"));

    run("convert " + quote(in) + " -o " + quote(dir.path("copy.ts2")));
    EXPECT_EQ(maskCells("copy.t2m"), maskCells("dem.t2m"));
    // Without the mask: every value, and the stale sidecar of the target goes.
    run("convert " + quote(in) + " -o " + quote(dir.path("copy.ts2")) + " --no-mask");
    EXPECT_FALSE(exists("copy.t2m"));
    run("convert " + quote(in) + " -o " + quote(dir.path("all.asc")) + " --no-mask");
    EXPECT_EQ(readBytes(dir.path("all.asc")),
              "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 100\n1 2 100\n4 5 -50\n");
}

// A cell inside that holds -9999 must not turn into nodata.
TEST_F(CliMaskSidecar, AsciiNodataNeverHidesAValueInside) {
    writeGridFile(in, 3, 2, [](int x, int y) { return x == 1 && y == 1 ? -9999.0f : value(x, y); }, "標高", 0.3f, 0.2f);
    run("convert " + quote(in) + " -o " + quote(dir.path("out.asc")));
    const std::string out = readBytes(dir.path("out.asc"));
    EXPECT_EQ(out.substr(out.find("NODATA")),
              "NODATA_value -3.402823E38\n-9999 2 -3.402823E38\n4 5 -3.402823E38\n");
}

// GDAL reads the masked cells of our ASCII grid and GeoTIFF as nodata.
TEST_F(CliMaskSidecar, GdalSeesTheMaskedCellsAsNodata) {
    if (runShell("command -v gdalinfo").exitCode != 0) GTEST_SKIP() << "gdalinfo is not installed";
    for (const char* name : {"out.asc", "out.tif"}) {
        run("convert " + quote(in) + " -o " + quote(dir.path(name)));
        const auto r = runShell("gdalinfo -stats " + quote(dir.path(name)));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("Minimum=1.000, Maximum=5.000"), std::string::npos) << name << "\n" << r.out;
        EXPECT_NE(r.out.find("NoData Value=-9999"), std::string::npos) << name << "\n" << r.out;
    }
}

TEST_F(CliMaskSidecar, AnOperationWritesTheMaskBesideItsResult) {
    run("add " + quote(in) + " --const 1 -o " + quote(dir.path("sum.ts2")));
    EXPECT_EQ(maskCells("sum.t2m"), maskCells("dem.t2m"));
    run("add " + quote(in) + " --const 1 -o " + quote(dir.path("plain.ts2")) + " --no-mask");
    EXPECT_TRUE(exists("plain.ts2"));
    EXPECT_FALSE(exists("plain.t2m"));
    // An output named like the mask another output writes is refused before anything is written.
    const auto r = runCli("convert " + quote(in) + " -o " + quote(dir.path("x.ts2")) + " --mask-out " +
                          quote(dir.path("x.t2m")));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("would both write"), std::string::npos) << r.err;
    EXPECT_FALSE(exists("x.ts2"));
}

}  // namespace
}  // namespace tessel2
