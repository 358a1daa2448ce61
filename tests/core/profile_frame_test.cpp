#include "core/terrain/profile_frame.h"

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/terrain/profile_line.h"

namespace tessel2 {
namespace {

constexpr double Degree = std::numbers::pi / 180;

// A flat grid of xCount by yCount cells; only where it lies matters here.
struct FlatGrid {
    std::unique_ptr<Grid> cells = std::make_unique<Grid>();
    ProfileGrid grid;
    FlatGrid(int xCount, int yCount, double xSizeKm, double ySizeKm)
        : grid{{cells.get(), xCount, yCount}, {}, xSizeKm, ySizeKm} {}
};

// GeographicLib's geodesic between successive vertices, summed: the length
// of the line at each vertex.
std::vector<double> vertexLengths(const std::vector<LonLat>& vertices, double a, double f) {
    const GeographicLib::Geodesic earth(a, f);
    std::vector<double> lengths = {0};
    for (size_t i = 1; i < vertices.size(); ++i) {
        double s12 = 0;
        earth.Inverse(vertices[i - 1].lat, vertices[i - 1].lon, vertices[i].lat, vertices[i].lon, s12);
        lengths.push_back(lengths.back() + s12);
    }
    return lengths;
}

std::vector<double> vertexDistances(const Profile& p) {
    std::vector<double> d;
    for (const ProfileSample& s : p.samples)
        if (s.vertex) d.push_back(s.distance);
    return d;
}

// A survey 10 m grid (cells of 0.4" by 0.4", 1125 x 750 of them: one second
// mesh) near Tokyo. A line runs straight in longitude and latitude; the
// geodesic between two vertices bulges off it by some 3 m over 13 km, so the
// two lengths differ by about 2 mm (8 h² / 3 L), except along a meridian,
// which is a geodesic. The datums' ellipsoids tell the lengths apart by metres.
TEST(ProfileFrame, GeodesicLengthOnTheDatumsEllipsoid) {
    const FlatGrid mesh(1125, 750, 11.29, 9.26);
    const Georeference place{"", 139.75, 35.75, 1.0 / 9000, 1.0 / 9000};
    struct Line {
        std::vector<LonLat> vertices;
        double tolerance;  // metres
    };
    const Line lines[] = {
        {{{139.7512, 35.6672}, {139.8609, 35.7466}, {139.8011, 35.6905}}, 1e-2},
        {{{139.8, 35.6672}, {139.8, 35.7466}}, 1e-6},
    };
    // JGD2011's own WKT 2, as gdalsrsinfo -o wkt2 EPSG:6668 writes it.
    const std::string jgd2011Wkt2 =
        R"wkt(GEOGCRS["JGD2011",DATUM["Japanese Geodetic Datum 2011",ELLIPSOID["GRS 1980",6378137,298.257222101,)wkt"
        R"wkt(LENGTHUNIT["metre",1]]],PRIMEM["Greenwich",0,ANGLEUNIT["degree",0.0174532925199433]],CS[ellipsoidal,2],)wkt"
        R"wkt(AXIS["geodetic latitude (Lat)",north,ORDER[1],ANGLEUNIT["degree",0.0174532925199433]],)wkt"
        R"wkt(AXIS["geodetic longitude (Lon)",east,ORDER[2],ANGLEUNIT["degree",0.0174532925199433]],ID["EPSG",6668]])wkt";
    struct Case {
        std::string crs;
        double a, f;
    };
    const Case cases[] = {
        {std::string(Jgd2011Wkt), 6378137, 1 / 298.257222101},
        {jgd2011Wkt2, 6378137, 1 / 298.257222101},
        {std::string(Jgd2000Wkt), 6378137, 1 / 298.257222101},
        {std::string(TokyoDatumWkt), 6377397.155, 1 / 299.1528128},
        {std::string(Wgs84Wkt), 6378137, 1 / 298.257223563},
    };
    std::vector<double> totals;
    for (const Case& c : cases) {
        Georeference g = place;
        g.crs = c.crs;
        const ProfileFrame frame(mesh.grid, g);
        ASSERT_EQ(frame.distance(), ProfileFrame::Distance::Geodesic) << c.crs;
        ASSERT_TRUE(frame.hasLonLat());
        for (const Line& line : lines) {
            const Profile p = takeProfile(mesh.grid, frame, verticesFromLonLat(frame, line.vertices));
            const std::vector<double> expected = vertexLengths(line.vertices, c.a, c.f), got = vertexDistances(p);
            ASSERT_EQ(got.size(), expected.size());
            for (size_t i = 0; i < got.size(); ++i)
                EXPECT_NEAR(got[i], expected[i], line.tolerance) << c.crs << " vertex " << i;
            EXPECT_GT(p.samples.size(), 1500u);  // about every 5 m
            totals.push_back(p.samples.back().distance);
            // The vertices come back as they were given.
            size_t v = 0;
            for (const ProfileSample& s : p.samples)
                if (s.vertex) {
                    EXPECT_NEAR(s.lon, line.vertices[v].lon, 1e-12);
                    EXPECT_NEAR(s.lat, line.vertices[v].lat, 1e-12);
                    ++v;
                }
        }
    }
    EXPECT_GT(std::fabs(totals[0] - totals[6]), 1.0);  // GRS 80 against Bessel 1841
}

// The survey's elevation tiles in Web Mercator: its metres grow by
// 1 / cos(latitude), some 23 % at Tokyo, so the length is taken on the
// WGS 84 ellipsoid from the longitudes and latitudes the sphere gives.
TEST(ProfileFrame, WebMercatorIsMeasuredOnTheEllipsoid) {
    const double cell = 2 * std::numbers::pi * 6378137 / (256 << 14);  // zoom level 14
    const FlatGrid tiles(1024, 1024, 7.96, 7.96);
    const Georeference g{std::string(WebMercatorWkt), 15556000, 4258000, cell, cell};
    const ProfileFrame frame(tiles.grid, g);
    ASSERT_EQ(frame.distance(), ProfileFrame::Distance::Geodesic);
    // The centre of the last cell, from the inverse written the other way round.
    const double x = g.originX + 1023.5 * cell, y = g.originY - 1023.5 * cell;
    const LonLat corner = frame.lonLat({7.96 * 1023.5 / 1024, 7.96 * 1023.5 / 1024});
    EXPECT_NEAR(corner.lon, x / 6378137 / Degree, 1e-11);
    EXPECT_NEAR(corner.lat, (2 * std::atan(std::exp(y / 6378137)) - std::numbers::pi / 2) / Degree, 1e-11);

    const std::vector<LonLat> line = {{139.752, 35.624}, {139.801, 35.661}};
    const Profile p = takeProfile(tiles.grid, frame, verticesFromLonLat(frame, line));
    EXPECT_NEAR(p.samples.back().distance, vertexLengths(line, 6378137, 1 / 298.257223563).back(), 1e-3);
    EXPECT_NEAR(p.samples.back().lon, line[1].lon, 1e-12);
    EXPECT_NEAR(p.samples.back().lat, line[1].lat, 1e-12);
}

// A projected CRS measures in its own unit, given in metres; a grid without
// a CRS in the km of its extents.
TEST(ProfileFrame, PlaneDistancesInTheUnitOfTheCrs) {
    // EPSG:2227 as gdalsrsinfo -o wkt1 writes it: US survey feet.
    const std::string californiaFeet =
        R"wkt(PROJCS["NAD83 / California zone 3 (ftUS)",GEOGCS["NAD83",DATUM["North_American_Datum_1983",)wkt"
        R"wkt(SPHEROID["GRS 1980",6378137,298.257222101,AUTHORITY["EPSG","7019"]],AUTHORITY["EPSG","6269"]],)wkt"
        R"wkt(PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],)wkt"
        R"wkt(AUTHORITY["EPSG","4269"]],PROJECTION["Lambert_Conformal_Conic_2SP"],PARAMETER["latitude_of_origin",36.5],)wkt"
        R"wkt(PARAMETER["central_meridian",-120.5],PARAMETER["standard_parallel_1",38.4333333333333],)wkt"
        R"wkt(PARAMETER["standard_parallel_2",37.0666666666667],PARAMETER["false_easting",6561666.667],)wkt"
        R"wkt(PARAMETER["false_northing",1640416.667],UNIT["US survey foot",0.304800609601219,AUTHORITY["EPSG","9003"]],)wkt"
        R"wkt(AXIS["Easting",EAST],AXIS["Northing",NORTH],AUTHORITY["EPSG","2227"]])wkt";
    // 100 x 100 cells whose extents say 1 km by 2 km: the line from the
    // centre of cell [1][1] to that of [4][5] runs 3 cells east and 4 south.
    const FlatGrid grid(100, 100, 1, 2);
    const std::vector<PointKm> line = {{0.005, 0.01}, {0.035, 0.09}};
    struct Case {
        std::optional<Georeference> georef;
        ProfileFrame::Distance kind;
        double metres;
    };
    const Case cases[] = {
        {Georeference{californiaFeet, 6000000, 2000000, 10, 10}, ProfileFrame::Distance::Projected,
         50 * 0.304800609601219},
        {Georeference{tokyoPlaneRectangularWkt(9), -30000, 12000, 5, 5}, ProfileFrame::Distance::Projected, 25},
        {std::nullopt, ProfileFrame::Distance::Extents, 1000 * std::hypot(0.03, 0.08)},
        {Georeference{"", 0, 0, 10, 10}, ProfileFrame::Distance::Extents, 1000 * std::hypot(0.03, 0.08)},
    };
    for (const Case& c : cases) {
        const ProfileFrame frame(grid.grid, c.georef);
        EXPECT_EQ(frame.distance(), c.kind);
        EXPECT_FALSE(frame.hasLonLat());
        const Profile p = takeProfile(grid.grid, frame, line);
        EXPECT_FALSE(p.hasLonLat);
        EXPECT_NEAR(p.samples.back().distance, c.metres, 1e-9) << c.metres;
        EXPECT_THROW(frame.pointKm({139, 35}), Error);
    }
}

TEST(ProfileFrame, ALineBeyondThePoleIsRefused) {
    const FlatGrid grid(10, 10, 11.1, 11.1);
    const Georeference nearThePole{std::string(Wgs84Wkt), 0, 89.95, 0.01, 0.01};
    const ProfileFrame frame(grid.grid, nearThePole);
    const std::vector<PointKm> northwards = {{5, 5}, {5, -10}};
    try {
        takeProfile(grid.grid, frame, northwards);
        ADD_FAILURE() << "a line beyond the pole was measured";
    } catch (const Error& e) {
        EXPECT_NE(e.english().find("beyond latitude"), std::string::npos) << e.english();
    }
}

}  // namespace
}  // namespace tessel2
