// tessel2-cli import fgdem and import gsitiles: the survey's files in its own
// layout, archives made by the zip tool and Python, tiles made by Python and
// ImageMagick; what the import writes lies where GDAL says it must.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dataset/data_file.h"
#include "support/run_cli.h"
#include "support/survey_fixtures.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::DemXml;
using testing::demXml;
using testing::meshDem;
using testing::quote;
using testing::runCli;
using testing::runShell;
using testing::supportScript;
using testing::TempDir;
using testing::writeBytes;

// Runs an outside tool and returns what it printed. A failure is recorded with the tool's error
// text but does not stop the test, so the caller still gets the output, possibly empty.
std::string shell(const std::string& commandLine) {
    const auto r = runShell(commandLine);
    EXPECT_EQ(r.exitCode, 0) << commandLine << "\n" << r.err;
    return r.out;
}

// For runs of the tool that must succeed and whose printed text does not matter; the tests look at
// the files written instead.
void ok(const std::string& arguments) {
    const auto r = runCli(arguments);
    EXPECT_EQ(r.exitCode, 0) << arguments << "\n" << r.err;
}

// The height of cell (x, y) of the 3rd mesh 5339460N (N = 0, 1, 10): its
// number, then x and y.
std::optional<double> height(int mesh, int x, int y) {
    // The coordinates count from 0 here. Besides (0, 0) this hits (101, 0) and (2, 33), so gaps
    // are strewn through each model.
    if ((x + 3 * y) % 101 == 0) return std::nullopt;  // データなし
    // The terms let a value tell its cell: mesh 10 at (7, 2) gives 1000 + 1.75 + 0.02 = 1001.77.
    return mesh * 100 + x * 0.25 + y * 0.01;
}

// Builds an archive afresh in each test's own directory and lets outside programs judge the
// result, so the import is not checked against its own idea of the layout.
class CliSurvey : public ::testing::Test {
protected:
    TempDir dir;

    // The 5 m models of three 3rd meshes of the 2nd mesh 533946, 225 x 150
    // cells each as the survey ships them, in an archive made by the zip
    // tool; 53394611, north-east of 53394600, is missing.
    std::string archive() {
        std::filesystem::create_directories(dir.root() / "pack");
        for (int mesh : {0, 1, 10}) {
            char code[16];
            // The two digits are padded with a zero: mesh 1 becomes 53394601. Eight digits and the
            // closing null fit in the 16 characters.
            std::snprintf(code, sizeof code, "533946%02d", mesh);
            // code + 6 skips the first six digits, which the file name already carries as 5339-46.
            writeBytes(dir.path("pack/FG-GML-5339-46-" + std::string(code + 6) + "-DEM5A-20161001.xml"),
                       demXml(meshDem(code, 225, 150, [&](int x, int y) { return height(mesh, x, y); })));
        }
        // Changing into the folder first keeps directory names out of the archive. The *.xml stays
        // outside the quotes so that the shell expands it.
        shell("cd " + quote(dir.path("pack")) + " && zip -q " + quote(dir.path("FG-GML-5339-46-DEM5A.zip")) + " *.xml");
        return dir.path("FG-GML-5339-46-DEM5A.zip");
    }
};

