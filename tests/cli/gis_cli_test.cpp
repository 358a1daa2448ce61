// tessel2-cli and the GIS programs: rasters made by GDAL's own tools come in,
// and what the tool writes lies where gdalinfo and gdal_translate say it must.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "core/dataset/data_file.h"
#include "support/fixtures.h"
#include "support/import_fixtures.h"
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

// Runs a GDAL tool; its standard output.
std::string gdal(const std::string& commandLine) {
    const auto r = runShell(commandLine);
    EXPECT_EQ(r.exitCode, 0) << commandLine << "\n" << r.err;
    return r.out;
}

// gdalinfo's lines that place a raster: its size, origin and pixel size.
std::string placement(const std::string& path) {
    const std::string info = gdal("gdalinfo " + quote(path));
    std::string lines;
    std::istringstream in(info);
    for (std::string line; std::getline(in, line);)
        for (const char* start : {"Size is", "Origin =", "Pixel Size =", "Upper Left", "Lower Right"})
            if (line.starts_with(start)) lines += line + "\n";
    return lines;
}

std::string ok(const std::string& arguments) {
    const auto r = runCli(arguments);
    EXPECT_EQ(r.exitCode, 0) << arguments << "\n" << r.err;
    return r.err;
}

// An SRTM window cut by the import and exported has the corner and cells that
// gdal_translate -srcwin gives for the same window of the same tile.
TEST(CliGis, SrtmWindowLiesWhereGdalTranslateCutsIt) {
    TempDir dir;
    const std::string tile = dir.path("srtm_64_05.asc");
    writeBytes(tile, testing::srtmFile(100, 100));
    ok("import srtm " + quote(tile) + " --center 39:40,135:20 -o " + quote(dir.path("w.ts2")));
    ok("convert " + quote(dir.path("w.ts2")) + " -o " + quote(dir.path("w.tif")));
    gdal("gdal_translate -q -of VRT -a_srs EPSG:4326 -srcwin 100 100 600 600 " + quote(tile) + " " + quote(dir.path("ref.vrt")));
    const std::string ours = placement(dir.path("w.tif"));
    EXPECT_EQ(ours, placement(dir.path("ref.vrt")));
    EXPECT_NE(ours.find("Size is 600, 600"), std::string::npos) << ours;
    EXPECT_NE(gdal("gdalsrsinfo -o epsg " + quote(dir.path("w.tif"))).find("EPSG:4326"), std::string::npos);
}

// 35 00 00 N 139 00 00 E to 35 40 00 N 140 00 00 E: the exported grid spans
// the corners of the mesh file's header, in the Tokyo datum.
TEST(CliGis, ElevationMeshExportsWithTheCornersOfItsHeader) {
    TempDir dir;
    const std::string mesh = dir.path("a.tem");
    writeBytes(mesh, testing::crlfLines({testing::meshHeaderRecord(testing::TokyoCorners, "T", std::string(80, '0'))}));
    ok("import gsi1km " + quote(mesh) + " -o " + quote(dir.path("a.ts2")));
    ok("convert " + quote(dir.path("a.ts2")) + " -o " + quote(dir.path("a.tif")));
    const std::string where = placement(dir.path("a.tif"));
    EXPECT_NE(where.find("Upper Left  ( 139.0000000,  35.6666667)"), std::string::npos) << where;
    EXPECT_NE(where.find("Lower Right ( 140.0000000,  35.0000000)"), std::string::npos) << where;
    EXPECT_NE(gdal("gdalsrsinfo -o epsg " + quote(dir.path("a.tif"))).find("EPSG:4301"), std::string::npos);
    // The .asc export says the same corner, with the CRS beside it.
    ok("convert " + quote(dir.path("a.ts2")) + " -o " + quote(dir.path("a.asc")));
    EXPECT_EQ(placement(dir.path("a.asc")), where);
}

