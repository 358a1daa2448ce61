// Vector files as GPS receivers and spreadsheets write them (Python) and as
// ogr2ogr writes them, read and placed on datasets of the survey's kind
// (JGD2011 and Tokyo datum longitude and latitude) and of a UTM GeoTIFF's.

#include "gis/vector_import.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/geo/vector_layer.h"
#include "gis/crs_fixtures.h"
#include "support/shell.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::epsgWkt;
using testing::quote;
using testing::runShell;
using testing::supportScript;
using testing::TempDir;
using testing::transformed;
using testing::writeBytes;

// ASSERT_EQ leaves only this helper: after a failed command the test is marked failed but runs on,
// so later failures may be mere consequences.
void shell(const std::string& command) {
    const testing::CliResult r = runShell(command);
    ASSERT_EQ(r.exitCode, 0) << command << "\n" << r.err;
}

void makeVector(const std::string& arguments) { shell("python3 " + supportScript("make_vector.py") + " " + arguments); }

struct Dataset {
    const char* name;
    Georeference georef;
    long long xCount, yCount;
};

// The survey's 10 m elevation model of one second mesh: 1125 x 750 cells of
// 0.4" in JGD2011, 138°45' to 138°52'30"E, 35°20' to 35°25'N.
Dataset surveyTile() {
    // The origin is the north-west corner and the cell sizes are positive degrees: 1125 x 0.4" is
    // 450" or 7'30" eastward, 750 x 0.4" is 300" or 5' southward.
    return {"JGD2011 survey tile", {std::string(Jgd2011Wkt), 138.75, 35 + 25 / 60.0, 0.4 / 3600, 0.4 / 3600}, 1125, 750};
}

// A 50 m mesh of the survey's older series over the same area: 2.25" x 1.5"
// cells on the Tokyo datum.
Dataset tokyoMesh() {
    return {"Tokyo datum mesh", {std::string(TokyoDatumWkt), 138.75, 35 + 25 / 60.0, 2.25 / 3600, 1.5 / 3600}, 200, 200};
}

// A GeoTIFF of 30 m cells in UTM zone 54 on WGS 84, some 1.7° east of the
// zone's central meridian.
Dataset utmTile() { return {"UTM 54N GeoTIFF", {epsgWkt(32654), 640000, 4800000, 30, 30}, 1200, 1200}; }

// Cells count from 1, eastward and southward from the origin, so a centre lies half a cell short
// of its count: cell (1, 1) of the UTM tile has it at 640015, 4799985.
MapPoint cellCentre(const Georeference& g, int x, int y) {
    return {g.originX + (x - 0.5) * g.cellWidth, g.originY - (y - 0.5) * g.cellHeight};
}

// 17 significant digits bring a double back unchanged, which the tight tolerances below need. Two
// numbers of at most 24 characters, a comma and the terminator fit the buffer.
std::string lonLatText(MapPoint p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g,%.17g", p.x, p.y);
    return text;
}

