#include "core/geo/georeference.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/dataset/ascii_grid.h"
#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/geo/sidecars.h"
#include "core/import/elevation_mesh.h"
#include "core/import/global_tiles.h"
#include "core/import/land_use.h"
#include "core/import/srtm_grid.h"
#include "core/ops/resample.h"
#include "support/import_fixtures.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

const Georeference Srtm{std::string(Wgs84Wkt), 135.16625, 39.84958333333, 1.0 / 1200, 1.0 / 1200};

// The world file holds the centre of cell [1][1]; reading it back must give
// the corner's double exactly, also where corner +- half a cell is not exact.
TEST(Georeference, WorldFileGivesTheCornerBackExactly) {
    const Georeference cases[] = {
        Srtm,
        {"", 0.1, 0.7, 0.1, 0.3},
        {"", 500000, 4000090, 30, 30},
        {"", -179.99999999999997, 89.99999999999999, 1.0 / 120, 2.0 / 3 / 800},
        {"", -0.00041666666666666669, 60.000416666666666, 1.0 / 1200, 1.0 / 1200},
        {"", -20037508.342789244, 20037508.342789244, 0.07464553542435169, 0.07464553542435169},
    };
    for (const Georeference& g : cases) {
        Notice problem;
        const auto back = parseWorldFile(worldFileText(g), problem);
        ASSERT_TRUE(back) << problem.english;
        EXPECT_EQ(back->originX, g.originX);
        EXPECT_EQ(back->originY, g.originY);
        EXPECT_EQ(back->cellWidth, g.cellWidth);
        EXPECT_EQ(back->cellHeight, g.cellHeight);
    }
    EXPECT_EQ(worldFileText({"", 500000, 4000090, 30, 30}), "30\r\n0\r\n0\r\n-30\r\n500015\r\n4000075\r\n");
}

TEST(Georeference, WorldFilesThatPlaceNoNorthUpGridAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"30\n0\n0\n-30\n500015\n", "5 numbers where six are needed"},
        {"30\n0\n0\n-30\n500015\n4000075\n1\n", "more than six numbers"},
        {"30\n0.5\n0\n-30\n500015\n4000075\n", "rotated"},
        {"30\n0\n0\n30\n500015\n4000075\n", "north up"},
        {"-30\n0\n0\n-30\n500015\n4000075\n", "north up"},
        {"30\n0\n0\n-30\nx500015\n4000075\n", "is not a finite number"},
        {"30\n0\n0\n-30\ninf\n4000075\n", "is not a finite number"},
        {"", "0 numbers"},
    };
    for (const auto& [text, reason] : cases) {
        Notice problem;
        EXPECT_FALSE(parseWorldFile(text, problem)) << text;
        EXPECT_NE(problem.english.find(reason), std::string::npos) << problem.english;
        EXPECT_FALSE(problem.japanese.empty());
    }
    Notice problem;
    EXPECT_TRUE(parseWorldFile(" +30 0\t0 -30\r\n500015 4000075\x1a", problem)) << problem.english;
}

TEST(Georeference, ProjectionTextMustBeOneWktObject) {
    EXPECT_TRUE(isWktText(Wgs84Wkt));
    EXPECT_TRUE(isWktText("  GEOGCS[\"a [\"\"b\"\"]\",DATUM(\"c\")]\r\n"));
    for (const char* bad : {"", "EPSG:4326", "GEOGCS[\"WGS 84\"", "GEOGCS[\"x\"]]", "GEOGCS[\"x\") ", "GEOGCS[\"x\"] y",
                            "GEOGCS[\"x]", "[\"x\"]"})
        EXPECT_FALSE(isWktText(bad)) << bad;
}

