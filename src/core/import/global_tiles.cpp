/*
 * Cuts a square window around a whole-degree centre out of a large raster file and returns it as
 * an ImportResult. The centre becomes a zero-based first row and column, and a window that would
 * leave the grid throws; then the file size is checked, the result made and the rows read one by
 * one by byte offset. The readers that take a path check the centre before opening the file, then
 * hand over to those that take a ByteSource.
 */
#include "core/import/global_tiles.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/dataset/dataset_files.h"
#include "core/io/files.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

constexpr int WindowCells = 240;
constexpr int CellsPerDegree = 120;
constexpr std::int64_t Gtopo30RowBytes = 4800 * 2;
constexpr std::int64_t GlccRowBytes = 43200;
constexpr const char* UsgsTitle = "USGSdata.ts2";
constexpr const char* OutsideMessage = "指定された緯度・経度がデータの範囲にありません。";

[[noreturn]] void failOutside(const std::string& path, GeoCenter c, const std::string& possible) {
    throw OutsideDataError(OutsideMessage, path + ": the latitude and longitude given (" + std::to_string(c.lat) +
                                               ", " + std::to_string(c.lon) + ") lie outside the data; " + possible);
}

std::string rangeText(const char* what, int from, int to) {
    return std::string(what) + " " + std::to_string(from) + " to " + std::to_string(to);
}

// The window's first row must be in the file: a file that ends before its
// last row is refused before anything is read.
void requireRows(const ByteSource& file, std::int64_t firstRow, std::int64_t rowBytes) {
    // Counts through the end of the window's last row: first row 480 in rows of 9600 bytes needs
    // 720 * 9600 = 6912000 bytes. The cast relies on firstRow not being negative, which the window
    // functions ensure.
    const std::uint64_t needed = static_cast<std::uint64_t>((firstRow + WindowCells) * rowBytes);
    if (file.size() < needed)
        failImport(file.path(),
                   "ファイルが短すぎます（" + std::to_string(file.size()) + " バイト。指定された範囲を読むには " +
                       std::to_string(needed) + " バイト必要です）。",
                   "the file is " + std::to_string(file.size()) + " bytes long; the window needs " +
                       std::to_string(needed));
}

// Names, extent, file identity and georeference shared by both windows.
void finishWindow(ImportResult& r, const std::string& path, GeoCenter c) {
    Header& h = r.header;
    h.RegionName = centreRegionName(c.lat, c.lon);
    // The width is measured along the centre's parallel and shrinks towards the poles: 182.14 km
    // at latitude 35, against a constant height of 222.35 km.
    h.XSizeKm = roundToHundredths(arcKm(2, c.lat));
    h.YSizeKm = roundToHundredths(arcKm(2));
    r.fileTitle = UsgsTitle;
    r.filePath = folderOf(path) + UsgsTitle;
    // The window's first row lies 1 degree north of the centre, its first
    // column 1 degree west; WGS 84 degrees, 120 cells each.
    constexpr double cell = 1.0 / CellsPerDegree;
    r.georef = Georeference{std::string(Wgs84Wkt), c.lon - 1.0, c.lat + 1.0, cell, cell};
}

}  // namespace

Gtopo30Tile gtopo30TileOf(const std::string& path) {
    const std::string name = fileTitleOf(path);
    // The length is tested first because substr throws when it starts past the end, and name[0]
    // and name[4] are read below. "W100S10.DEM" gives 100 and 10, which the letters turn into -100
    // and -10.
    const auto lon = name.size() >= 4 ? parseInteger(std::string_view(name).substr(1, 3)) : std::nullopt;
    const auto lat = name.size() >= 7 ? parseInteger(std::string_view(name).substr(5, 2)) : std::nullopt;
    if (!lon || !lat)
        failImport(path,
                   "ファイル名 \"" + name + "\" からタイルの位置が読めません（\"E100N40.DEM\" のような名前が必要です）。",
                   "the file name \"" + name + "\" does not tell the tile's position (a name like \"E100N40.DEM\" is needed)");
    const bool east = name[0] == 'E' || name[0] == 'e';
    const bool north = name[4] == 'N' || name[4] == 'n';
    return {north ? *lat : -*lat, east ? *lon : -*lon};
}

// One degree in from both edges is the nearest centre that fits: row and column come out as 120 -
// 120 = 0.
GeoCenter defaultGtopo30Center(const Gtopo30Tile& tile) { return {tile.lat - 1, tile.lon + 1}; }