TEST_F(CliSurvey, AnArchiveOf5mModelsLiesWhereGdalSaysAndHoldsTheirValues) {
    // A single run writes the heights and the mask; both come from the same placement of the
    // models and are compared cell by cell below.
    ok("import fgdem " + quote(archive()) + " -o " + quote(dir.path("dem.ts2")) + " --mask-out " + quote(dir.path("mask.ts2")));
    const DataFile dem = readDataFile(dir.path("dem.ts2"));
    const Header& h = dem.header;
    EXPECT_EQ(h.RegionName, "533946");
    EXPECT_EQ(h.VariableName, "標高");
    EXPECT_EQ(h.UnitName, "m");
    // Two models of 225 columns side by side and two of 150 rows one above the other. The grid
    // spans the full rectangle although one quarter has no model.
    ASSERT_EQ(h.XCount, 450);
    ASSERT_EQ(h.YCount, 300);
    EXPECT_FLOAT_EQ(h.XSizeKm, 2.26f);  // 90" along 35 deg 40' N
    EXPECT_FLOAT_EQ(h.YSizeKm, 1.85f);  // 60"
    const DataFile mask = readDataFile(dir.path("mask.ts2"));
    // Values lie row by row from the north-west corner, with x and y counted from 0; 450 is the
    // number of columns.
    const auto cell = [&](const DataFile& f, int x, int y) { return f.values[static_cast<size_t>(y) * 450 + x]; };
    // 53394610 north-west, 53394600 south-west, 53394601 south-east, the north-east missing.
    EXPECT_EQ(cell(dem, 7, 2), static_cast<float>(10 * 100 + 7 * 0.25 + 2 * 0.01));
    // The offset 225, 150 leads into the south-east model, where the same local cell gives 100 +
    // 1.75 + 0.02 = 101.77.
    EXPECT_EQ(cell(dem, 225 + 7, 150 + 2), static_cast<float>(1 * 100 + 7 * 0.25 + 2 * 0.01));
    // Column 300 is past 225 and row 20 is before 150, so this cell lies in the missing quarter:
    // -1 in the mask and 0 in the data.
    EXPECT_EQ(cell(mask, 300, 20), -1);
    EXPECT_EQ(cell(dem, 300, 20), 0);
    EXPECT_EQ(cell(mask, 101, 0), -1);  // データなし of 53394610
    // The neighbour one column on has a height, so a gap takes out its own cell and no more.
    EXPECT_EQ(cell(mask, 102, 0), 0);

    // The GeoTIFF export: JGD2011, the corner of 53394610, cells of 0.2".
    ok("convert " + quote(dir.path("dem.ts2")) + " -o " + quote(dir.path("dem.tif")));
    // From here on GDAL reads the export, so size, reference system and position are confirmed by
    // a second reader.
    const std::string info = shell("gdalinfo -json " + quote(dir.path("dem.tif")));
    EXPECT_NE(info.find("\"size\":[\n    450,\n    300\n  ]"), std::string::npos) << info;
    EXPECT_NE(shell("gdalsrsinfo -o epsg " + quote(dir.path("dem.tif"))).find("EPSG:6668"), std::string::npos);
    // Only these two lines are taken from the report, because the rest of it does not matter to
    // the placement.
    const std::string origin = shell("gdalinfo " + quote(dir.path("dem.tif")) + " | grep -E '^(Origin|Pixel Size)'");
    // The two cell sizes differ slightly because the latitudes carry nine decimals: (35.683333333
    // - 35.666666667) / 300 is a little under 0.2 seconds. The second size is negative as rows run
    // southwards.
    EXPECT_EQ(origin, "Origin = (139.750000000000000,35.683333333000000)\nPixel Size = (0.000055555555556,-0.000055555553333)\n");
    // The value at the centre of a cell of each model, asked by latitude and longitude.
    const double cw = 45 / 3600.0 / 225, ch = (35.683333333 - 35.666666667) / 300;
    // One cell from each model present: north-west, south-east and, in the bottom row, south-west.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{7, 2}, {225 + 7, 150 + 2}, {40, 299}}) {
        char where[64];
        // Longitude comes before latitude. Half a cell is added so that the point lies at a
        // centre, where rounding to nine decimals cannot push it over an edge.
        std::snprintf(where, sizeof where, "%.9f %.9f", 139.75 + (x + 0.5) * cw, 35.683333333 - (y + 0.5) * ch);
        const std::string value = shell("gdallocationinfo -valonly -geoloc " + quote(dir.path("dem.tif")) + " " + where);
        EXPECT_EQ(std::stof(value), cell(dem, x, y)) << x << "," << y;
    }
}

