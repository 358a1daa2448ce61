#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/import/import_result.h"
#include "core/io/files.h"

namespace tessel2 {

// A window of 600 x 600 cells (half a degree at 3 arc-seconds) cut out of an
// SRTM tile stored as an ESRI ASCII grid of 6000 x 6000 cells (5 x 5 degrees),
// centred on a point given in degrees and minutes.

// The tile's lower-left corner in whole degrees (xllcorner and yllcorner
// rounded, halves to even); negative: south, west.
struct SrtmTile {
    SrtmTile(int lat = 0, int lon = 0, std::optional<Georeference> cells = std::nullopt)
        : lat(lat), lon(lon), cells(std::move(cells)) {}

    int lat;
    int lon;
    // The whole tile's cells (WGS 84) from the header's corner and cellsize
    // as they stand, which place the windows; nothing when the fifth line
    // holds no positive cellsize.
    std::optional<Georeference> cells;
};

// The centre as the user enters it: positive degrees and minutes; north or
// south and east or west follow from the tile's hemisphere.
struct SrtmCenter {
    int latDeg = 0, latMin = 0, lonDeg = 0, lonMin = 0;
    bool operator==(const SrtmCenter&) const = default;
};

// Where a window starts: its first row and column, counted from 0 at the
// tile's north-west corner.
struct WindowStart {
    std::int64_t row = 0, col = 0;
    bool operator==(const WindowStart&) const = default;
};
// The start of the 600-cell window centred on the point (300 cells in from
// each side); it lies in the tile when both are within 0..5400.
WindowStart srtmWindowStart(const SrtmTile& tile, const SrtmCenter& center);

// Reads the header lines. Throws Error when the file cannot be read, the
// corner is not a number, or ncols or nrows is not 6000 (the window arithmetic
// holds only for whole tiles).
SrtmTile readSrtmTile(const std::string& path);
SrtmTile readSrtmTile(ByteSource& file);
// The centre the dialog proposes: the middle of the tile.
SrtmCenter defaultSrtmCenter(const SrtmTile& tile);

// Reads the window whose first row and column, counted from 0 at the tile's
// north-west corner, are those of a 600-cell window centred on the point.
// Cells of -9999 are 0 and masked; the window's georeference is the tile's
// cells from the window's first row and column. Only the window's lines are parsed; the
// lines before it are skipped without being held. Throws OutsideDataError when
// the window does not lie wholly in the tile, Error when a value is not a
// number or the file ends before the window does.
ImportResult readSrtm(const std::string& path, const SrtmTile& tile, const SrtmCenter& center);
// The same from a source read from its start.
ImportResult readSrtm(ByteSource& file, const SrtmTile& tile, const SrtmCenter& center);

}  // namespace tessel2