// The name and the code of the outermost object, never those of an object
// inside it.
TEST(Georeference, CrsLabelNamesTheOutermostObject) {
    const std::pair<std::string, std::string> cases[] = {
        {tokyoPlaneRectangularWkt(9), "Tokyo / Japan Plane Rectangular CS IX (EPSG:30169)"},
        {std::string(TokyoDatumWkt), "Tokyo (EPSG:4301)"},
        // WKT 2, its ID with a number and a nested URI; the IDs inside come first.
        {R"(PROJCRS["WGS 84 / UTM zone 54N",BASEGEOGCRS["WGS 84",ID["EPSG",4326]],CONVERSION["UTM zone 54N",)"
         R"(METHOD["Transverse Mercator",ID["EPSG",9807]]],ID["EPSG",32654,URI["urn:ogc:def:crs:EPSG::32654"]]])",
         "WGS 84 / UTM zone 54N (EPSG:32654)"},
        // No code of its own (an ESRI .prj), a quotation mark in the name.
        {R"(PROJCS["a ""b""",GEOGCS["GCS_Tokyo",AUTHORITY["EPSG","4301"]],UNIT["Meter",1.0]])", R"(a "b")"},
        {"BOUNDCRS[SOURCECRS[GEOGCRS[\"x\"]],\n  ID [\"EPSG\", 1 ]]", "EPSG:1"},
        {R"(GEOGCS[DATUM["x"]])", ""},
    };
    for (const auto& [wkt, label] : cases) EXPECT_EQ(crsLabel(wkt), label) << wkt;
}

// --- Sidecars ---

AppState dataset(int nx, int ny, std::optional<Georeference> g) {
    AppState s;
    s.setHeader({"r", "v", "m", 1, nx, ny, 1, 1});
    s.Data.fill(nx, ny, 5);
    s.Georef = std::move(g);
    return s;
}

TEST(Sidecars, SaveWritesThemAndOpenReadsThemBack) {
    TempDir dir;
    const std::string path = dir.path("a.ts2");
    const AppState s = dataset(3, 2, Srtm);
    saveDataset(path, s);
    EXPECT_EQ(readBytes(dir.path("a.t2w")), worldFileText(Srtm));
    EXPECT_EQ(readBytes(dir.path("a.prj")), Wgs84Wkt);
    const SidecarGeoreference back = readSidecars(path);
    EXPECT_EQ(back.georef, Srtm);
    EXPECT_TRUE(back.note.empty());
    // The data file is the same as without a georeference.
    const std::string withGeoref = readBytes(path);
    saveDataset(dir.path("b.ts2"), dataset(3, 2, std::nullopt));
    EXPECT_EQ(readBytes(dir.path("b.ts2")), withGeoref);
    EXPECT_FALSE(std::filesystem::exists(dir.path("b.t2w")));
}

TEST(Sidecars, SaveWithoutGeoreferenceRemovesThoseOfAnEarlierSave) {
    TempDir dir;
    const std::string path = dir.path("a.ts2");
    saveDataset(path, dataset(3, 2, Srtm));
    saveDataset(path, dataset(3, 2, std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(dir.path("a.t2w")));
    EXPECT_FALSE(std::filesystem::exists(dir.path("a.prj")));
    EXPECT_FALSE(readSidecars(path).georef);
    // A .prj without a world file belongs to something else and stays.
    writeBytes(dir.path("c.prj"), "GEOGCS[\"x\"]");
    saveDataset(dir.path("c.ts2"), dataset(3, 2, std::nullopt));
    EXPECT_TRUE(std::filesystem::exists(dir.path("c.prj")));
}

// A dataset saved under the name of one of its own sidecars is kept: that
// sidecar is not written over it, nor removed after it.
TEST(Sidecars, ADataFileNamedLikeItsSidecarIsKept) {
    for (const char* name : {"a.prj", "a.t2w", "a.PRJ"})
        for (const std::optional<Georeference>& georef : {std::optional(Srtm), std::optional<Georeference>()}) {
            TempDir dir;
            const std::string path = dir.path(name);
            saveDataset(path, dataset(3, 2, Srtm));  // an earlier save left both sidecars
            saveDataset(path, dataset(3, 2, georef));
            SCOPED_TRACE(std::string(name) + (georef ? " with" : " without") + " a georeference");
            const DataFile back = readDataFile(path);
            EXPECT_EQ(back.header.XCount, 3);
            EXPECT_EQ(back.values, std::vector<float>(6, 5));
        }
}

// Every save of a data file (File Save and Save As, an operation's result,
// a resampled one, Save Mask) writes the file and its sidecars all or none:
// a sidecar that cannot be written leaves the earlier file set as it was.
TEST(Sidecars, ASidecarThatCannotBeWrittenLeavesTheEarlierFilesAsTheyWere) {
    const Georeference moved{std::string(Wgs84Wkt), 136, 38, 1.0 / 600, 1.0 / 600};
    const std::pair<const char*, void (*)(const std::string&, const AppState&)> saves[] = {
        {"dataset", saveDataset}, {"result", saveResult}, {"resized result", saveResizedResult}, {"mask", saveMask}};
    for (const auto& [kind, save] : saves) {
        SCOPED_TRACE(kind);
        TempDir dir;
        const std::string path = dir.path("a.ts2");
        AppState s = dataset(3, 2, Srtm);
        s.Georef2 = Srtm;
        s.XCount2 = 3;
        s.YCount2 = 2;
        save(path, s);
        const std::string data = readBytes(path), world = readBytes(dir.path("a.t2w"));
        // The .prj's place is taken by a folder.
        std::filesystem::remove(dir.path("a.prj"));
        std::filesystem::create_directory(dir.path("a.prj"));
        s.Data.fill(3, 2, 7);
        s.WorkData.fill(3, 2, 7);
        s.MaskData.fill(3, 2, -1);
        s.Georef = s.Georef2 = moved;
        EXPECT_THROW(save(path, s), Error);
        EXPECT_EQ(readBytes(path), data);
        EXPECT_EQ(readBytes(dir.path("a.t2w")), world);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.root()), {}), 3);  // no temporary file
    }
}

// The data file is renamed into place last, after its new sidecars and after
// the removal of stale ones: a run stopped between two renames (here, one
// whose last rename fails) never leaves a new data file beside old sidecars.
TEST(Sidecars, TheDataFileIsTheLastToChange) {
    const Georeference moved{std::string(Wgs84Wkt), 136, 38, 1.0 / 600, 1.0 / 600};
    for (const std::optional<Georeference>& next : {std::optional(moved), std::optional<Georeference>()}) {
        SCOPED_TRACE(next ? "new sidecars" : "stale sidecars");
        TempDir dir;
        const std::string path = dir.path("a.ts2");
        saveDataset(path, dataset(3, 2, Srtm));
        StagedOutputs out;
        saveDataset(out, path, dataset(3, 2, next));
        // The data file's rename fails: a folder holding a file is in its place.
        std::filesystem::remove(path);
        std::filesystem::create_directories(dir.path("a.ts2/kept"));
        EXPECT_THROW(out.commit(), Error);
        if (next) {
            EXPECT_EQ(readBytes(dir.path("a.t2w")), worldFileText(moved));
            EXPECT_EQ(readBytes(dir.path("a.prj")), Wgs84Wkt);
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir.path("a.t2w")));
            EXPECT_FALSE(std::filesystem::exists(dir.path("a.prj")));
        }
    }
}

// Two outputs of one command into one file are refused before anything is
// written: one of them would be lost.
TEST(Sidecars, OneFileIsStagedOnce) {
    TempDir dir;
    const AppState s = dataset(3, 2, Srtm);
    const std::pair<std::string, std::string> cases[] = {
        {"a.ts2", "a.ts2"}, {"a.ts2", "sub/../a.ts2"}, {"a.ts2", "a.prj"}, {"a.ts2", "./a.t2w"}};
    std::filesystem::create_directory(dir.path("sub"));
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(first + " and " + second);
        {
            StagedOutputs out;
            saveDataset(out, dir.path(first), s);
            EXPECT_THROW(saveMask(out, dir.path(second), s), Error);
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.root()), {}), 1);  // sub alone
    }
}

TEST(Sidecars, SidecarsThatDoNotParseAreIgnoredWithANote) {
    const std::string world = worldFileText(Srtm);
    struct Case {
        std::optional<std::string> world, prj;
        const char* note;  // empty: no note
    };
    const Case cases[] = {
        {std::nullopt, std::string(Wgs84Wkt), ""},
        {"1 2 3", std::string(Wgs84Wkt), "a.t2w: not a world file (3 numbers where six are needed)"},
        {world, std::nullopt, "a.t2w: no a.prj beside it"},
        {world, "EPSG:4326", "a.prj: not a coordinate system in WKT"},
    };
    for (const Case& c : cases) {
        std::optional<std::string_view> w, p;
        if (c.world) w = *c.world;
        if (c.prj) p = *c.prj;
        const SidecarGeoreference r = parseSidecars(w, p, "/d/a.ts2");
        EXPECT_FALSE(r.georef) << c.note;
        if (*c.note) {
            EXPECT_NE(r.note.english.find(c.note), std::string::npos) << r.note.english;
            EXPECT_NE(r.note.english.find("ignored"), std::string::npos) << r.note.english;
            EXPECT_NE(r.note.japanese.find("位置の情報は使いません"), std::string::npos) << r.note.japanese;
        } else {
            EXPECT_TRUE(r.note.empty());
        }
    }
}

// --- Operations and resampling ---

TEST(Sidecars, ResultsOnTheSameCellsCarryTheGeoreferenceAndResamplingScalesIt) {
    TempDir dir;
    AppState s = dataset(5, 4, Srtm);
    saveResult(dir.path("r.ts2"), s);
    EXPECT_EQ(readSidecars(dir.path("r.ts2")).georef, Srtm);
    saveMask(dir.path("m.ts2"), s);
    EXPECT_EQ(readSidecars(dir.path("m.ts2")).georef, Srtm);

    // Halving: 2 x 2 blocks from the same corner; the odd column is dropped.
    s.XCount2 = 2;
    s.YCount2 = 2;
    s.Georef2 = halvedGeoreference(s.Georef);
    saveResizedResult(dir.path("h.ts2"), s);
    const auto halved = readSidecars(dir.path("h.ts2")).georef;
    ASSERT_TRUE(halved);
    EXPECT_EQ(halved->originX, Srtm.originX);
    EXPECT_EQ(halved->originY, Srtm.originY);
    EXPECT_EQ(halved->cellWidth, 2.0 / 1200);
    EXPECT_EQ(halved->cellHeight, 2.0 / 1200);

    // Resampling to more cells keeps the extent.
    AppState t = dataset(5, 4, Georeference{"", 0, 400, 100, 100});
    EXPECT_EQ(resampledGeoreference(t.Georef, t.dataView(), 10, 16), (Georeference{"", 0, 400, 50, 25}));

    // Without a georeference, resized results get no sidecars either.
    AppState u = dataset(4, 4, std::nullopt);
    u.XCount2 = u.YCount2 = 2;
    u.Georef2 = halvedGeoreference(u.Georef);
    saveResizedResult(dir.path("h.ts2"), u);
    EXPECT_FALSE(std::filesystem::exists(dir.path("h.t2w")));
}

// --- ESRI ASCII grid export ---

TEST(AsciiGridExport, TheGeoreferencePlacesTheGridAndTheCrsGoesBeside) {
    TempDir dir;
    const std::string path = dir.path("a.asc");
    const AppState s = dataset(2, 3, Georeference{std::string(Wgs84Wkt), 500000, 4000090, 30, 30});
    writeAsciiGrid(path, s.header(), s.Data, s.Georef);
    EXPECT_EQ(readBytes(path).substr(0, 74), "ncols 2\nnrows 3\nxllcorner 500000\nyllcorner 4000000\ncellsize 30\n5 5\n5 5\n5 5");
    EXPECT_EQ(readBytes(dir.path("a.prj")), Wgs84Wkt);
    // Read back, the grid lies where it was.
    const AsciiGrid back = readAsciiGrid(path);
    EXPECT_EQ(back.frame.originX, 500000);
    EXPECT_EQ(back.frame.originY, 4000090);

    // Without one: the local frame in metres, and the earlier .prj goes.
    const AppState local = dataset(2, 3, std::nullopt);
    writeAsciiGrid(path, local.header(), local.Data, local.Georef);
    EXPECT_TRUE(readBytes(path).starts_with("ncols 2\nnrows 3\nxllcorner 0\nyllcorner 0\ndx 500\ndy 333.33"))
        << readBytes(path);
    EXPECT_FALSE(std::filesystem::exists(dir.path("a.prj")));
}

// --- Imports that know where their cells lie ---

TEST(ImportGeoreference, ElevationMeshCellsSpanTheHeaderCorners) {
    using namespace testing;
    // 35 00 00 N 139 00 00 E to 35 40 00 N 140 00 00 E, no row present.
    const int n = elevationMeshFormat(ElevationMesh::Mesh1km).cells;
    const ImportResult r = parseElevationMesh(crlfLines({meshHeaderRecord(TokyoCorners, "T", std::string(n, '0'))}),
                                              "/d/t.tem", ElevationMesh::Mesh1km);
    ASSERT_TRUE(r.georef);
    EXPECT_EQ(r.georef->crs, TokyoDatumWkt);
    EXPECT_EQ(r.georef->originX, 139);
    EXPECT_EQ(r.georef->originY, static_cast<double>(35 + 40 / 60.0L));
    EXPECT_EQ(r.georef->cellWidth, static_cast<double>(1.0L / n));
    EXPECT_EQ(r.georef->cellHeight, static_cast<double>(40 / 60.0L / n));
    // The extents still come from the corners held as floats.
    EXPECT_EQ(r.header.YSizeKm, 74.12f);
}

TEST(ImportGeoreference, LandUseMeshFromItsPrimaryCode) {
    const ImportResult r = parseLandUse100m("", "/d/5339.lus");
    EXPECT_EQ(r.georef, (Georeference{std::string(TokyoDatumWkt), 139, 36, 1.0 / 800,
                                      static_cast<double>(2.0L / 3 / 800)}));
}

TEST(ImportGeoreference, WindowsOfTheGlobalTilesLieAroundTheirCentre) {
    using namespace testing;
    const MemorySource gtopo("/d/E100N40.DEM", "", GtopoSize);
    const ImportResult g = readGtopo30(gtopo, {40, 100}, {39, 101});
    EXPECT_EQ(g.georef, (Georeference{std::string(Wgs84Wkt), 100, 40, 1.0 / 120, 1.0 / 120}));
    const MemorySource glcc("/d/gusgs2_0ll.img", "", GlccSize);
    const ImportResult c = readGlcc(glcc, {-35, -60});
    EXPECT_EQ(c.georef, (Georeference{std::string(Wgs84Wkt), -61, -34, 1.0 / 120, 1.0 / 120}));
}

// The tile's header places the window as a GIS reads it: the corner as it
// stands, rows from the top of the 6000 rows.
TEST(ImportGeoreference, SrtmWindowFromTheTileHeader) {
    TempDir dir;
    const std::string path = dir.path("srtm_64_05.asc");
    writeBytes(path, testing::srtmFile(100, 100));
    const ImportResult r = readSrtm(path, readSrtmTile(path), {39, 40, 135, 20});
    ASSERT_TRUE(r.georef);
    const double cell = 0.00083333333333333;
    EXPECT_EQ(r.georef->crs, Wgs84Wkt);
    EXPECT_EQ(r.georef->originX, 134.99958333333 + 100 * cell);
    EXPECT_EQ(r.georef->originY, (34.99958333333 + 6000 * cell) - 100 * cell);
    EXPECT_EQ(r.georef->cellWidth, cell);
    EXPECT_EQ(r.georef->cellHeight, cell);
    // A header without a cellsize line places nothing.
    writeBytes(path, "ncols 6000\nnrows 6000\nxllcorner 135\nyllcorner 35\nNODATA_value -9999\n");
    EXPECT_FALSE(readSrtmTile(path).cells);
}

}  // namespace
}  // namespace tessel2
