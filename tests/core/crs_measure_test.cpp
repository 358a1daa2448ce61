#include "core/geo/crs_measure.h"

#include <gtest/gtest.h>

#include <string>

#include "core/geo/georeference.h"

namespace tessel2 {
namespace {

using Kind = CrsMeasure::Kind;

constexpr Ellipsoid Grs80{6378137, 1 / 298.257222101};
constexpr Ellipsoid Bessel{6377397.155, 1 / 299.1528128};
constexpr Ellipsoid Wgs84{6378137, 1 / 298.257223563};

TEST(CrsMeasure, KindEllipsoidAndUnitOfTheCrss) {
    struct Case {
        std::string wkt;
        Kind kind;
        std::optional<Ellipsoid> ellipsoid;
        double metresPerUnit;
    };
    const Case cases[] = {
        {std::string(Jgd2011Wkt), Kind::Geographic, Grs80, 1},
        {std::string(TokyoDatumWkt), Kind::Geographic, Bessel, 1},
        {std::string(Wgs84Wkt), Kind::Geographic, Wgs84, 1},
        {std::string(WebMercatorWkt), Kind::WebMercator, Wgs84, 1},
        {tokyoPlaneRectangularWkt(9), Kind::Projected, Bessel, 1},
        // As an ESRI .prj names JGD2011, blanks and an end-of-file mark around it.
        {" GEOGCS[\"GCS_JGD_2011\",DATUM[\"D_JGD_2011\",SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],"
         "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]\r\n\x1a",
         Kind::Geographic, Grs80, 1},
        // WKT 2: the unit of the axes, not that of the parameters before them.
        {R"wkt(PROJCRS["x",BASEGEOGCRS["NAD83",DATUM["North American Datum 1983",ELLIPSOID["GRS 1980",6378137,)wkt"
         R"wkt(298.257222101,LENGTHUNIT["metre",1]]]],CONVERSION["c",METHOD["m"],PARAMETER["False easting",2000000,)wkt"
         R"wkt(LENGTHUNIT["metre",1]]],CS[Cartesian,2],AXIS["easting (X)",east,ORDER[1],)wkt"
         R"wkt(LENGTHUNIT["US survey foot",0.304800609601219]],AXIS["northing (Y)",north,ORDER[2],)wkt"
         R"wkt(LENGTHUNIT["US survey foot",0.304800609601219]],ID["EPSG",2227]])wkt",
         Kind::Projected, Grs80, 0.304800609601219},
        // WKT 1: the projected system's own unit, not its geographic one's.
        {R"wkt(PROJCS["y",GEOGCS["NAD83",DATUM["D",SPHEROID["GRS 1980",6378137,298.257222101]],)wkt"
         R"wkt(UNIT["degree",0.0174532925199433]],PROJECTION["Lambert_Conformal_Conic_2SP"],)wkt"
         R"wkt(UNIT["foot",0.3048],AXIS["Easting",EAST],AXIS["Northing",NORTH]])wkt",
         Kind::Projected, Grs80, 0.3048},
        // An ellipsoid in km; a sphere (inverse flattening 0).
        {R"wkt(GEODCRS["z",DATUM["d",ELLIPSOID["e",6378.137,298.257222101,LENGTHUNIT["kilometre",1000]]],)wkt"
         R"wkt(CS[ellipsoidal,2]])wkt",
         Kind::Geographic, Grs80, 1},
        {R"(GEOGCS["s",DATUM["d",SPHEROID["Sphere",6371000,0]],UNIT["degree",0.0174532925199433]])", Kind::Geographic,
         Ellipsoid{6371000, 0}, 1},
        // Geocentric: no longitude and latitude.
        {R"(GEODCRS["g",DATUM["d",ELLIPSOID["GRS 1980",6378137,298.257222101]],CS[Cartesian,3]])", Kind::Unknown, Grs80,
         1},
        // A flattening that is none, a text that is no WKT.
        {R"(GEOGCS["b",DATUM["d",SPHEROID["x",6378137,0.5]]])", Kind::Geographic, std::nullopt, 1},
        {R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563])", Kind::Unknown, std::nullopt,
         1},
        {"", Kind::Unknown, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        const CrsMeasure m = crsMeasure(c.wkt);
        EXPECT_EQ(m.kind, c.kind) << c.wkt;
        ASSERT_EQ(m.ellipsoid.has_value(), c.ellipsoid.has_value()) << c.wkt;
        if (c.ellipsoid) {
            EXPECT_DOUBLE_EQ(m.ellipsoid->a, c.ellipsoid->a) << c.wkt;
            EXPECT_DOUBLE_EQ(m.ellipsoid->f, c.ellipsoid->f) << c.wkt;
        }
        EXPECT_DOUBLE_EQ(m.metresPerUnit, c.metresPerUnit) << c.wkt;
        EXPECT_EQ(isGeographicCrs(c.wkt), c.kind == Kind::Geographic) << c.wkt;
    }
}

// A hostile .prj nests without end: refused, the stack intact.
TEST(CrsMeasure, DeepNestingIsNoCrs) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "A[";
    for (int i = 0; i < 100000; ++i) deep += "]";
    EXPECT_EQ(crsMeasure(deep).kind, Kind::Unknown);
}

}  // namespace
}  // namespace tessel2