// A 5 m model of a gentle valley (a rise of 0.1 m per cell from its river)
// with a river five cells wide: the river is a flat surface at its lowest
// bank, so the slope beside it is the valley's own, not a cliff down to 0 m
// (88 degrees for a drop of 120 m over 5 m).
TEST_F(CliSurvey, ARiverIsAFlatSurfaceNotACliffBesideItsBanks) {
    const auto valley = [](int x, int) -> std::optional<double> {
        if (std::abs(x - 112) <= 2) return std::nullopt;
        return 120 + 0.1 * std::abs(x - 112);
    };
    DemXml river = meshDem("53394600", 225, 150, valley);
    for (std::string& t : river.tuples)
        if (t.starts_with("データなし")) t = "内水面,-9999.";
    writeBytes(dir.path("river.xml"), demXml(river));
    ok("import fgdem " + quote(dir.path("river.xml")) + " -o " + quote(dir.path("river.ts2")) + " --mask-out " +
       quote(dir.path("mask.ts2")));
    const DataFile dem = readDataFile(dir.path("river.ts2"));
    const DataFile mask = readDataFile(dir.path("mask.ts2"));
    ASSERT_EQ(dem.header.XCount, 225);
    EXPECT_EQ(dem.values[112], static_cast<float>(120.3)) << "the lowest bank";
    EXPECT_EQ(mask.values[112], -1);
    ok("gradient " + quote(dir.path("river.ts2")) + " -o " + quote(dir.path("slope.ts2")));
    const DataFile slope = readDataFile(dir.path("slope.ts2"));
    float steepest = 0;
    for (size_t i = 0; i < slope.values.size(); ++i)
        if (mask.values[i] >= 0) steepest = std::max(steepest, slope.values[i]);
    EXPECT_LT(steepest, 2.0f) << "the valley's slope is atan(0.1 / 5 m): 1.1 degrees";
}

TEST_F(CliSurvey, TheBoxAndTheReductionOfAnArchive) {
    const std::string zip = archive();
    // The box: the whole cells inside 35.67..35.68 N, 139.76..139.77 E.
    ok("import fgdem " + quote(zip) + " --bbox 35.67,139.76,35.68,139.77 -o " + quote(dir.path("box.ts2")));
    const DataFile box = readDataFile(dir.path("box.ts2"));
    EXPECT_EQ(box.header.XCount, 180);  // 0.01 degrees of 0.2" cells
    EXPECT_EQ(box.header.YCount, 180);
    // Its first cell: column 180 of the grid (0.01 deg east of 139.75), row
    // 60 (35.68 N), in the north-west model 53394610.
    EXPECT_EQ(box.values[0], static_cast<float>(10 * 100 + 180 * 0.25 + 60 * 0.01));

    // The two columns beyond the last whole block are left out, and said so.
    const auto reduced = runCli("import fgdem " + quote(zip) + " --reduce 4 -o " + quote(dir.path("k4.ts2")));
    EXPECT_EQ(reduced.exitCode, 0) << reduced.err;
    EXPECT_EQ(reduced.err,
              "tessel2-cli: note: the elevation models: the reduction by 4 leaves out the last 2 columns of their 450 x 300 cells\n");
    const DataFile k4 = readDataFile(dir.path("k4.ts2"));
    EXPECT_EQ(k4.header.XCount, 112);  // 450 / 4
    EXPECT_EQ(k4.header.YCount, 75);
    double sum = 0;
    int n = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (const auto v = height(10, x, y)) {
                sum += static_cast<float>(*v);
                ++n;
            }
    EXPECT_EQ(n, 15);  // (0, 0) has no value
    EXPECT_EQ(k4.values[0], static_cast<float>(sum / n));
}

// A 10 m model on JGD2000 is placed in JGD2000 (EPSG:4612).
TEST_F(CliSurvey, A10mModelOnJgd2000) {
    // A single model for the whole 2nd mesh, named by six digits, with a height in every cell.
    auto d = meshDem("533946", 20, 10, [](int x, int y) -> std::optional<double> { return x + y; });
    // The one change from the other models. It has to be set before demXml turns the model into
    // text.
    d.srsName = "fguuid:jgd2000.bl";
    writeBytes(dir.path("FG-GML-5339-46-dem10b-20090201.xml"), demXml(d));
    ok("import fgdem " + quote(dir.path("FG-GML-5339-46-dem10b-20090201.xml")) + " -o " + quote(dir.path("d.ts2")));
    ok("convert " + quote(dir.path("d.ts2")) + " -o " + quote(dir.path("d.tif")));
    // convert is given only the imported dataset, so the reference system has to come through the
    // import to reach the GeoTIFF.
    EXPECT_NE(shell("gdalsrsinfo -o epsg " + quote(dir.path("d.tif"))).find("EPSG:4612"), std::string::npos);
    EXPECT_EQ(readDataFile(dir.path("d.ts2")).header.RegionName, "533946");
}

