// The coordinate systems core writes without GDAL, against GDAL's own text of
// the same EPSG codes.

#include <cpl_conv.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include <string>

#include "core/geo/georeference.h"

namespace tessel2 {
namespace {

// EXPECT rather than ASSERT, because ASSERT can only stand in a function that returns void; after
// a failure the comparison still runs on whatever text came out.
std::string gdalWkt1(int epsg) {
    OGRSpatialReference crs;
    EXPECT_EQ(crs.importFromEPSG(epsg), OGRERR_NONE) << epsg;
    char* text = nullptr;
    const char* const options[] = {"FORMAT=WKT1_GDAL", nullptr};
    EXPECT_EQ(crs.exportToWkt(&text, options), OGRERR_NONE) << epsg;
    // exportToWkt allocates the text, so it is copied first and then released with CPLFree.
    std::string wkt = text ? text : "";
    CPLFree(text);
    return wkt;
}

TEST(CrsWkt, AsGdalWritesThem) {
    EXPECT_EQ(Wgs84Wkt, gdalWkt1(4326));
    EXPECT_EQ(TokyoDatumWkt, gdalWkt1(4301));
    EXPECT_EQ(Jgd2000Wkt, gdalWkt1(4612));
    EXPECT_EQ(Jgd2011Wkt, gdalWkt1(6668));
    EXPECT_EQ(WebMercatorWkt, gdalWkt1(3857));
    // Zone n has EPSG code 30160 + n: zone 9 is 30169.
    for (int zone = 1; zone <= PlaneRectangularZoneCount; ++zone)
        EXPECT_EQ(tokyoPlaneRectangularWkt(zone), gdalWkt1(30160 + zone)) << "zone " << zone;
}

}  // namespace
}  // namespace tessel2
