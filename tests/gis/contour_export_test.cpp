// Contour files read back with OGR: the lines, their attributes and the CRS.

#include "gis/contour_export.h"

#include <cpl_conv.h>
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/error.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// An open line on an index contour and a ring, in cell units.
ContourSet twoLines() {
    ContourSet set;
    set.points = {{1, 1}, {2, 1.5}, {3.25, 1}, {2, 2}, {3, 3}, {1, 3}, {2, 2}};
    set.lines = {{100, true, false, 0, 3}, {102.5, false, true, 3, 4}};
    return set;
}

std::string wktOf(const OGRSpatialReference& crs) {
    char* text = nullptr;
    EXPECT_EQ(crs.exportToWkt(&text), OGRERR_NONE);
    std::string wkt = text ? text : "";
    CPLFree(text);
    return wkt;
}

std::string epsgWkt(int code) {
    OGRSpatialReference crs;
    EXPECT_EQ(crs.importFromEPSG(code), OGRERR_NONE);
    return wktOf(crs);
}

// 10 m cells whose first one's north-west corner lies at (-30000, -10000).
Georeference planeFrame(std::string crs) { return {std::move(crs), -30000, -10000, 10, 10}; }

GDALDatasetUniquePtr openVector(const std::string& path) {
    GDALAllRegister();
    return GDALDatasetUniquePtr(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
}

struct ReadLine {
    double elev;
    int index;
    std::vector<std::pair<double, double>> points;
};

std::vector<ReadLine> readLines(OGRLayer& layer) {
    std::vector<ReadLine> lines;
    for (const auto& feature : layer) {
        const OGRLineString* line = feature->GetGeometryRef()->toLineString();
        ReadLine read{feature->GetFieldAsDouble("elev"), feature->GetFieldAsInteger("index"), {}};
        for (int i = 0; i < line->getNumPoints(); ++i) read.points.emplace_back(line->getX(i), line->getY(i));
        lines.push_back(read);
    }
    return lines;
}

TEST(ContourExport, WritesLinesHeightsIndexAndCrsInEachFormat) {
    const std::string jgd2011PlaneIX = epsgWkt(6677);
    for (const char* name : {"lines.geojson", "lines.gpkg", "lines.shp", "LINES.JSON"}) {
        TempDir dir;
        const std::string path = dir.path(name);
        gis::writeContourFile(path, twoLines(), planeFrame(jgd2011PlaneIX));
        const auto dataset = openVector(path);
        ASSERT_TRUE(dataset) << name;
        OGRLayer& layer = *dataset->GetLayer(0);
        const auto lines = readLines(layer);
        ASSERT_EQ(lines.size(), 2u) << name;
        EXPECT_EQ(lines[0].elev, 100) << name;
        EXPECT_EQ(lines[0].index, 1) << name;
        EXPECT_EQ(lines[1].elev, 102.5) << name;
        EXPECT_EQ(lines[1].index, 0) << name;
        // Cell centre (x, y) lies at -30000 + (x - 0.5) * 10 east, -10000 - (y - 0.5) * 10 north.
        const std::vector<std::pair<double, double>> open = {{-29995, -10005}, {-29985, -10010}, {-29972.5, -10005}};
        EXPECT_EQ(lines[0].points, open) << name;
        ASSERT_EQ(lines[1].points.size(), 4u) << name;
        EXPECT_EQ(lines[1].points.front(), lines[1].points.back()) << name;
        const OGRSpatialReference* crs = layer.GetSpatialRef();
        ASSERT_TRUE(crs) << name;
        OGRSpatialReference expected;
        expected.importFromEPSG(6677);
        const char* const sameExceptNames[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES", nullptr};
        EXPECT_TRUE(crs->IsSame(&expected, sameExceptNames)) << name << "\n" << wktOf(*crs);
    }
}

TEST(ContourExport, WritesALocalFrameWithoutACrs) {
    TempDir dir;
    const Georeference local{"", 0, 870, 10, 10};
    gis::writeContourFile(dir.path("local.shp"), twoLines(), local);
    EXPECT_FALSE(std::filesystem::exists(dir.path("local.prj")));
    gis::writeContourFile(dir.path("local.gpkg"), twoLines(), local);
    const auto gpkg = openVector(dir.path("local.gpkg"));
    ASSERT_TRUE(gpkg);
    // A GeoPackage's "undefined Cartesian" entry rather than its "undefined geographic" one.
    const OGRSpatialReference* crs = gpkg->GetLayer(0)->GetSpatialRef();
    ASSERT_TRUE(crs);
    EXPECT_FALSE(crs->IsGeographic());
    EXPECT_EQ(readLines(*gpkg->GetLayer(0))[0].points[0], (std::pair<double, double>{5, 865}));
}

TEST(ContourExport, GeoJsonNamesTheCrsByItsEpsgCodeOrRefusesIt) {
    OGRSpatialReference utm;  // UTM 54 N on WGS 84, with no code of its own
    utm.SetWellKnownGeogCS("WGS84");
    utm.SetUTM(54, TRUE);
    OGRSpatialReference custom;  // a transverse Mercator no EPSG entry defines
    custom.SetWellKnownGeogCS("WGS84");
    custom.SetTM(36, 139.8333, 0.9999, 1234, 0);
    // JGD2011 / Japan Plane Rectangular CS IX as a .prj may say it: no code anywhere.
    std::string planeIX = epsgWkt(6677);
    for (size_t at; (at = planeIX.find(",AUTHORITY[")) != std::string::npos;)
        planeIX.erase(at, planeIX.find(']', at) + 1 - at);
    ASSERT_EQ(planeIX.find("AUTHORITY"), std::string::npos);
    TempDir dir;
    const std::string path = dir.path("lines.geojson");
    for (const auto& [wkt, code] : {std::pair{wktOf(utm), "EPSG::32654"}, std::pair{planeIX, "EPSG::6677"}}) {
        gis::writeContourFile(path, twoLines(), planeFrame(wkt));
        EXPECT_NE(readBytes(path).find(code), std::string::npos) << readBytes(path).substr(0, 300);
    }

    // Without a code GeoJSON would be read as WGS 84 degrees: refused, and
    // the file written before stays.
    const std::string before = readBytes(path);
    try {
        gis::writeContourFile(path, twoLines(), planeFrame(wktOf(custom)));
        ADD_FAILURE() << "a CRS without an EPSG code was written to GeoJSON";
    } catch (const Error& e) {
        EXPECT_NE(e.english().find(".gpkg"), std::string::npos) << e.english();
    }
    EXPECT_EQ(readBytes(path), before);
    gis::writeContourFile(dir.path("lines.gpkg"), twoLines(), planeFrame(wktOf(custom)));
    EXPECT_TRUE(openVector(dir.path("lines.gpkg")));
}

TEST(ContourExport, RefusesOtherExtensionsNoLineAndBadCrsWritingNothing) {
    TempDir dir;
    for (const char* name : {"lines.kml", "lines", "lines.txt", "lines.shp.bak"})
        EXPECT_THROW(gis::writeContourFile(dir.path(name), twoLines(), planeFrame("")), Error) << name;
    EXPECT_THROW(gis::writeContourFile(dir.path("none.gpkg"), ContourSet{}, planeFrame("")), Error);
    EXPECT_THROW(gis::writeContourFile(dir.path("bad.gpkg"), twoLines(), planeFrame("PROJCS[\"nothing\"]")), Error);
    EXPECT_TRUE(std::filesystem::is_empty(dir.root()));
}

TEST(ContourExport, AShapefileIsReplacedAsAWhole) {
    TempDir dir;
    for (const char* part : {"x.shp", "x.dbf", "x.prj", "x.qix"}) writeBytes(dir.path(part), "old");
    // A folder where the .shx goes: the write fails, after the other parts could have been written.
    std::filesystem::create_directory(dir.path("x.shx"));
    EXPECT_THROW(gis::writeContourFile(dir.path("x.shp"), twoLines(), planeFrame("")), Error);
    for (const char* part : {"x.shp", "x.dbf", "x.prj", "x.qix"}) EXPECT_EQ(readBytes(dir.path(part)), "old") << part;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.root()), {}), 5) << "a temporary file was left";

    // Written: the spatial index and the CRS of the old lines go with them.
    std::filesystem::remove(dir.path("x.shx"));
    gis::writeContourFile(dir.path("x.shp"), twoLines(), planeFrame(""));
    EXPECT_FALSE(std::filesystem::exists(dir.path("x.qix")));
    EXPECT_FALSE(std::filesystem::exists(dir.path("x.prj")));
    const auto dataset = openVector(dir.path("x.shp"));
    ASSERT_TRUE(dataset);
    EXPECT_EQ(dataset->GetLayer(0)->GetFeatureCount(), 2);
}

}  // namespace
}  // namespace tessel2