namespace {

// The first row and column of a window, which must lie in the file; checked
// before the file is opened.
struct Window {
    std::int64_t row, col;
};

Window gtopo30Window(const std::string& path, const Gtopo30Tile& tile, GeoCenter c) {
    // Distance from the north edge less the degree the window extends above its centre: tile 40,
    // centre 35 gives 5 * 120 - 120 = row 480.
    const std::int64_t r0 = (static_cast<std::int64_t>(tile.lat) - c.lat) * CellsPerDegree - CellsPerDegree;
    const std::int64_t c0 = (static_cast<std::int64_t>(c.lon) - tile.lon) * CellsPerDegree - CellsPerDegree;
    // 5760 is 6000 - 240 and 4560 is 4800 - 240, the last starts that leave room for a whole
    // window.
    if (r0 < 0 || r0 > 5760 || c0 < 0 || c0 > 4560)
        failOutside(path, c,
                    "this tile takes centres at " + rangeText("latitudes", tile.lat - 49, tile.lat - 1) + " and " +
                        rangeText("longitudes", tile.lon + 1, tile.lon + 39));
    return {r0, c0};
}

Window glccWindow(const std::string& path, GeoCenter c) {
    if (c.lat < -89 || c.lat > 89 || c.lon < -179 || c.lon > 179)
        failOutside(path, c, "the grid takes centres at " + rangeText("latitudes", -89, 89) + " and " +
                                 rangeText("longitudes", -179, 179));
    // Counted from 90 N and 180 W, less one degree: 10680 = 89 * 120, 21480 = 179 * 120. Centre
    // 35, 135 gives row 6480, column 37680; at latitude -89 the window ends at row 21600.
    return {10680 - static_cast<std::int64_t>(c.lat) * CellsPerDegree, static_cast<std::int64_t>(c.lon) * CellsPerDegree + 21480};
}

}  // namespace

ImportResult readGtopo30(const std::string& path, const Gtopo30Tile& tile, GeoCenter center) {
    gtopo30Window(path, tile, center);
    const InputFile file(path);
    return readGtopo30(file, tile, center);
}

ImportResult readGtopo30(const ByteSource& file, const Gtopo30Tile& tile, GeoCenter c) {
    const std::string& path = file.path();
    const auto [r0, c0] = gtopo30Window(path, tile, c);
    requireRows(file, r0, Gtopo30RowBytes);
    ImportResult r = newImportResult(WindowCells, WindowCells, ImportMask::Masked, "標高", "m");
    std::vector<unsigned char> bytes(2 * WindowCells);
    for (int y = 1; y <= WindowCells; ++y) {
        file.readAt(static_cast<std::uint64_t>((r0 + y - 1) * Gtopo30RowBytes + 2 * c0), bytes.data(), bytes.size());
        const ImportCells::Row row = r.cells.row(y);
        for (size_t x = 0; x < WindowCells; ++x) {
            // The first byte is the high one, and the cast restores the sign: D8 F1 is 55537,
            // which becomes -9999. Such a cell keeps the 0 and the missing mark that row() gave
            // it.
            const auto value = static_cast<std::int16_t>((bytes[2 * x] << 8) | bytes[2 * x + 1]);
            if (value == -9999) continue;
            row.values[x] = value;
            row.missing[x] = 0;
        }
    }
    finishWindow(r, path, c);
    return r;
}

ImportResult readGlcc(const std::string& path, GeoCenter center) {
    glccWindow(path, center);
    const InputFile file(path);
    return readGlcc(file, center);
}

ImportResult readGlcc(const ByteSource& file, GeoCenter c) {
    const std::string& path = file.path();
    const auto [r0, c0] = glccWindow(path, c);

    requireRows(file, r0, GlccRowBytes);
    ImportResult r = newImportResult(WindowCells, WindowCells, ImportMask::ClearMask, "土地被覆", "分類");
    std::vector<unsigned char> bytes(WindowCells);
    for (int y = 1; y <= WindowCells; ++y) {
        // With one byte per cell, c0 is the byte offset itself. The row's missing span is empty in
        // this import and must not be written to.
        file.readAt(static_cast<std::uint64_t>((r0 + y - 1) * GlccRowBytes + c0), bytes.data(), bytes.size());
        std::copy(bytes.begin(), bytes.end(), r.cells.row(y).values.begin());
    }
    finishWindow(r, path, c);
    return r;
}

}  // namespace tessel2