// Null when GDAL cannot open the file, so the caller checks. The pointer closes the dataset; what
// is taken from it must be gone before.
GDALDatasetUniquePtr openVector(const std::string& path) {
    GDALAllRegister();
    return GDALDatasetUniquePtr(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
}

// Each feature's kind and the number of points of each of its parts.
using Shape = std::pair<FeatureKind, std::vector<size_t>>;
std::vector<Shape> shapes(const VectorLayer& layer) {
    std::vector<Shape> all;
    for (const VectorLayer::Feature& f : layer.features) {
        all.push_back({f.kind, {}});
        for (const VectorLayer::Part& p : layer.partsOf(f)) all.back().second.push_back(p.count);
    }
    return all;
}

// The message of the Error the call throws, or a failure.
template <class Call>
Error refusal(Call call) {
    try {
        call();
    } catch (const Error& e) {
        return e;
    }
    // ADD_FAILURE, as FAIL cannot stand in a function that returns a value. The empty Error lets
    // the caller go on to its next case.
    ADD_FAILURE() << "no Error thrown";
    return Error("", "");
}

// Works backwards from the answer: centres of known cells become longitude and latitude, are
// written in six formats and must come back to those cells. Swapped axes, a half-cell offset or a
// missed transformation would show in the grid position.
TEST(VectorImport, PlacesTheCentresOfCellsOnThoseCellsInEachFormat) {
    struct Cell {
        int x, y;
    };
    for (const Dataset& d : {surveyTile(), utmTile()}) {
        SCOPED_TRACE(d.name);
        const int xMax = static_cast<int>(d.xCount), yMax = static_cast<int>(d.yCount);
        // Opposite corners are among them, where an offset of one cell can leave the dataset. For
        // the survey tile the cells are (1, 1), (17, 700), (562, 376) and (1125, 750).
        const std::vector<Cell> cells = {{1, 1}, {17, yMax - 50}, {xMax / 2, yMax / 2 + 1}, {xMax, yMax}};
        // The cells' centres in longitude and latitude (WGS 84), by GDAL.
        std::string points;
        for (size_t i = 0; i < cells.size(); ++i) {
            const MapPoint lonLat =
                transformed(d.georef.crs, epsgWkt(4326), cellCentre(d.georef, cells[i].x, cells[i].y));
            // Each entry starts with a space, which the splitting into waypoints below relies on.
            points += " c" + std::to_string(i) + "@" + lonLatText(lonLat);
        }
        TempDir dir;
        // ogr2ogr takes the CRS from this file, which keeps the WKT's own quotation marks out of
        // the shell command.
        writeBytes(dir.path("dataset.prj"), d.georef.crs);
        std::string waypoints;
        // Puts wpt= before each point. After the last, find returns npos, and the huge length it
        // leads to makes substr take the rest of the string.
        for (size_t at = points.find(' '); at != std::string::npos; at = points.find(' ', at + 1))
            waypoints += " wpt=" + points.substr(at + 1, points.find(' ', at + 1) - at - 1);
        makeVector("geojson " + quote(dir.path("points.geojson")) + " -" + points);
        makeVector("gpx " + quote(dir.path("points.gpx")) + waypoints);
        // Headings in mixed case: the reader must find its coordinate columns whatever their case.
        makeVector("csv " + quote(dir.path("points.csv")) + " Longitude LAT" + points);
        const std::string from = quote(dir.path("points.geojson"));
        shell("ogr2ogr -f KML " + quote(dir.path("points.kml")) + " " + from);
        // A shapefile in the dataset's own CRS (not named like the CSV,
        // whose CRS its .prj would be), a GeoPackage in JGD2011.
        shell("ogr2ogr -f 'ESRI Shapefile' -t_srs " + quote(dir.path("dataset.prj")) + " " +
              quote(dir.path("cells.shp")) + " " + from);
        shell("ogr2ogr -f GPKG -t_srs EPSG:6668 " + quote(dir.path("points.gpkg")) + " " + from);

        for (const char* file : {"points.geojson", "points.gpx", "points.csv", "points.kml", "cells.shp", "points.gpkg"}) {
            SCOPED_TRACE(file);
            const VectorLayer layer = gis::readVectorLayer(dir.path(file), d.georef, d.xCount, d.yCount);
            ASSERT_EQ(layer.features.size(), cells.size());
            // KML names its attribute "Name"; a shapefile may say "NAME".
            const std::vector<std::string> names = attributeTexts(layer, "name");
            for (size_t i = 0; i < cells.size(); ++i) {
                const VectorLayer::Feature& f = layer.features[i];
                ASSERT_EQ(f.kind, FeatureKind::Point);
                ASSERT_EQ(f.partCount, 1u);
                // Grid positions count cells from 0 at the north-west corner, so the centre of
                // cell 17 is at 16.5, and floor(16.5) + 1 gives 17 back. The tolerance is 30
                // micrometres on the UTM tile.
                const GridPosition at = gridPosition(d.georef, layer.pointsOf(layer.partsOf(f)[0])[0]);
                EXPECT_NEAR(at.x, cells[i].x - 0.5, 1e-6) << "feature " << i;
                EXPECT_NEAR(at.y, cells[i].y - 0.5, 1e-6) << "feature " << i;
                EXPECT_EQ(static_cast<int>(std::floor(at.x)) + 1, cells[i].x);
                EXPECT_EQ(static_cast<int>(std::floor(at.y)) + 1, cells[i].y);
                // Shows that features keep the file's order and their own attributes.
                EXPECT_EQ(names[i], "c" + std::to_string(i));
            }
        }
    }
}

TEST(VectorImport, AGpxTrackInWgs84IsPlacedByProjAsOgr2ogrPlacesIt) {
    for (const Dataset& d : {surveyTile(), tokyoMesh()}) {
        SCOPED_TRACE(d.name);
        TempDir dir;
        writeBytes(dir.path("dataset.prj"), d.georef.crs);
        std::string track = "trk=walk@";
        // From 138.76, 35.34 to 138.7845, 35.3498, within both datasets.
        for (int i = 0; i < 50; ++i)
            track += (i ? ";" : "") + lonLatText({138.76 + i * 0.0005, 35.34 + i * 0.0002});
        // Quoted, since the semicolons between points would end the shell command.
        makeVector("gpx " + quote(dir.path("walk.gpx")) + " " + quote(track));
        // Only the layer tracks is copied, so layer 0 of the result is the track.
        shell("ogr2ogr -f GPKG -t_srs " + quote(dir.path("dataset.prj")) + " " + quote(dir.path("placed.gpkg")) + " " +
              quote(dir.path("walk.gpx")) + " tracks");
        const auto reference = openVector(dir.path("placed.gpkg"));
        ASSERT_TRUE(reference);
        // GetNextFeature hands over ownership. Declared after its dataset, the feature is
        // destroyed before it; line refers into the feature.
        const OGRFeatureUniquePtr expected(reference->GetLayer(0)->GetNextFeature());
        ASSERT_TRUE(expected && expected->GetGeometryRef());
        const OGRLineString& line = *expected->GetGeometryRef()->toMultiLineString()->getGeometryRef(0);

        const VectorLayer layer = gis::readVectorLayer(dir.path("walk.gpx"), d.georef, d.xCount, d.yCount);
        ASSERT_EQ(layer.features.size(), 1u);
        ASSERT_EQ(layer.features[0].kind, FeatureKind::Line);
        const auto points = layer.pointsOf(layer.partsOf(layer.features[0])[0]);
        ASSERT_EQ(points.size(), 50u);
        ASSERT_EQ(line.getNumPoints(), 50);
        for (int i = 0; i < 50; ++i) {
            // 1e-12 degree is about a tenth of a micrometre, so both must have used the same
            // transformation, not merely a similar one.
            EXPECT_NEAR(points[i].x, line.getX(i), 1e-12) << i;
            EXPECT_NEAR(points[i].y, line.getY(i), 1e-12) << i;
        }
        if (d.georef.crs == TokyoDatumWkt) {
            // The Tokyo datum lies some 450 m off WGS 84 here: a reading
            // that took the numbers as they stand would be 8 cells off.
            const double east = (points[0].x - 138.76) * 111320 * std::cos(35.34 * M_PI / 180);
            // A degree of latitude is taken as 110950 m, one of longitude above as 111320 m times
            // the cosine of the latitude, some 90800 m: near enough for bounds this wide.
            const double north = (points[0].y - 35.34) * 110950;
            // The comparison with ogr2ogr would also pass if both left the datum shift out; these
            // bounds around 450 m would not.
            EXPECT_GT(std::hypot(east, north), 300);
            EXPECT_LT(std::hypot(east, north), 600);
        }
    }
}

TEST(VectorImport, ReadsAGpxsWaypointsRoutesAndTracksOnce) {
    TempDir dir;
    const std::string path = dir.path("day.gpx");
    // A bar parts the track's segments and semicolons part points; the shell would act on both,
    // hence the quotation marks.
    makeVector("gpx " + quote(path) + " wpt=summit@138.80,35.36 wpt=hut@138.79,35.35" +
               " 'rte=plan@138.76,35.34;138.77,35.35;138.78,35.36'" +
               " 'trk=walked@138.76,35.34;138.765,35.345|138.77,35.35;138.775,35.352;138.78,35.36'");
    const Dataset d = surveyTile();
    const VectorLayer layer = gis::readVectorLayer(path, d.georef, d.xCount, d.yCount);
    // No feature for the route's and the track's points on their own; a
    // track's segments are its parts.
    const std::vector<Shape> expected = {
        {FeatureKind::Point, {1}}, {FeatureKind::Point, {1}}, {FeatureKind::Line, {3}}, {FeatureKind::Line, {2, 3}}};
    EXPECT_EQ(shapes(layer), expected);
    EXPECT_EQ(attributeTexts(layer, "name"), (std::vector<std::string>{"summit", "hut", "plan", "walked"}));
    EXPECT_EQ(attributeTexts(layer, "ele")[0], "100");
    // Compared exactly: from WGS 84 to JGD2011 the numbers must come through without even a
    // rounding.
    EXPECT_EQ(layer.pointsOf(layer.parts[0])[0], (MapPoint{138.80, 35.36}));
}

TEST(VectorImport, KeepsAMultiGeometryAsOneFeatureAndSplitsACollectionByKind) {
    TempDir dir;
    // Two islands, the first with a lake; a line in two pieces; a point and a line together.
    writeBytes(dir.path("shapes.geojson"), R"({"type": "FeatureCollection", "features": [
{"type": "Feature", "properties": {"name": "islands"}, "geometry": {"type": "MultiPolygon", "coordinates": [
  [[[138.76, 35.34], [138.78, 35.34], [138.78, 35.36], [138.76, 35.36], [138.76, 35.34]],
   [[138.765, 35.345], [138.77, 35.345], [138.77, 35.35], [138.765, 35.345]]],
  [[[138.79, 35.34], [138.80, 35.34], [138.80, 35.35], [138.79, 35.34]]]]}},
{"type": "Feature", "properties": {"name": "river"}, "geometry": {"type": "MultiLineString", "coordinates": [
  [[138.76, 35.35], [138.77, 35.35]], [[138.78, 35.35], [138.79, 35.35], [138.80, 35.36]]]}},
{"type": "Feature", "properties": {"name": "mixed"}, "geometry": {"type": "GeometryCollection", "geometries": [
  {"type": "Point", "coordinates": [138.77, 35.34]},
  {"type": "LineString", "coordinates": [[138.76, 35.36], [138.77, 35.37]]}]}}]})");
    shell("ogr2ogr -f GPKG " + quote(dir.path("shapes.gpkg")) + " " + quote(dir.path("shapes.geojson")));
    const Dataset d = surveyTile();
    for (const char* file : {"shapes.geojson", "shapes.gpkg"}) {
        SCOPED_TRACE(file);
        const VectorLayer layer = gis::readVectorLayer(dir.path(file), d.georef, d.xCount, d.yCount);
        // Rings count their closing point: 5 for the first island, 4 for its lake, 4 for the
        // second island, three parts of one feature. The collection yields two features, so three
        // records become four.
        const std::vector<Shape> expected = {{FeatureKind::Polygon, {5, 4, 4}},
                                             {FeatureKind::Line, {2, 3}},
                                             {FeatureKind::Point, {1}},
                                             {FeatureKind::Line, {2}}};
        EXPECT_EQ(shapes(layer), expected);
        // Both features of the collection carry its attributes.
        EXPECT_EQ(attributeTexts(layer, "name"), (std::vector<std::string>{"islands", "river", "mixed", "mixed"}));
    }
}