// Tiles made by Python (RGB, RGBA, a palette) and by ImageMagick (RGB,
// RGBA): the same heights, the transparent pixels without value, and the
// place GDAL reads from the GeoTIFF export.
TEST_F(CliSurvey, TilesOfPythonAndImageMagick) {
    struct Case {
        const char* maker;
        std::string make;  // writes OUT
        bool transparentLeft;
    };
    const std::string python = "python3 " + supportScript("make_tile.py") + " OUT ";
    const std::string magick = std::string(TESSEL2_TEST_DATA) + "/imagemagick/";
    const Case cases[] = {
        {"python rgb", python + "rgb '(0, y, x)'", false},
        {"python rgba", python + "rgba '(0, y, x, 0 if x < 16 else 255)'", true},
        {"python palette", python + "palette '(0, y // 64 * 64, x // 64 * 64)'", false},
        {"imagemagick rgb", "cp " + quote(magick + "tile-rgb.png") + " OUT", false},
        {"imagemagick rgba", "cp " + quote(magick + "tile-rgba.png") + " OUT", true},
    };
    for (const Case& c : cases) {
        const std::string folder = dir.path(std::string(c.maker));
        std::filesystem::create_directories(folder + "/15/29103");
        std::string make = c.make;
        make.replace(make.find("OUT"), 3, quote(folder + "/15/29103/12903.png"));
        shell(make);
        ok("import gsitiles " + quote(folder) + " -o " + quote(folder + ".ts2") + " --mask-out " + quote(folder + "-mask.ts2"));
        const DataFile tile = readDataFile(folder + ".ts2");
        const DataFile mask = readDataFile(folder + "-mask.ts2");
        ASSERT_EQ(tile.header.XCount, 256) << c.maker;
        EXPECT_EQ(tile.header.RegionName, "15/29103/12903") << c.maker;
        const bool palette = std::string(c.maker) == "python palette";
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 5}, {100, 200}, {255, 255}}) {
            const int hundredths = palette ? y / 64 * 64 * 256 + x / 64 * 64 : y * 256 + x;
            const size_t at = static_cast<size_t>(y) * 256 + static_cast<size_t>(x);
            const bool transparent = c.transparentLeft && x < 16;
            EXPECT_EQ(mask.values[at], transparent ? -1 : 0) << c.maker << " " << x << "," << y;
            // A transparent pixel takes the lowest value of the top row of the
            // smallest square around it that reaches column 16.
            const int filledFrom = std::max(0, y - (16 - x)) * 256 + 16;
            EXPECT_EQ(tile.values[at], (transparent ? filledFrom : hundredths) / 100.0f) << c.maker << " " << x << "," << y;
        }
    }

    // Web Mercator: tile 29103 of 2^15 starts 29103/32768 of the way round the world.
    ok("convert " + quote(dir.path("python rgb.ts2")) + " -o " + quote(dir.path("tile.tif")));
    EXPECT_NE(shell("gdalsrsinfo -o epsg " + quote(dir.path("tile.tif"))).find("EPSG:3857"), std::string::npos);
    const double world = 2 * 3.14159265358979323846 * 6378137, tileSize = world / 32768;
    char where[64];
    std::snprintf(where, sizeof where, "%.6f %.6f", -world / 2 + 29103 * tileSize + 100.5 * tileSize / 256,
                  world / 2 - 12903 * tileSize - 200.5 * tileSize / 256);
    EXPECT_EQ(std::stof(shell("gdallocationinfo -valonly -geoloc " + quote(dir.path("tile.tif")) + " " + where)),
              (200 * 256 + 100) / 100.0f);
}

// Each tile is read from the file the folder lists, and nothing but the
// program's own lines reaches stderr (a text chunk whose check sum is wrong
// made libpng warn through Qt's log).
TEST_F(CliSurvey, TilesAreReadFromTheFilesTheFolderLists) {
    const std::string make = "python3 " + supportScript("make_tile.py") + " OUT rgb '(0, y, x)'";
    for (const char* tile : {"15/1/01.png", "15/01/1.png", "15/1/1.PNG", "015/1/1.png", "15/1/1.png"}) {
        const std::string folder = dir.path("tiles"), path = folder + "/" + tile;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string line = make;
        shell(line.replace(line.find("OUT"), 3, quote(path)));
        if (std::string(tile) == "15/1/1.png") {
            std::string bytes = testing::readBytes(path);
            const size_t idat = bytes.find("IDAT") - 4;
            writeBytes(path, bytes.insert(idat, std::string("\0\0\0\5tEXtab\0cd\0\0\0\1", 17)));
        }
        const auto r = runCli("import gsitiles " + quote(folder) + " -o " + quote(dir.path("t.ts2")));
        EXPECT_EQ(r.exitCode, 0) << tile << "\n" << r.err;
        EXPECT_EQ(r.err, "") << tile;
        if (r.exitCode == 0) {
            EXPECT_EQ(readDataFile(dir.path("t.ts2")).values[200 * 256 + 100], 513.0f) << tile;  // G 200, B 100: 51300 hundredths
        }
    }
}

