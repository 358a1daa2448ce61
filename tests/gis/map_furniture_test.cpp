// The scale bar, the north arrow and the graticule of maps in longitude and
// latitude, UTM, a plane rectangular system and Web Mercator, against the
// ellipsoid's own formulas and PROJ's factors of each projection.

#include "gis/map_furniture.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "gis/crs_fixtures.h"

namespace tessel2 {
namespace {

using testing::epsgWkt;
using testing::transformed;

constexpr double Degree = std::numbers::pi / 180;
constexpr double Grs80Flattening = 1 / 298.257222101, Wgs84Flattening = 1 / 298.257223563;

// The ground length of a short step along the parallel at latitude `lat`,
// `degrees` of longitude, on an ellipsoid: the parallel's radius times the angle.
double alongParallel(double degrees, double lat, double a, double f) {
    const double e2 = f * (2 - f), s = std::sin(lat * Degree);
    return a * std::cos(lat * Degree) / std::sqrt(1 - e2 * s * s) * degrees * Degree;
}

// The projections of UTM 54N and of the plane rectangular system IX, as
// PROJ strings: the EPSG CRS of IX names the northing first, which PROJ's
// factors would take for the easting.
const char* const Utm54 = "+proj=utm +zone=54 +ellps=WGS84";
const char* const PlaneIX = "+proj=tmerc +lat_0=36 +lon_0=139.833333333333 +k=0.9999 +ellps=GRS80";

// PROJ's own factors of a projection at a longitude and latitude.
PJ_FACTORS projFactors(const char* projection, MapPoint lonLat) {
    PJ_CONTEXT* context = proj_context_create();
    PJ* crs = proj_create(context, projection);
    const PJ_FACTORS factors = proj_factors(crs, proj_coord(lonLat.x * Degree, lonLat.y * Degree, 0, 0));
    proj_destroy(crs);
    proj_context_destroy(context);
    return factors;
}

// A picture of `w` x `h` pixels of the given size, centred on a longitude
// and latitude (WGS 84) in an EPSG CRS.
gis::MapPicture centredOn(int epsg, MapPoint lonLat, double pixelWidth, double pixelHeight, int w = 600, int h = 600) {
    const std::string wkt = epsgWkt(epsg);
    const MapPoint c = transformed(epsgWkt(4326), wkt, lonLat);
    return {{wkt, c.x - w / 2.0 * pixelWidth, c.y + h / 2.0 * pixelHeight, pixelWidth, pixelHeight}, w, h};
}

MapPoint centreLonLat(const gis::MapPicture& m, int epsg) {
    const Georeference& f = m.frame;
    return transformed(f.crs, epsgWkt(epsg),
                       {f.originX + m.width / 2.0 * f.cellWidth, f.originY - m.height / 2.0 * f.cellHeight});
}

// The survey tile's area, 138°45' to 138°52'30"E and 35°20' to 35°25'N, in
// pixels of 0.6" x 0.5" (about 15 m square).
gis::MapPicture surveyMap() { return {{std::string(Jgd2011Wkt), 138.75, 35 + 25 / 60.0, 0.6 / 3600, 0.5 / 3600}, 750, 600}; }

TEST(MapFurniture, TheScaleBarIsItsGroundLengthOverTheGroundOfAPixelAtTheCentre) {
    const gis::MapPicture utm = centredOn(32654, {143.5, 43}, 60, 60);
    const gis::MapPicture mercator = centredOn(3857, {139.7, 35}, 40, 40);
    struct Case {
        const char* name;
        gis::MapPicture map;
        std::function<double()> metresPerPixel;  // by the ellipsoid's formulas or PROJ's scale factor
        const char* text;
    };
    const Case cases[] = {
        {"JGD2011 longitude and latitude", surveyMap(),
         [] { return alongParallel(0.6 / 3600, 35.375, 6378137, Grs80Flattening); }, "2 km"},
        // Ground metres are grid metres over the scale factor (1.0001 here).
        {"UTM 54N, 2.5° east of its meridian", utm,
         [&] { return 60 / projFactors(Utm54, centreLonLat(utm, 4326)).parallel_scale; }, "5 km"},
        // Web Mercator's metres are the ground's / cos(latitude): 40 m are 33 m at 35°N.
        {"Web Mercator at 35°N", mercator,
         [&] {
             const double lat = std::atan(std::sinh((mercator.frame.originY - 300 * 40) / 6378137)) / Degree;
             return alongParallel(40 / 6378137.0 / Degree, lat, 6378137, Wgs84Flattening);
         },
         "2 km"},
        {"no georeference: the extents' metres", {{"", 0, 870, 1.45, 1.45}, 600, 600}, [] { return 1.45; }, "200 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double expected = c.metresPerPixel();
        EXPECT_NEAR(gis::groundMetresPerPixel(c.map), expected, expected * 1e-9);
        const ScaleBar bar = gis::mapScaleBar(c.map, 150);
        EXPECT_EQ(bar.text, c.text);
        EXPECT_NEAR(bar.pixels, bar.metres / expected, 1e-6);
        EXPECT_LE(bar.pixels, 150);
        EXPECT_GT(bar.pixels, 150 / 2.5);  // the next round length would be too long
    }
}

TEST(MapFurniture, TheNorthArrowTurnsByTheGridConvergence) {
    struct Case {
        const char* name;
        gis::MapPicture map;
        const char* projection;  // whose convergence PROJ gives (none: a map without convergence)
        double pixelRatio;       // pixel height / width
        double roughly;          // degrees clockwise
    };
    const Case cases[] = {
        // Spherically atan(tan(2.5°) sin(43°)) = 1.705° west of grid north.
        {"UTM 54N east of its meridian", centredOn(32654, {143.5, 43}, 60, 60), Utm54, 1, -1.705},
        {"UTM 54N west of its meridian", centredOn(32654, {139.2, 43}, 60, 60), Utm54, 1, 1.228},
        {"JGD2011 plane rectangular IX, west of 139°50'", centredOn(6677, {139.4, 35.7}, 10, 10), PlaneIX, 1, 0.253},
        // Pixels twice as wide as high turn a direction towards the vertical.
        {"UTM 54N in pixels of 60 x 30 m", centredOn(32654, {143.5, 43}, 60, 30), Utm54, 0.5, -0.853},
        {"JGD2011 longitude and latitude", surveyMap(), nullptr, 1, 0},
        {"Web Mercator", centredOn(3857, {139.7, 35}, 40, 40), nullptr, 1, 0},
        {"no georeference", {{"", 0, 870, 1.45, 1.45}, 600, 600}, nullptr, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double angle = gis::trueNorthDegrees(c.map);
        EXPECT_NEAR(angle, c.roughly, 0.002);
        if (!c.projection) {
            EXPECT_NEAR(angle, 0, 1e-9);
            continue;
        }
        const double convergence = projFactors(c.projection, centreLonLat(c.map, 4326)).meridian_convergence;
        EXPECT_NEAR(angle, -std::atan(std::tan(convergence) * c.pixelRatio) / Degree, 1e-6);
    }
}

TEST(MapFurniture, TheGraticuleOfLongitudeAndLatitudeLiesOnRoundAnglesLabelledAtTheFrame) {
    const gis::MapPicture map = surveyMap();
    // 7.5' x 5': at most 4 lines each, every 2'.
    const Graticule g = gis::graticule(map, 4);
    EXPECT_EQ(g.stepSeconds, 120);
    const MapRect frame = gridRect(map.frame, map.width, map.height);
    std::vector<std::string> meridians, parallels;
    for (const GraticuleLine& line : g.lines) {
        (line.meridian ? meridians : parallels).push_back(angleText(line.degrees, !line.meridian));
        ASSERT_GE(line.points.size(), 2u);
        for (const MapPoint& p : line.points) EXPECT_NEAR(line.meridian ? p.x : p.y, line.degrees, 1e-9);
        // Across the frame, beyond both edges.
        const auto [lowest, highest] = line.meridian ? std::pair{frame.south, frame.north} : std::pair{frame.west, frame.east};
        EXPECT_LT(line.meridian ? line.points.front().y : line.points.front().x, lowest);
        EXPECT_GT(line.meridian ? line.points.back().y : line.points.back().x, highest);
    }
    // Not the lines on the frame's edges (35°20').
    EXPECT_EQ(meridians, (std::vector<std::string>{"138°46′", "138°48′", "138°50′", "138°52′"}));
    EXPECT_EQ(parallels, (std::vector<std::string>{"35°22′", "35°24′"}));
    ASSERT_EQ(g.labels.size(), 12u);
    for (const GraticuleLabel& label : g.labels) {
        switch (label.edge) {
            case FrameEdge::Top: EXPECT_DOUBLE_EQ(label.at.y, frame.north); break;
            case FrameEdge::Bottom: EXPECT_DOUBLE_EQ(label.at.y, frame.south); break;
            case FrameEdge::Left: EXPECT_DOUBLE_EQ(label.at.x, frame.west); break;
            case FrameEdge::Right: EXPECT_DOUBLE_EQ(label.at.x, frame.east); break;
        }
    }
    EXPECT_EQ(g.labels[0].text, "138°46′");
    EXPECT_NEAR(g.labels[0].at.x, 138 + 46 / 60.0, 1e-12);
}

TEST(MapFurniture, TheGraticuleOfAProjectedMapBendsAsPROJBendsIt) {
    // 36 km of UTM 54N, 2.5° east of its meridian, where the meridians lean.
    const gis::MapPicture map = centredOn(32654, {143.5, 43}, 60, 60);
    const Graticule g = gis::graticule(map, 5);
    const MapRect frame = gridRect(map.frame, map.width, map.height);
    int meridians = 0, parallels = 0;
    for (const GraticuleLine& line : g.lines) {
        ++(line.meridian ? meridians : parallels);
        EXPECT_NEAR(std::remainder(line.degrees * 3600, g.stepSeconds), 0, 1e-6) << line.degrees;
        for (const MapPoint& p : line.points) {
            const MapPoint lonLat = transformed(map.frame.crs, epsgWkt(4326), p);
            EXPECT_NEAR(line.meridian ? lonLat.x : lonLat.y, line.degrees, 1e-9);
        }
    }
    EXPECT_GE(meridians, 2);
    EXPECT_LE(meridians, 5);
    EXPECT_GE(parallels, 2);
    EXPECT_LE(parallels, 5);
    int bottom = 0;
    for (const GraticuleLabel& label : g.labels) {
        if (label.edge != FrameEdge::Bottom) continue;
        ++bottom;
        EXPECT_EQ(label.at.y, frame.south);
        // Where the meridian itself meets the edge, to a centimetre.
        const MapPoint lonLat = transformed(map.frame.crs, epsgWkt(4326), label.at);
        EXPECT_EQ(angleText(lonLat.x, false), label.text);
        EXPECT_NEAR(std::remainder(lonLat.x * 3600, g.stepSeconds), 0, 1e-3);
    }
    EXPECT_EQ(bottom, meridians);
}

TEST(MapFurniture, AMapWithoutGeoreferenceHasNoGraticule) {
    EXPECT_TRUE(gis::graticule({{"", 0, 870, 1.45, 1.45}, 600, 600}, 5).lines.empty());
}

}  // namespace
}  // namespace tessel2
