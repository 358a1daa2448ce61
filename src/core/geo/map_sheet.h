#pragma once

#include <optional>
#include <string_view>

#include "core/geo/georeference.h"

namespace tessel2 {

// The sheets of the national large-scale base maps (国土基本図図郭), cut from
// the plane rectangular coordinate systems by distance from each zone's
// origin, and named by a code whose characters go from coarse to fine:
// - 2 digits: the zone, 01..19;
// - 2 letters: the map-information-level 50000 sheet. The area 300 km north
//   and south and 160 km east and west of the origin is cut into 20 rows
//   (A..T from the north) by 8 columns (A..H from the west) of 30 km x 40 km;
//   the row's letter comes first;
// - 2 digits: the level 5000 sheet, that sheet cut 10 x 10 into 3 km x 4 km,
//   the row from the north (0..9), then the column from the west (0..9);
// - 1 digit: the level 2500 sheet, that sheet cut 2 x 2 into 1.5 km x 2 km,
//   numbered 1 2 / 3 4 (north-west, north-east, south-west, south-east).
// "09LD352": zone IX, north edge 39 km south of the origin, west edge 18 km
// west of it.
enum class MapSheetLevel {
    Level5000,  // a code of 6 characters: 4 km x 3 km
    Level2500,  // 7 characters: 2 km x 1.5 km
};

struct MapSheet {
    int zone = 0;      // 1..19
    double west = 0;   // easting of the western edge, metres
    double north = 0;  // northing of the northern edge, metres
    double width = 0;  // east-west extent, metres
    double height = 0;

    bool operator==(const MapSheet&) const = default;
};

// The sheet of the given level whose code a file name begins with (the
// letters in either case), or nothing.
std::optional<MapSheet> mapSheetOf(std::string_view fileName, MapSheetLevel level);

// A grid of `columns` x `rows` cells over the sheet a file name begins with,
// row 1 the northern one, column 1 the western one, in the zone's system on
// the Tokyo datum; nothing when the name begins with no code of that level.
std::optional<Georeference> mapSheetCells(std::string_view fileName, MapSheetLevel level, int columns, int rows);

}  // namespace tessel2
