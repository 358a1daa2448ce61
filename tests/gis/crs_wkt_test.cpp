// The coordinate systems core writes without GDAL, against GDAL's own text of
// the same EPSG codes.

#include <gtest/gtest.h>

#include "core/geo/georeference.h"
#include "gis/crs_fixtures.h"

namespace tessel2 {
namespace {

using testing::epsgWkt;

TEST(CrsWkt, AsGdalWritesThem) {
    EXPECT_EQ(Wgs84Wkt, epsgWkt(4326));
    EXPECT_EQ(TokyoDatumWkt, epsgWkt(4301));
    EXPECT_EQ(Jgd2000Wkt, epsgWkt(4612));
    EXPECT_EQ(Jgd2011Wkt, epsgWkt(6668));
    EXPECT_EQ(WebMercatorWkt, epsgWkt(3857));
    for (int zone = 1; zone <= PlaneRectangularZoneCount; ++zone)
        EXPECT_EQ(tokyoPlaneRectangularWkt(zone), epsgWkt(30160 + zone)) << "zone " << zone;
}

}  // namespace
}  // namespace tessel2