// The 5 m mesh and the detailed land use, named by their map sheets, export
// onto those sheets in plane rectangular system IX: row 1 along the northern
// edge, column 1 along the western one.
TEST(CliGis, MapSheetFilesExportOntoTheirSheets) {
    struct Case {
        const char* kind;
        const char* name;
        int fieldWidth, firstColumn;
        const char *northWest, *southEast, *others;  // field values
        const char* transform;  // gdalinfo -json without blanks
        const char* infoLines;
        const char *northWestCentre, *southEastCentre;  // easting northing
        const char *northWestValue, *southEastValue;
    };
    const Case cases[] = {
        {"gsi5m", "09LD352.lem", 5, 11, "1234", "567", "100", R"("geoTransform":[-18000.0,5.0,0.0,-39000.0,0.0,-5.0])",
         "origin: -18000, -39000\ncell_size: 5 x 5\n", "-17997.5 -39002.5", "-16002.5 -40497.5", "123.40000", "56.70000"},
        {"ddi", "09LD35.tdu", 2, 8, "7", "12", "1", R"("geoTransform":[-20000.0,10.0,0.0,-39000.0,0.0,-10.0])",
         "origin: -20000, -39000\ncell_size: 10 x 10\n", "-19995 -39005", "-16005 -41995", "7\n", "12\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::vector<std::string> lines;
        for (int y = 1; y <= 300; ++y) {
            std::string line(static_cast<size_t>(c.firstColumn - 1), 'L');
            for (int x = 1; x <= 400; ++x)
                line += testing::rightAligned(x == 1 && y == 1 ? c.northWest : x == 400 && y == 300 ? c.southEast : c.others,
                                              static_cast<size_t>(c.fieldWidth));
            lines.push_back(line);
        }
        const std::string file = dir.path(c.name), data = dir.path("d.ts2"), tif = dir.path("d.tif");
        writeBytes(file, testing::crlfLines(lines));
        ok("import " + std::string(c.kind) + " " + quote(file) + " -o " + quote(data));
        ok("convert " + quote(data) + " -o " + quote(tif));

        std::string json = gdal("gdalinfo -json " + quote(tif));
        std::erase_if(json, [](char ch) { return ch == ' ' || ch == '\n'; });
        EXPECT_NE(json.find(c.transform), std::string::npos) << json;
        EXPECT_NE(gdal("gdalsrsinfo -o epsg " + quote(tif)).find("EPSG:30169"), std::string::npos);
        for (auto [centre, value] : {std::pair{c.northWestCentre, c.northWestValue}, {c.southEastCentre, c.southEastValue}})
            EXPECT_TRUE(gdal("gdallocationinfo -valonly -geoloc " + quote(tif) + " " + centre).starts_with(value))
                << c.kind << " at " << centre;
        EXPECT_TRUE(runCli("info " + quote(data)).out.ends_with(
            std::string("crs: Tokyo / Japan Plane Rectangular CS IX (EPSG:30169)\n") + c.infoLines));
    }
}

// An ESRI grid with nodata, through gdal_translate into a GeoTIFF, imported,
// exported with its mask and turned back into an ASCII grid by GDAL: the
// same values, nodata and corner.
TEST(CliGis, GeoTiffRoundTripThroughTheDataset) {
    TempDir dir;
    writeBytes(dir.path("in.asc"),
               "ncols 4\nnrows 3\nxllcorner 500000.5\nyllcorner 3999990\ncellsize 30\nNODATA_value -9999\n"
               "1.5 -2.25 3 4\n5 -9999 7 1e-3\n9 10 11 -9999\n");
    gdal("gdal_translate -q -a_srs EPSG:32654 -ot Float32 " + quote(dir.path("in.asc")) + " " +
         quote(dir.path("in.tif")));
    ok("import gdal " + quote(dir.path("in.tif")) + " -o " + quote(dir.path("d.ts2")) + " --mask-out " +
       quote(dir.path("m.ts2")));
    ok("convert " + quote(dir.path("d.ts2")) + " -o " + quote(dir.path("out.tif")) + " --mask " +
       quote(dir.path("m.ts2")));
    EXPECT_EQ(placement(dir.path("out.tif")), placement(dir.path("in.tif")));
    gdal("gdal_translate -q -of AAIGrid -a_nodata -9999 " + quote(dir.path("out.tif")) + " " +
         quote(dir.path("back.asc")));
    gdal("gdal_translate -q -of AAIGrid " + quote(dir.path("in.tif")) + " " + quote(dir.path("ref.asc")));
    EXPECT_EQ(readBytes(dir.path("back.asc")), readBytes(dir.path("ref.asc")));
    EXPECT_NE(gdal("gdalinfo " + quote(dir.path("out.tif"))).find("NoData Value=-9999"), std::string::npos);
}

TEST(CliGis, PlaneMapAndReliefAsGeoTiffsLieOverTheCells) {
    TempDir dir;
    writeBytes(dir.path("in.asc"), "ncols 6\nnrows 3\nxllcorner 1000\nyllcorner 2000\ncellsize 100\n"
                                   "1 2 3 4 5 6\n5 6 7 8 9 9\n3 4 5 6 7 8\n");
    writeBytes(dir.path("in.prj"), "PROJCS[\"x\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,"
                                   "298.257223563]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],"
                                   "PROJECTION[\"Transverse_Mercator\"],UNIT[\"metre\",1]]");
    ok("convert " + quote(dir.path("in.asc")) + " -o " + quote(dir.path("d.ts2")));
    ok("plane " + quote(dir.path("d.ts2")) + " -o " + quote(dir.path("p.tif")));
    ok("relief " + quote(dir.path("d.ts2")) + " --azimuth 315 --altitude 45 -o " + quote(dir.path("r.tif")));
    for (const char* picture : {"p.tif", "r.tif"}) {
        const std::string where = placement(dir.path(picture));
        // 1200 x 600 pixels over 600 x 300 m from (1000, 2300).
        EXPECT_NE(where.find("Size is 1200, 600"), std::string::npos) << picture << "\n" << where;
        EXPECT_NE(where.find("Upper Left  (    1000.000,    2300.000)"), std::string::npos) << where;
        EXPECT_NE(where.find("Lower Right (    1600.000,    2000.000)"), std::string::npos) << where;
        const std::string info = gdal("gdalinfo " + quote(dir.path(picture)));
        EXPECT_NE(info.find("Band 3 Block=256x256 Type=Byte, ColorInterp=Blue"), std::string::npos) << info;
    }
    // The same pixels as the PNG of the same map.
    ok("plane " + quote(dir.path("d.ts2")) + " --scale spectral -o " + quote(dir.path("s.tif")));
    ok("plane " + quote(dir.path("d.ts2")) + " --scale spectral -o " + quote(dir.path("s.png")));
    gdal("gdal_translate -q -of ENVI " + quote(dir.path("s.tif")) + " " + quote(dir.path("a.raw")));
    gdal("gdal_translate -q -of ENVI " + quote(dir.path("s.png")) + " " + quote(dir.path("b.raw")));
    const std::string pixels = readBytes(dir.path("a.raw"));
    EXPECT_EQ(pixels.size(), 1200u * 600 * 3);
    EXPECT_TRUE(pixels == readBytes(dir.path("b.raw")));
}

// GDAL is loaded by the commands that read or write a GIS raster, and by no
// other: loading it costs a command more than its own work on a large grid.
TEST(CliGis, OnlyGisCommandsLoadGdal) {
    TempDir dir;
    writeBytes(dir.path("in.asc"), "ncols 3\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 10\n1 2 3\n4 5 6\n7 8 9\n");
    ok("convert " + quote(dir.path("in.asc")) + " -o " + quote(dir.path("d.ts2")));
    const auto loadsGdal = [&](const std::string& arguments) {
        const auto r = runShell("LD_DEBUG=files " + quote(TESSEL2_CLI) + " " + arguments);
        EXPECT_EQ(r.exitCode, 0) << arguments << "\n" << r.err;
        return r.err.find("libgdal") != std::string::npos;
    };
    EXPECT_FALSE(loadsGdal("convert " + quote(dir.path("d.ts2")) + " -o " + quote(dir.path("d.asc"))));
    EXPECT_FALSE(loadsGdal("relief " + quote(dir.path("d.ts2")) + " -o " + quote(dir.path("r.png")) + " --azimuth 315 --altitude 45"));
    EXPECT_TRUE(loadsGdal("convert " + quote(dir.path("d.ts2")) + " -o " + quote(dir.path("d.tif"))));
}

// GDAL's virtual paths go to GDAL as they are, and a .zip holding one raster
// is read through /vsizip/: the same cells and georeference as the raster
// itself (the region named after the file given).
TEST(CliGis, VirtualPathsAndAZipOfOneRasterAreRead) {
    TempDir dir;
    writeBytes(dir.path("r.asc"), "ncols 3\nnrows 2\nxllcorner 500000\nyllcorner 3999940\ncellsize 30\n1 2 3\n4 5 6\n");
    gdal("gdal_translate -q -a_srs EPSG:32654 -ot Float32 " + quote(dir.path("r.asc")) + " " + quote(dir.path("r.tif")));
    fs::copy_file(dir.path("r.tif"), dir.path("s.tif"));
    gdal("cd " + quote(dir.root().string()) + " && zip -q one.zip r.tif && zip -q two.zip r.tif s.tif && "
         "tar cf r.tar r.tif && gzip -k r.tif");
    ok("import gdal " + quote(dir.path("r.tif")) + " -o " + quote(dir.path("plain.ts2")));
    const auto withoutRegion = [](const std::string& bytes) { return bytes.substr(bytes.find('\n')); };
    const std::string raster = withoutRegion(readBytes(dir.path("plain.ts2")));
    for (const std::string& input : {dir.path("one.zip"), "/vsizip/" + dir.path("two.zip") + "/r.tif",
                                     "/vsigzip/" + dir.path("r.tif.gz"), "/vsitar/" + dir.path("r.tar") + "/r.tif"}) {
        SCOPED_TRACE(input);
        fs::remove(dir.path("v.ts2"));
        ok("import gdal " + quote(input) + " -o " + quote(dir.path("v.ts2")));
        EXPECT_EQ(withoutRegion(readBytes(dir.path("v.ts2"))), raster);
        EXPECT_EQ(readBytes(dir.path("v.t2w")), readBytes(dir.path("plain.t2w")));
        EXPECT_EQ(readBytes(dir.path("v.prj")), readBytes(dir.path("plain.prj")));
    }
    // Of two rasters, the one to read is named.
    const auto two = runCli("import gdal " + quote(dir.path("two.zip")) + " -o " + quote(dir.path("t.ts2")));
    EXPECT_EQ(two.exitCode, 1);
    EXPECT_NE(two.err.find("two.zip: GDAL finds no one raster in the archive (unknown format); name the raster "
                           "inside it as /vsizip/" + dir.path("two.zip") + "/NAME"),
              std::string::npos)
        << two.err;
    EXPECT_FALSE(fs::exists(dir.path("t.ts2")));
}

// A raster larger than the grid is never cut or reduced without a word: a
// note says what was taken, and a reduction given alone that does not fit is
// a usage error naming the options that make it fit.
TEST(CliGis, WhatIsTakenOfALargeRasterIsSaid) {
    TempDir dir;
    const std::string big = dir.path("big.tif");
    gdal("gdal_create -q -of GTiff -co COMPRESS=DEFLATE -outsize 2400 1300 -ot Float32 -burn 7 -a_srs EPSG:32654 "
         "-a_ullr 500000 4000000 572000 3961000 " + quote(big));
    struct Case {
        std::string options;
        int exitCode;
        std::string said;  // on stderr; empty: nothing
    } const cases[] = {
        {"", 0, "tessel2-cli: note: 2400 × 1300 cells reduced by 2 to 1200 × 650\n"},
        {"--reduce 3", 0, "tessel2-cli: note: the window 0,1,2400,1299 of 2400 × 1300 cells taken, reduced by 3 to 800 × 433\n"},
        {"--center 100,100", 0, "tessel2-cli: note: the window 0,0,1200,1200 of 2400 × 1300 cells taken\n"},
        {"--window 0,0,1200,1300 --reduce 2", 0, ""},
        {"--reduce 1", 2,
         "--reduce 1 leaves the raster's 2400 × 1300 cells at 2400 × 1300, more than 1200 x 1200: give --reduce 2 or "
         "more, or take a part with --window or --center"},
        {"--quiet", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        fs::remove(dir.path("d.ts2"));
        const auto r = runCli("import gdal " + quote(big) + " " + c.options + " -o " + quote(dir.path("d.ts2")));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.exitCode == 0)
            EXPECT_EQ(r.err, c.said);
        else
            EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(fs::exists(dir.path("d.ts2")), c.exitCode == 0);
    }
}

TEST(CliGis, BadRastersAndSidecarsGetAClearWord) {
    TempDir dir;
    writeBytes(dir.path("x.tif"), "not a raster");
    const auto bad = runCli("import gdal " + quote(dir.path("x.tif")) + " -o " + quote(dir.path("x.ts2")));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("GDAL cannot open it as a raster"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path("x.ts2")));

    writeBytes(dir.path("g.asc"), "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2\n3 4\n");
    const auto usage = runCli("import gdal " + quote(dir.path("g.asc")) + " -o " + quote(dir.path("g.ts2")) +
                              " --window 0,0,2");
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("--window must be COL,ROW,W,H"), std::string::npos) << usage.err;

    // A world file that does not parse: the dataset is read, the note says why.
    ok("import gdal " + quote(dir.path("g.asc")) + " -o " + quote(dir.path("g.ts2")));
    writeBytes(dir.path("g.t2w"), "1\n0\n0\n-1\n");
    writeBytes(dir.path("g.prj"), "GEOGCS[\"x\"]");
    const std::string note = ok("convert " + quote(dir.path("g.ts2")) + " -o " + quote(dir.path("h.ts2")));
    EXPECT_NE(note.find("g.t2w: not a world file (4 numbers where six are needed); the georeference is ignored"),
              std::string::npos)
        << note;
    EXPECT_FALSE(std::filesystem::exists(dir.path("h.t2w")));
}