TEST(VectorImport, LeavesOutAndCountsFeaturesProjCannotPlace) {
    TempDir dir;
    // A latitude beyond the pole, which no transverse Mercator takes.
    makeVector("geojson " + quote(dir.path("points.geojson")) + " - in@143,43.2 beyond@143,95");
    // The point named in lies within this tile, so the layer as a whole is accepted and only the
    // other point is dropped.
    const Dataset d = utmTile();
    const VectorLayer layer = gis::readVectorLayer(dir.path("points.geojson"), d.georef, d.xCount, d.yCount);
    EXPECT_EQ(layer.unplaced, 1u);
    EXPECT_EQ(unplacedNotice(layer).english,
              dir.path("points.geojson") +
                  ": 1 feature cannot be transformed into the dataset's coordinate reference system and is not shown");
    // The dropped feature must leave neither attributes nor points behind, or names and features
    // would no longer match.
    EXPECT_EQ(attributeTexts(layer, "name"), (std::vector<std::string>{"in"}));
    EXPECT_EQ(layer.points.size(), 1u);
}

TEST(VectorImport, RefusesWhatCannotBePlacedNamingTheFile) {
    TempDir dir;
    writeBytes(dir.path("notes.txt"), "a line of text\n");
    writeBytes(dir.path("empty.geojson"), R"({"type": "FeatureCollection", "features": []})");
    writeBytes(dir.path("plane.csv"), "name,x,y\r\na,-12000.5,3400.25\r\n");
    makeVector("geojson " + quote(dir.path("points.geojson")) + " - a@138.76,35.34");
    shell("ogr2ogr -f 'ESRI Shapefile' " + quote(dir.path("nocrs.shp")) + " " + quote(dir.path("points.geojson")));
    // ogr2ogr put the CRS in this side file; without it the shapefile states none.
    std::filesystem::remove(dir.path("nocrs.prj"));
    const std::string mars =
        R"(GEOGCS["Mars 2000",DATUM["D_Mars_2000",SPHEROID["Mars_2000_IAU_IAG",3396190,169.8944472236118]],)"
        R"(PRIMEM["Greenwich",0],UNIT["Decimal_Degree",0.0174532925199433]])";
    // -a_srs labels the points with the CRS and leaves their numbers alone. GDAL can read this
    // CRS, but nothing leads from coordinates on Mars to the Earth.
    shell("ogr2ogr -f GPKG -a_srs " + quote(mars) + " " + quote(dir.path("mars.gpkg")) + " " +
          quote(dir.path("points.geojson")));
    // More than 7° north of the survey tile: the point can be transformed but misses it.
    makeVector("gpx " + quote(dir.path("sapporo.gpx")) + " wpt=clock@141.3536,43.0626");

    const Dataset d = surveyTile();
    // The WKT names a CRS but gives no datum, so GDAL cannot build one from it.
    const Georeference broken{"GEOGCS[\"broken\"]", 138.75, 35.33, 1e-4, 1e-4};
    struct Case {
        const char* file;
        std::optional<Georeference> georef;
        const char* says;
    };
    const Case cases[] = {
        {"missing.gpx", d.georef, "no such file"},
        {"notes.txt", d.georef, "OGR cannot open it as a vector file"},
        {"empty.geojson", d.georef, "it has no feature with a geometry"},
        {"plane.csv", d.georef, "a CSV needs columns named lon or longitude and lat or latitude"},
        {"nocrs.shp", d.georef, "the layer \"nocrs\" has no coordinate reference system"},
        {"mars.gpkg", d.georef, "cannot be transformed from its coordinate reference system \"Mars 2000\""},
        {"points.geojson", std::nullopt, "the dataset has no georeference"},
        {"points.geojson", broken, "GDAL does not understand the dataset's coordinate reference system"},
        {"sapporo.gpx", d.georef, "the layer lies outside the region"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.path(c.file);
        const Error e = refusal([&] { gis::readVectorLayer(path, c.georef, d.xCount, d.yCount); });
        EXPECT_NE(e.english().find(c.says), std::string::npos) << c.file << ": " << e.english();
        // The English message opens with the path, the Japanese one holds it in quotation marks at
        // a place not fixed here.
        EXPECT_EQ(e.english().find(path + ": "), 0u) << e.english();
        EXPECT_NE(e.japanese().find("\"" + path + "\""), std::string::npos) << e.japanese();
    }
}

// Shapefiles made in Japan are CP932 and often come without a .cpg, their
// .dbf's language byte 0 or 0x57; one that says its encoding is read so.
TEST(VectorImport, ReadsAShapefilesTextsAsCp932UnlessItSaysOtherwise) {
    TempDir dir;
    makeVector("geojson " + quote(dir.path("points.geojson")) + " - 富士山@138.76,35.34");
    const std::string from = quote(dir.path("points.geojson"));
    const Dataset d = surveyTile();
    struct Case {
        const char* name;
        const char* encoding;  // the shapefile's, as ogr2ogr writes it
        bool keepCpg;
        int languageByte;  // written over the .dbf's; -1: as written
    };
    // The first three hold the same CP932 text without a .cpg and differ in the language byte. The
    // last is UTF-8 and says so, so reading every shapefile as CP932 would garble it.
    const Case cases[] = {
        {"cp932_nocpg", "CP932", false, 0},
        {"cp932_ansi", "CP932", false, 0x57},
        {"cp932_ldid", "CP932", false, -1},
        {"utf8_cpg", "UTF-8", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shp = dir.path(std::string(c.name) + ".shp");
        shell("ogr2ogr -f 'ESRI Shapefile' -lco ENCODING=" + std::string(c.encoding) + " " + quote(shp) + " " + from);
        if (!c.keepCpg) std::filesystem::remove(dir.path(std::string(c.name) + ".cpg"));
        if (c.languageByte >= 0) {
            // Both in and out, since out alone would empty the file. The stream closes with this
            // block, so the byte is written before the reader opens the file.
            std::fstream dbf(dir.path(std::string(c.name) + ".dbf"), std::ios::in | std::ios::out | std::ios::binary);
            // Byte 29 of a .dbf's header is its language byte.
            dbf.seekp(29);
            dbf.put(static_cast<char>(c.languageByte));
        }
        const VectorLayer layer = gis::readVectorLayer(shp, d.georef, d.xCount, d.yCount);
        EXPECT_EQ(attributeTexts(layer, "name"), std::vector<std::string>{"富士山"});
    }
}

}  // namespace
}  // namespace tessel2
