/*
 * Works out a map picture's scale bar, north direction and graticule by carrying points between
 * the frame's CRS and longitude and latitude. The functions collect their points in a Points,
 * which transform overwrites in place, so results are read back by the order in which they were
 * added. A point that cannot be carried over comes back as NaN: at the picture's centre that is an
 * Error, along the frame's edges and the graticule's lines it is skipped. Frames without a CRS are
 * answered before any transform.
 */
#include "gis/map_furniture.h"

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "core/error.h"
#include "gis/gdal_loader.h"

namespace tessel2::gis {

namespace {

// Points between the map's CRS and its datum's longitude and latitude.
struct Points {
    // The two stay equally long: transform passes x.size() as the count for both.
    std::vector<double> x, y;
    void add(double px, double py) {
        x.push_back(px);
        y.push_back(py);
    }
};

// The two texts are the rest of a sentence whose subject is put in front here, so they start with
// a particle or a colon.
[[noreturn]] void failCrs(const Georeference& frame, const std::string& japanese, const std::string& english) {
    const std::string from = frame.crsFile.empty() ? "" : "（\"" + frame.crsFile + "\"）";
    const std::string fromEn = frame.crsFile.empty() ? "" : " (" + frame.crsFile + ")";
    throw Error("データの座標参照系" + from + japanese, "the dataset's coordinate reference system" + fromEn + english);
}

// A single point PROJ cannot take raises nothing here and has to be tested for NaN by the caller.
// std::invalid_argument needs its own handler, since it derives from std::logic_error and not from
// std::runtime_error.
void transform(const Georeference& frame, port::LonLatDirection direction, Points& p) {
    try {
        gdal().lonLat(frame.crs, direction, p.x.data(), p.y.data(), p.x.size());
    } catch (const std::invalid_argument&) {
        failCrs(frame, "（WKT）を GDAL が解釈できません。", ": GDAL does not understand it (WKT)");
    } catch (const std::runtime_error& e) {
        failCrs(frame, "と経緯度の間を変換できません（" + std::string(e.what()) + "）。",
                ": cannot transform between it and longitude and latitude (" + std::string(e.what()) + ")");
    }
}

MapPoint centreOf(const MapPicture& map) {
    const Georeference& f = map.frame;
    // The origin is the top-left corner and rows run south, hence the minus: originY 1000, 200
    // rows of 5 give 1000 - 100 * 5 = 500. Dividing by 2.0 keeps the half pixel of an odd size.
    return {f.originX + map.width / 2.0 * f.cellWidth, f.originY - map.height / 2.0 * f.cellHeight};
}

// The longitude and latitude of the picture's centre.
MapPoint centreLonLat(const MapPicture& map) {
    const MapPoint c = centreOf(map);
    Points p;
    p.add(c.x, c.y);
    transform(map.frame, port::LonLatDirection::FromCrs, p);
    if (std::isnan(p.x[0]))
        failCrs(map.frame, "で、地図の中心の経緯度が求まりません。", ": the map's centre has no longitude and latitude in it");
    return {p.x[0], p.y[0]};
}

// The span of longitudes and latitudes the picture shows.
struct LonLatBox {
    double west, south, east, north;
};

LonLatBox lonLatBox(const MapPicture& map, const MapRect& rect) {
    const MapPoint centre = centreLonLat(map);
    // Along the frame's four edges: on a projected CRS the extremes need not
    // lie at the corners.
    constexpr int Steps = 32;
    Points p;
    for (int i = 0; i <= Steps; ++i) {
        const double t = static_cast<double>(i) / Steps;
        const double x = rect.west + t * (rect.east - rect.west), y = rect.south + t * (rect.north - rect.south);
        p.add(x, rect.north);
        p.add(x, rect.south);
        p.add(rect.west, y);
        p.add(rect.east, y);
    }
    transform(map.frame, port::LonLatDirection::FromCrs, p);
    // Starting from the centre, known to be valid, gives a box even when every edge point is NaN.
    LonLatBox box{centre.x, centre.y, centre.x, centre.y};
    for (std::size_t i = 0; i < p.x.size(); ++i) {
        if (std::isnan(p.x[i])) continue;
        // Longitudes about the centre's, across the antimeridian too.
        const double lon = centre.x + std::remainder(p.x[i] - centre.x, 360.0);
        // With the centre at 179 and an edge point at -179, the remainder of -358 is 2, so lon is
        // 181. The box stays narrow and may run past 180.
        box = {std::min(box.west, lon), std::min(box.south, p.y[i]), std::max(box.east, lon),
               std::max(box.north, p.y[i])};
    }
    // A pole inside the frame: every longitude meets there.
    Points poles;
    // Index 0 is the north pole and 1 the south, as the loop below expects.
    poles.add(centre.x, 90);
    poles.add(centre.x, -90);
    transform(map.frame, port::LonLatDirection::ToCrs, poles);
    for (int i = 0; i < 2; ++i)
        if (!std::isnan(poles.x[i]) && rect.contains({poles.x[i], poles.y[i]})) {
            (i == 0 ? box.north : box.south) = i == 0 ? 90 : -90;
            // The edges alone would miss this, as the pole lies inside them; the box becomes a
            // full circle about the centre.
            box.west = centre.x - 180;
            box.east = centre.x + 180;
        }
    return box;
}

// The multiples of `step` seconds between two angles in degrees, but for
// those on (or a rounding error from) either end.
std::vector<long long> stepsBetween(double from, double to, int step) {
    // Counted in steps, not degrees. From 35 to 35.5 degrees with a step of 600 seconds the ends
    // are 210 and 213, so the result is 211 and 212.
    constexpr double Rounding = 1e-9;
    std::vector<long long> k;
    for (auto i = static_cast<long long>(std::floor(from * 3600 / step + Rounding)) + 1;
         static_cast<double>(i) < to * 3600 / step - Rounding; ++i)
        k.push_back(i);
    return k;
}

}  // namespace

double groundMetresPerPixel(const MapPicture& map) {
    const Georeference& f = map.frame;
    if (f.crs.empty()) return f.cellWidth;
    const MapPoint c = centreOf(map);
    Points p;
    // The two ends of the centre pixel, half a cell to either side.
    p.add(c.x - f.cellWidth / 2, c.y);
    p.add(c.x + f.cellWidth / 2, c.y);
    transform(f, port::LonLatDirection::FromCrs, p);
    if (std::isnan(p.x[0]) || std::isnan(p.x[1]))
        failCrs(f, "で、地図の中心の経緯度が求まりません。", ": the map's centre has no longitude and latitude in it");
    port::Ellipsoid e;
    try {
        e = gdal().ellipsoid(f.crs);
    } catch (const std::exception& error) {
        failCrs(f, "の楕円体が分かりません（" + std::string(error.what()) + "）。",
                ": its ellipsoid is not known (" + std::string(error.what()) + ")");
    }
    double metres = 0;
    // Inverse takes latitude before longitude, hence y before x; the distance is in the unit of
    // e.a, metres.
    GeographicLib::Geodesic(e.a, e.f).Inverse(p.y[0], p.x[0], p.y[1], p.x[1], metres);
    return metres;
}

ScaleBar mapScaleBar(const MapPicture& map, double maxPixels) { return scaleBar(groundMetresPerPixel(map), maxPixels); }

double trueNorthDegrees(const MapPicture& map) {
    const Georeference& f = map.frame;
    if (f.crs.empty()) return 0;
    const MapPoint centre = centreLonLat(map);
    // About a metre either side of the centre, short of a pole.
    constexpr double Step = 1e-5;
    Points p;
    // At a pole only one side is cut: a centre at 90 gives 89.99999 and 90, still two distinct
    // points in south to north order.
    p.add(centre.x, std::max(centre.y - Step, -90.0));
    p.add(centre.x, std::min(centre.y + Step, 90.0));
    transform(f, port::LonLatDirection::ToCrs, p);
    if (std::isnan(p.x[0]) || std::isnan(p.x[1]))
        failCrs(f, "で、地図の中心から北の向きが求まりません。", ": the direction of north at the map's centre cannot be found in it");
    // In pixels, which need not be square.
    const double east = (p.x[1] - p.x[0]) / f.cellWidth, north = (p.y[1] - p.y[0]) / f.cellHeight;
    // East comes first so that 0 is up and angles grow clockwise: east 1, north 1 gives 45.
    return std::atan2(east, north) * 180 / std::numbers::pi;
}

Graticule graticule(const MapPicture& map, int maxLines) {
    Graticule g;
    if (map.frame.crs.empty()) return g;
    const MapRect rect = gridRect(map.frame, map.width, map.height);
    const LonLatBox box = lonLatBox(map, rect);
    g.stepSeconds = graticuleStepSeconds(box.east - box.west, box.north - box.south, maxLines);
    // Each line as short segments, so that it bends as the projection bends
    // it, one segment beyond the span at either end: a line then crosses the
    // frame rather than ending on it.
    constexpr int Segments = 64;
    Points p;
    const auto addLine = [&](bool meridian, long long k) {
        // k and the step are multiplied as integers and divided once, so no error builds up from
        // line to line: 211 * 600 / 3600 is 35.1667 degrees.
        const double at = static_cast<double>(k * g.stepSeconds) / 3600;
        const double from = meridian ? box.south : box.west, to = meridian ? box.north : box.east;
        for (int i = -1; i <= Segments + 1; ++i) {
            // From 30 to 40, i = -1 gives 29.84 and i = 65 gives 40.16. A meridian's latitudes are
            // then held within the poles.
            const double along = from + i * (to - from) / Segments;
            if (meridian)
                p.add(at, std::clamp(along, -90.0, 90.0));
            else
                p.add(along, at);
        }
        // The line's value is brought back to within 180 degrees, 181 becoming -179, while its
        // points keep 181 so that they run on without a jump.
        g.lines.push_back({meridian, meridian ? std::remainder(at, 360.0) : at, {}});
    };
    for (long long k : stepsBetween(box.west, box.east, g.stepSeconds)) addLine(true, k);
    for (long long k : stepsBetween(box.south, box.north, g.stepSeconds)) addLine(false, k);
    transform(map.frame, port::LonLatDirection::ToCrs, p);
    // Must match the count addLine's loop adds, -1 to 65 being 67 points: line n owns the points
    // from n * 67 on. Points that are NaN are dropped only after this split, as dropping them
    // earlier would shift the later lines.
    constexpr std::size_t PerLine = Segments + 3;
    for (std::size_t line = 0; line < g.lines.size(); ++line)
        for (std::size_t i = line * PerLine; i < (line + 1) * PerLine; ++i)
            if (!std::isnan(p.x[i])) g.lines[line].points.push_back({p.x[i], p.y[i]});
    labelAtFrame(g, rect);
    return g;
}

MapFurniture mapFurniture(const MapPicture& map, const FurnitureOptions& options) {
    MapFurniture f;
    f.frame = map.frame;
    f.title = options.title;
    // The parts not asked for keep the defaults of MapFurniture.
    if (options.scaleBar) f.scaleBar = mapScaleBar(map, map.width / 4.0);
    if (options.northArrow) f.northDegrees = trueNorthDegrees(map);
    if (options.graticule && !map.frame.crs.empty()) f.graticule = graticule(map, 6);
    return f;
}

}  // namespace tessel2::gis