// A CRS GDAL cannot use is the fault of the .prj it was read from, which the
// message names, not of the GeoTIFF that could not be written.
TEST(CliGis, ACrsGdalCannotUseNamesItsPrj) {
    TempDir dir;
    const std::string bogus = R"(GEOGCS["bogus",FOO["x"]])";
    writeBytes(dir.path("g.asc"), "ncols 3\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3\n4 5 6\n7 8 9\n");
    writeBytes(dir.path("g.prj"), bogus);
    testing::writeGridFile(dir.path("d.ts2"), 3, 3, testing::cellCode, "標高", 3, 3);
    writeBytes(dir.path("d.t2w"), "1\n0\n0\n-1\n0.5\n-0.5\n");
    writeBytes(dir.path("d.prj"), bogus);
    const struct {
        std::string command;
        const char* input;
    } cases[] = {
        {"convert " + quote(dir.path("g.asc")), "g"},
        {"convert " + quote(dir.path("d.ts2")), "d"},
        {"plane " + quote(dir.path("d.ts2")), "d"},
        {"relief " + quote(dir.path("d.ts2")), "d"},
    };
    for (const auto& c : cases) {
        const auto r = runCli(c.command + " -o " + quote(dir.path("out.tif")));
        EXPECT_EQ(r.exitCode, 1) << c.command;
        EXPECT_EQ(r.err, "tessel2-cli: " + dir.path(std::string(c.input) + ".prj") +
                             ": GDAL does not understand the coordinate reference system (WKT); " +
                             dir.path("out.tif") + " is not written\n");
        EXPECT_FALSE(std::filesystem::exists(dir.path("out.tif"))) << c.command;
    }
}

}  // namespace
}  // namespace tessel2
