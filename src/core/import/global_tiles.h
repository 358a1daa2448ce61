#pragma once

#include <string>

#include "core/import/import_result.h"
#include "core/io/files.h"

namespace tessel2 {

// Windows of 240 x 240 cells (2 x 2 degrees at 30 arc-seconds) cut out of a
// GTOPO30 elevation tile or the GLCC land-cover grid, centred on a point given
// in whole degrees.

struct GeoCenter {
    int lat = 0;  // negative: south
    int lon = 0;  // negative: west
    bool operator==(const GeoCenter&) const = default;
};

// A GTOPO30 tile (4800 x 6000 big-endian 16-bit cells, rows from the north),
// placed by its file name: "E100N40.DEM" is the tile whose north-west corner
// lies at 40 N, 100 E. A first character other than E/e means west, a fifth
// other than N/n south.
struct Gtopo30Tile {
    int lat = 0;  // latitude of the north edge
    int lon = 0;  // longitude of the west edge
};

// Decodes the tile from the file name; throws Error when characters 2-4 or
// 6-7 are not integers.
Gtopo30Tile gtopo30TileOf(const std::string& path);
// The centre the dialog proposes: the tile's north-west window.
GeoCenter defaultGtopo30Center(const Gtopo30Tile& tile);

// Reads the window of a GTOPO30 tile; cells of -9999 are 0 and masked. Reads
// only the 240 rows of the window. Throws OutsideDataError when the window
// does not lie wholly in the tile, Error when the file cannot be read or ends
// before the window's last row.
ImportResult readGtopo30(const std::string& path, const Gtopo30Tile& tile, GeoCenter center);
ImportResult readGtopo30(const ByteSource& file, const Gtopo30Tile& tile, GeoCenter center);

// The GLCC grid: 43200 one-byte cells per row from 180 W, rows from 90 N.
// Centres from -89 to 89 and -179 to 179 fit.
inline constexpr GeoCenter DefaultGlccCenter{35, 135};
// Reads the window of the GLCC grid (unmasked, the mask cleared). Throws
// OutsideDataError for a centre outside the ranges above, Error when the file
// cannot be read or ends before the window's last row.
ImportResult readGlcc(const std::string& path, GeoCenter center);
ImportResult readGlcc(const ByteSource& file, GeoCenter center);

}  // namespace tessel2