TEST_F(CliSurvey, BadInputsGetOneLineNamingTheFileAndWriteNothing) {
    const std::string zip = archive();
    auto ten = meshDem("533947", 4, 4, [](int, int) -> std::optional<double> { return 1; });
    writeBytes(dir.path("ten.xml"), demXml(ten));
    writeBytes(dir.path("text.xml"), "mesh,height\n");
    writeBytes(dir.path("coast.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dataset><Cstline/></Dataset>\n");
    shell("python3 " + supportScript("make_zip.py") + " " + quote(dir.path("coast.zip")) + " " + quote(dir.path("coast.xml")));
    std::filesystem::create_directories(dir.root() / "empty/15/1");
    std::filesystem::create_directories(dir.root() / "jpeg/15/1");
    writeBytes(dir.path("jpeg/15/1/2.png"), "\xFF\xD8\xFF\xE0 not a png");
    std::filesystem::create_directories(dir.root() / "big/3/1");
    shell("python3 " + supportScript("make_tile.py") + " " + quote(dir.path("big/3/1/2.png")) + " rgb '(0, 0, 0)' 300");
    std::filesystem::create_directories(dir.root() / "grey/3/1");
    shell("python3 " + supportScript("make_tile.py") + " " + quote(dir.path("grey/3/1/2.png")) + " gray '7'");
    std::filesystem::create_directories(dir.root() / "deep/3/1");
    shell("python3 " + supportScript("make_tile.py") + " " + quote(dir.path("deep/3/1/2.png")) + " rgb16 '(1, 2, 3)'");
    // Hostile tiles: cut short, a palette too short for its indices, 40 GB
    // (sparse), a header of 2^32 - 1 pixels a side, two files of one tile.
    const auto tile = [&](const std::string& folder, const std::string& mode, const std::string& pixel) {
        std::filesystem::create_directories(dir.root() / folder / "3/1");
        const std::string path = dir.path(folder + "/3/1/2.png");
        shell("python3 " + supportScript("make_tile.py") + " " + quote(path) + " " + mode + " " + quote(pixel));
        return path;
    };
    const std::string cut = tile("cut", "rgb", "(0, y, x)");
    writeBytes(cut, testing::readBytes(cut).substr(0, 300));
    std::filesystem::create_directories(dir.root() / "palette/3/1");
    const std::string palette = dir.path("palette/3/1/2.png");  // random indices, 2 colours
    shell("python3 " + supportScript("make_png.py") + " " + quote(palette) + " 3 8 256 256 --colours 2");
    std::filesystem::resize_file(tile("sparse", "rgb", "(0, 0, 1)"), std::uint64_t{40} << 30);
    {
        const std::string huge = tile("huge", "rgb", "(0, 0, 1)");
        std::string bytes = testing::readBytes(huge);
        bytes.replace(16, 8, 8, '\xFF');
        writeBytes(huge, bytes);
    }
    tile("twice", "rgb", "(0, 0, 1)");
    std::filesystem::copy_file(dir.path("twice/3/1/2.png"), dir.path("twice/3/1/02.png"));
    // Models whose grid envelope is far too large, models far apart whose
    // every cell the automatic reduction leaves out, a model three archives deep.
    testing::DemXml wide;
    wide.high = "2147483647 0";
    wide.tuples = {"地表面,1"};
    writeBytes(dir.path("wide.xml"), demXml(wide));
    for (const auto& [name, lower, upper] : std::vector<std::array<std::string, 3>>{
             {"a.xml", "35 139", "35.00002 139.00003"}, {"b.xml", "35.99998 139.99997", "36 140"}}) {
        testing::DemXml tiny;
        tiny.lowerCorner = lower;
        tiny.upperCorner = upper;
        tiny.high = "2 1";
        tiny.tuples.assign(6, "地表面,5");
        writeBytes(dir.path(name), demXml(tiny));
    }
    const std::string zipper = "python3 " + supportScript("make_zip.py") + " ";
    shell(zipper + quote(dir.path("l1.zip")) + " " + quote(dir.path("a.xml")));
    shell(zipper + quote(dir.path("l2.zip")) + " " + quote(dir.path("l1.zip")));
    shell(zipper + quote(dir.path("l3.zip")) + " " + quote(dir.path("l2.zip")));

    struct Case {
        std::string arguments;
        std::string named;  // the file the message starts with
        std::string said;
    };
    const Case cases[] = {
        {"fgdem " + quote(dir.path("text.xml")), dir.path("text.xml"), "not an XML file"},
        {"fgdem " + quote(dir.path("coast.xml")), dir.path("coast.xml"), "not an FG-GML elevation model"},
        {"fgdem " + quote(dir.path("coast.zip")), dir.path("coast.zip"), "the archive holds no elevation model"},
        {"fgdem " + quote(zip) + " " + quote(dir.path("ten.xml")), "files \"", "have cells of different sizes"},
        {"fgdem " + quote(zip) + " " + quote(zip), "files \"", "cover the same cells"},
        {"fgdem " + quote(zip) + " --bbox 36,140,37,141", "the box", "holds no whole cell"},
        {"fgdem " + quote(zip) + " --reduce 1000", "the elevation models", "give 0 x 0 cells"},
        {"gsitiles " + quote(dir.path("empty")), dir.path("empty"), "holds no elevation tiles"},
        {"gsitiles " + quote(dir.path("jpeg")), dir.path("jpeg/15/1/2.png"), "not a PNG picture"},
        {"gsitiles " + quote(dir.path("big")), dir.path("big/3/1/2.png"), "the tile is 300 x 300 pixels"},
        {"gsitiles " + quote(dir.path("grey")), dir.path("grey/3/1/2.png"), "(grey levels)"},
        {"gsitiles " + quote(dir.path("deep")), dir.path("deep/3/1/2.png"), "(16 bits)"},
        {"gsitiles " + quote(dir.path("cut")), cut, "the PNG is cut short (Read Error)"},
        {"gsitiles " + quote(dir.path("palette")), palette, ", beyond the palette of 2 colours"},
        {"gsitiles " + quote(dir.path("sparse")), dir.path("sparse/3/1/2.png"), "the file is larger than 16 MB (42949672960 bytes)"},
        {"gsitiles " + quote(dir.path("huge")), dir.path("huge/3/1/2.png"), "the tile is 4294967295 x 4294967295 pixels"},
        {"gsitiles " + quote(dir.path("twice")), dir.path("twice/3/1/02.png"), " and " + dir.path("twice/3/1/2.png") + " are both the tile 3/1/2"},
        {"fgdem " + quote(dir.path("wide.xml")), dir.path("wide.xml"), "declares 2147483648 x 1 cells"},
        {"fgdem " + quote(dir.path("a.xml")) + " " + quote(dir.path("b.xml")), "the elevation models",
         ": no cell of the result holds a value: the reduction by 84 leaves out the last 40 columns and 40 rows"},
        {"fgdem " + quote(dir.path("l3.zip")), dir.path("l3.zip"), dir.path("l3.zip") + ":l2.zip:l1.zip lies too deep"},
    };
    for (const Case& c : cases) {
        const auto r = runCli("import " + c.arguments + " -o " + quote(dir.path("out.ts2")));
        EXPECT_EQ(r.exitCode, 1) << c.arguments;
        EXPECT_EQ(r.err.rfind("tessel2-cli: " + c.named, 0), 0u) << c.arguments << "\n" << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.arguments << "\n" << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.path("out.ts2"))) << c.arguments;
    }

    const std::vector<std::string> usages = {"fgdem " + quote(zip) + " --bbox 35,139,34,140",
                                             "fgdem " + quote(zip) + " --bbox 1,2,3", "fgdem " + quote(zip) + " --zoom 3",
                                             "gsitiles a b", "gsitiles a --bbox 1,2,3,4", "srtm a b", "gsitiles a --zoom 31"};
    for (const std::string& usage : usages)
        EXPECT_EQ(runCli("import " + usage + " -o " + quote(dir.path("out.ts2"))).exitCode, 2) << usage;
}

}  // namespace
}  // namespace tessel2
