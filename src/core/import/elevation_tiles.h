#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/import/import_result.h"

namespace tessel2 {

// The national survey's elevation tiles (標高タイル): 256 x 256 PNG pictures in
// the web map layout DIR/Z/X/Y.png, each pixel a height in its colour.

inline constexpr int TileSide = 256;

// A tile as the picture reader hands it over: R, G, B, A bytes row by row
// from the top left (A 255 in a tile without alpha).
struct TilePicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Throws Error naming the tile unless it is 256 x 256 pixels.
void checkTileSize(long long width, long long height, const std::string& path);

// The height of a pixel: x = 2^16 R + 2^8 G + B counts hundredths of a metre,
// from 2^23 on as x - 2^24 (below sea level); x = 2^23 (128, 0, 0) is no
// value (NaN), and so is a pixel that alpha makes fully transparent.
float tileHeight(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);

// A tile of a folder: its place on its zoom level, and its file as the
// folder lists it (the name the place was read from: "1.PNG", "01.png").
struct TileFile {
    long long x = 0, y = 0;
    std::string path;
    bool operator==(const TileFile&) const = default;
};

// The tiles of one zoom level of a folder.
struct TileSet {
    std::string folder;
    int zoom = 0;
    std::vector<TileFile> tiles;  // north to south, west to east
    long long minX = 0, minY = 0, maxX = 0, maxY = 0;

    // The grid of pixels over the tiles' bounding box.
    long long width() const { return (maxX - minX + 1) * TileSide; }
    long long height() const { return (maxY - minY + 1) * TileSide; }
};

// The highest zoom level this program reads: its tiles still number fewer
// than 2^31 along an axis.
inline constexpr int HighestZoom = 30;

// Finds the tiles Z/X/Y.png (Z, X and Y whole numbers, ".png" in any case)
// of zoom `zoom`, or of the highest zoom that has a tile; other entries are
// passed over. Each tile is read from the file that was listed. Throws Error
// when there are none, for a tile whose X or Y does not lie on its zoom
// level's 2^Z x 2^Z, and for two files that name the same tile ("1.png" and
// "01.png", "1.png" and "1.PNG", folders "1" and "01"), naming both.
TileSet findElevationTiles(const std::string& folder, std::optional<int> zoom = std::nullopt);

// Reads a tile's picture; throws Error when it is not one.
using TileReader = std::function<TilePicture(const std::string& path)>;

// The tiles as one grid over their bounding box (absent tiles without
// value), blocks of `reduce` x `reduce` pixels averaged into one cell over
// those with a value. Cells without a value are masked and filled by the
// water fill of imports (0 where no value lies near). RegionName is
// "Z/X/Y" of the north-west tile, VariableName "標高", UnitName "m"; the
// extents follow from the corners' latitudes and longitudes as for the
// elevation meshes; the georeference is Web Mercator. Throws Error for a
// picture that is not 256 x 256, when the reduced grid does not get
// 1..1200 cells on each axis and when none of its cells holds a value.
ImportResult readElevationTiles(const TileSet& tiles, int reduce, const TileReader& read);

}  // namespace tessel2
