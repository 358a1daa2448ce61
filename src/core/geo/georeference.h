#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/dataset/header.h"
#include "core/error.h"

namespace tessel2 {

// Where a dataset's grid lies: a coordinate reference system and the
// transform of its cells, north up (rows run south, columns east, no
// rotation). Cell [x][y] covers originX + (x - 1) * cellWidth to
// originX + x * cellWidth along the first axis (east) and
// originY - y * cellHeight to originY - (y - 1) * cellHeight along the second
// (north), in the units of the CRS.
struct Georeference {
    std::string crs;        // WKT; empty for the local frame of a dataset without georeference
    double originX = 0;     // the outer top-left corner of cell [1][1]
    double originY = 0;
    double cellWidth = 0;   // > 0
    double cellHeight = 0;  // > 0
    // The .prj the CRS was read from, for the messages about it; empty for a
    // CRS that came with the data. Not part of where the grid lies.
    std::string crsFile{};

    bool operator==(const Georeference& o) const {
        return crs == o.crs && originX == o.originX && originY == o.originY && cellWidth == o.cellWidth &&
               cellHeight == o.cellHeight;
    }
};

// A place in a georeference's CRS: x along its first axis (east), y along
// its second (north), in its units.
struct MapPoint {
    double x = 0;
    double y = 0;
    bool operator==(const MapPoint&) const = default;
};

// Where a place lies on the grid of `g`, in cells from its top-left corner:
// cell [x][y] covers x - 1 .. x across and y - 1 .. y down (its centre lies
// at x - 0.5, y - 0.5). On the frame of a picture, the same in pixels.
struct GridPosition {
    double x = 0;
    double y = 0;
};
inline GridPosition gridPosition(const Georeference& g, MapPoint p) {
    return {(p.x - g.originX) / g.cellWidth, (g.originY - p.y) / g.cellHeight};
}

// The rectangle the cells of a grid (or the pixels of a picture) placed by
// `g` cover in its CRS, `xCount` by `yCount` of them.
struct MapRect {
    double west = 0, south = 0, east = 0, north = 0;
    bool contains(MapPoint p) const { return p.x >= west && p.x <= east && p.y >= south && p.y <= north; }
};
inline MapRect gridRect(const Georeference& g, long long xCount, long long yCount) {
    return {g.originX, g.originY - static_cast<double>(yCount) * g.cellHeight,
            g.originX + static_cast<double>(xCount) * g.cellWidth, g.originY};
}

// The coordinate systems of the built-in imports, as GDAL writes them
// (WKT 1): WGS 84 (EPSG:4326) for the global tiles and SRTM, the Tokyo datum
// (EPSG:4301) for the national survey's meshes, JGD2000 (EPSG:4612) and
// JGD2011 (EPSG:6668) for its FG-GML elevation models, and Web Mercator
// (EPSG:3857) for its elevation tiles.
extern const std::string_view Wgs84Wkt;
extern const std::string_view TokyoDatumWkt;
extern const std::string_view Jgd2000Wkt;
extern const std::string_view Jgd2011Wkt;
extern const std::string_view WebMercatorWkt;

// The Japanese plane rectangular coordinate systems I..XIX on the Tokyo datum
// ("Tokyo / Japan Plane Rectangular CS IX", EPSG:30161..30179), as GDAL
// writes them (WKT 1): transverse Mercator in metres around each zone's
// origin. WKT names the northing first; a georeference's transform, like
// every GIS program's, takes the easting first all the same.
inline constexpr int PlaneRectangularZoneCount = 19;
// `zone` is 1..19.
std::string tokyoPlaneRectangularWkt(int zone);

// The same area in cells `fx` and `fy` times as wide and high, from the same
// top-left corner (halving: 2; resampling to more cells: old count / new count).
Georeference scaledCells(const Georeference& g, long double fx, long double fy);

// The frame a dataset without georeference is written in: metres from the
// lower-left corner of the grid, the spacing from the extents as the program
// shows them (FormatValue), no CRS.
Georeference localFrame(const Header& h);

// The six lines of an ESRI world file: cell width, two rotation terms (0),
// the negative cell height, then the centre of cell [1][1]. The centre is
// written with the digits of an extended-precision value, so that reading it
// back gives the corner's double exactly.
std::string worldFileText(const Georeference& g);

// A world file's transform (the crs is left empty), or nothing with the
// reason in `problem`: fewer or more than six numbers, a rotation term that
// is not 0, a cell width or height that is not positive (north up), or a
// number that is not finite.
std::optional<Georeference> parseWorldFile(std::string_view text, Notice& problem);

// The text of a .prj file as a CRS: one WKT object (a keyword, then its
// bracketed contents with quoted texts, then nothing but blanks). Only the
// form is checked; GDAL judges the contents where it uses them.
bool isWktText(std::string_view text);

// A CRS in WKT as people name it: the name of the outermost object and its
// own authority code, "Tokyo / Japan Plane Rectangular CS IX (EPSG:30169)";
// either alone when the other is missing, empty without both.
std::string crsLabel(std::string_view wkt);
// The EPSG code of a CRS whose own authority is EPSG, as that label shows it.
std::optional<int> epsgCode(std::string_view wkt);

}  // namespace tessel2
