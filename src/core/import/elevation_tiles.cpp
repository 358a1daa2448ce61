/*
 * Finds elevation tiles stored as Z/X/Y.png and joins them into one import result.
 * findElevationTiles settles on one zoom level, refuses tiles outside its range and duplicates,
 * and returns the tiles sorted with their bounds. readElevationTiles relies on those bounds to
 * place each tile, decodes the pictures one at a time through the caller's reader, and passes
 * their heights row by row to a BlockGrid. Gaps are filled only after the blocks are averaged, and
 * the position is then worked out in Web Mercator metres.
 */
#include "core/import/elevation_tiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <system_error>
#include <tuple>

#include "core/geo/georeference.h"
#include "core/import/block_grid.h"
#include "core/import/gap_fill.h"

namespace tessel2 {

namespace {

namespace fs = std::filesystem;

std::string str(long long n) { return std::to_string(n); }

// The sphere of Web Mercator, in metres.
constexpr long double EarthRadius = 6378137.0L;

// A name that is a whole number of at most ten digits, without a sign.
std::optional<long long> wholeName(std::string_view name) {
    // Ten digits fit a long long, so the parse cannot overflow. Leading zeros are accepted, so
    // "015" and "15" both give 15; the end check below refuses names such as "15a".
    if (name.empty() || name.size() > 10) return std::nullopt;
    long long n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (error != std::errc() || end != name.data() + name.size() || name.front() == '-') return std::nullopt;
    return n;
}

// "Y.png", ".png" in any case.
std::optional<long long> tileRow(const std::string& name) {
    // The shortest match is one digit and the four characters of ".png".
    if (name.size() < 5) return std::nullopt;
    std::string extension = name.substr(name.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    if (extension != ".png") return std::nullopt;
    return wholeName(std::string_view(name).substr(0, name.size() - 4));
}

// The entries of a folder (none when it cannot be listed).
std::vector<fs::directory_entry> entries(const fs::path& folder) {
    std::vector<fs::directory_entry> result;
    std::error_code error;
    // The error_code overloads end the loop on a failure instead of throwing.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) result.push_back(*it);
    return result;
}

bool isFolder(const fs::directory_entry& e) {
    std::error_code error;
    return e.is_directory(error);
}

bool isFile(const fs::directory_entry& e) {
    std::error_code error;
    return e.is_regular_file(error);
}

// The tiles in the folders of one zoom level (one folder "15", or "15" and
// "015" beside it), each with the path it was listed under.
std::vector<TileFile> tilesOfZoom(const std::vector<fs::path>& zoomFolders) {
    std::vector<TileFile> tiles;
    for (const fs::path& zoomFolder : zoomFolders)
        for (const fs::directory_entry& column : entries(zoomFolder)) {
            // The name is tested first, so the file system is asked only about entries that could
            // be a column.
            const auto x = wholeName(column.path().filename().string());
            if (!x || !isFolder(column)) continue;
            for (const fs::directory_entry& file : entries(column.path()))
                if (const auto y = tileRow(file.path().filename().string()); y && isFile(file))
                    tiles.push_back({*x, *y, file.path().string()});
        }
    return tiles;
}

long double degrees(long double radians) { return radians * 180 / std::numbers::pi_v<long double>; }

}  // namespace

// Joins the channels into a 24-bit two's complement number of hundredths of a metre. (0, 4, 210)
// is 1024 + 210 = 1234, or 12.34 m; (255, 255, 156) is 16777116 - 16777216 = -100, or -1 m. The
// pattern 2^23 and a fully transparent pixel mean no value and give NaN.
float tileHeight(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    constexpr std::int32_t NoValue = 1 << 23;
    const std::int32_t x = (std::int32_t{r} << 16) | (std::int32_t{g} << 8) | b;
    if (x == NoValue || a == 0) return std::numeric_limits<float>::quiet_NaN();
    const std::int32_t hundredths = x < NoValue ? x : x - (1 << 24);
    // The quotient of a whole number below 2^24 by 100 never lies halfway
    // between two floats, nor within half a double's step of such a point:
    // the double quotient rounds to the float of the exact value.
    return static_cast<float>(hundredths / 100.0);
}

void checkTileSize(long long width, long long height, const std::string& path) {
    if (width != TileSide || height != TileSide)
        throw Error("タイル \"" + path + "\" は " + str(width) + " × " + str(height) + " 画素です（標高タイルは 256 × 256 画素）。",
                    path + ": the tile is " + str(width) + " x " + str(height) + " pixels; elevation tiles are 256 x 256");
}

TileSet findElevationTiles(const std::string& folder, std::optional<int> zoom) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw Error("フォルダ \"" + folder + "\" がありません。", folder + ": no such folder");
    // The folders of each zoom level, by the number their names make.
    std::map<int, std::vector<fs::path>, std::greater<>> zoomFolders;
    // The map is ordered from the highest zoom down, and folders such as "15" and "015" share one
    // entry. The limit is checked before the cast to int.
    for (const fs::directory_entry& e : entries(folder))
        if (const auto z = wholeName(e.path().filename().string()); z && *z <= HighestZoom && isFolder(e))
            zoomFolders[static_cast<int>(*z)].push_back(e.path());
    TileSet set;
    set.folder = folder;
    // Takes the highest zoom that really holds tiles: if folder 15 is empty and 14 is not, 14 is
    // used. When a zoom is requested, the others are passed over and there is no fallback.
    for (const auto& [z, folders] : zoomFolders) {
        if (zoom && z != *zoom) continue;
        set.zoom = z;
        set.tiles = tilesOfZoom(folders);
        if (!set.tiles.empty()) break;
    }
    if (set.tiles.empty())
        throw Error("フォルダ \"" + folder + "\" には標高タイル（" + (zoom ? str(*zoom) : std::string("Z")) +
                        "/X/Y.png）がありません。",
                    folder + ": the folder holds no elevation tiles " + (zoom ? str(*zoom) : std::string("Z")) + "/X/Y.png");
    // Zoom 3 has 8 tiles a side, numbered 0 to 7. Only the upper bound needs a test because
    // wholeName refuses a minus sign.
    const long long side = 1LL << set.zoom;
    for (const TileFile& t : set.tiles)
        if (t.x >= side || t.y >= side)
            throw Error("タイル \"" + t.path + "\" はズーム " + str(set.zoom) + " のタイル（X、Y は 0～" + str(side - 1) +
                            "）ではありません。",
                        t.path + ": not a tile of zoom " + str(set.zoom) + " (X and Y are 0.." + str(side - 1) + ")");
    // Sorting by row, then column, brings duplicates together and puts the lowest and highest rows
    // at the ends. The path as last key makes the order, and so the error messages, independent of
    // how the folders were listed.
    std::sort(set.tiles.begin(), set.tiles.end(), [](const TileFile& a, const TileFile& b) {
        return std::tie(a.y, a.x, a.path) < std::tie(b.y, b.x, b.path);
    });
    // Two files can name one tile through leading zeros, as "5.png" and "05.png" do, or through
    // folders "15" and "015".
    const auto same = std::adjacent_find(set.tiles.begin(), set.tiles.end(),
                                         [](const TileFile& a, const TileFile& b) { return a.x == b.x && a.y == b.y; });
    if (same != set.tiles.end()) {
        const std::string tile = str(set.zoom) + "/" + str(same->x) + "/" + str(same->y);
        const std::string& other = std::next(same)->path;
        throw Error("ファイル \"" + same->path + "\" と \"" + other + "\" はどちらもタイル " + tile +
                        " です（どちらか一つにしてください）。",
                    same->path + " and " + other + " are both the tile " + tile + "; keep one of them");
    }
    // The columns need a search of their own, since the sort puts rows first.
    const auto [minX, maxX] = std::minmax_element(set.tiles.begin(), set.tiles.end(),
                                                  [](const TileFile& a, const TileFile& b) { return a.x < b.x; });
    set.minX = minX->x;
    set.maxX = maxX->x;
    set.minY = set.tiles.front().y;
    set.maxY = set.tiles.back().y;
    return set;
}

ImportResult readElevationTiles(const TileSet& set, int reduce, const TileReader& read) {
    const ReducedGrid cells{set.width(), set.height(), reduce, "標高タイル", "the elevation tiles"};
    ImportResult r = newReducedResult(cells, "標高", "m");
    const int xCount = r.header.XCount, yCount = r.header.YCount;
    // The source cells that whole blocks cover. Three tiles across are 768 cells; reduced by 400
    // they give 1 column and a used width of 400, so the tile starting at 512 is skipped without
    // being read.
    const long long usedWidth = static_cast<long long>(xCount) * reduce;
    const long long usedHeight = static_cast<long long>(yCount) * reduce;
    BlockGrid grid(r, cells);
    float heights[TileSide];
    for (const TileFile& tile : set.tiles) {
        const long long left = (tile.x - set.minX) * TileSide, top = (tile.y - set.minY) * TileSide;
        if (left >= usedWidth || top >= usedHeight) continue;  // beyond the last whole block
        const TilePicture picture = read(tile.path);
        // Must come before the loops, which index the pixels as 256 rows of 256 with four bytes
        // each.
        checkTileSize(picture.width, picture.height, tile.path);
        for (int y = 0; y < TileSide; ++y) {
            const std::uint8_t* p = picture.rgba.data() + static_cast<size_t>(y) * TileSide * 4;
            for (int x = 0; x < TileSide; ++x, p += 4) heights[x] = tileHeight(p[0], p[1], p[2], p[3]);
            grid.add(left, top + y, heights, TileSide);
        }
    }
    // With a reduction above 1 the means reach the result only here, so the gaps cannot be filled
    // earlier.
    grid.finish();
    fillImportGaps(r);

    Header& h = r.header;
    h.RegionName = str(set.zoom) + "/" + str(set.minX) + "/" + str(set.minY);
    // Web Mercator: the world's 2 pi R square from (-pi R, pi R), 2^Z tiles a side.
    const long double world = 2 * std::numbers::pi_v<long double> * EarthRadius;
    const long double tile = world / static_cast<long double>(1LL << set.zoom);
    const long double cell = tile / TileSide * reduce;
    // Tile rows count southwards from the north edge, hence the subtraction. At zoom 1, tile 1/1
    // has its north-west corner at (0, 0).
    const long double west = -world / 2 + set.minX * tile, north = world / 2 - set.minY * tile;
    // Measured from the result's own cells, so edge cells left out by the reduction do not widen
    // the extent.
    const long double east = west + xCount * cell, south = north - yCount * cell;
    // The inverse Mercator projection: y = 0 gives the equator, and y = pi R gives about 85.05
    // degrees.
    const auto latitude = [](long double y) { return degrees(std::atan(std::sinh(y / EarthRadius))); };
    setCornerExtents(h, latitude(south), degrees(west / EarthRadius), latitude(north), degrees(east / EarthRadius));
    // Unlike the extents in the header, which are in degrees, the origin and cell size here are in
    // projected metres.
    r.georef = Georeference{std::string(WebMercatorWkt), static_cast<double>(west), static_cast<double>(north),
                            static_cast<double>(cell), static_cast<double>(cell)};
    // The region name contains slashes, so it has to be made into a file title before it can be
    // joined to the folder.
    r.fileTitle = safeFileTitle(h.RegionName) + "_DEMtile.ts2";
    r.filePath = (fs::path(set.folder) / r.fileTitle).string();
    return r;
}

}  // namespace tessel2
