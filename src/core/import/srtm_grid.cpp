/*
 * Cuts a window of 600 x 600 cells out of a 6000 x 6000 text tile without loading the file whole.
 * The header is read first into an SrtmTile, whose whole-degree corner gives defaultSrtmCenter a
 * centre and srtmWindowStart the first row and column. readSrtm then skips to that row through
 * LineStream and parses only the values inside the window. The tile passed to readSrtm must come
 * from the same file, since the header lines are skipped there and not compared again.
 */
#include "core/import/srtm_grid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <strings.h>
#include <vector>

#include "core/dataset/format_value.h"
#include "core/io/files.h"
#include "core/text/cp932.h"
#include "core/text/line_reader.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

constexpr int TileCells = 6000;
constexpr int WindowCells = 600;
// One cell is 3 arc seconds, so a minute holds 20 cells and the tile spans 5 degrees.
constexpr int CellsPerDegree = 1200;
constexpr int HeaderLines = 6;

// Reads a text file front to back through one buffer, a line at a time or
// skipping lines, without holding more than the longest line.
class LineStream {
public:
    // A buffer of 1 MB, or less for a smaller file (it grows for longer lines).
    explicit LineStream(ByteSource& file)
        : file_(file), buffer_(static_cast<size_t>(std::clamp<std::uint64_t>(file.size() + 1, 4096, 1 << 20))) {}

    long number() const { return number_; }  // the lines passed so far

    // Skips n lines; false when the file ends first.
    bool skip(long n) {
        while (n > 0) {
            const void* lf = std::memchr(buffer_.data() + begin_, '\n', end_ - begin_);
            if (lf) {
                begin_ = static_cast<size_t>(static_cast<const char*>(lf) - buffer_.data()) + 1;
                ++number_;
                --n;
                continue;
            }
            // Noted before the buffer is emptied: text left without a line end counts as a line if
            // the file stops here.
            const bool partial = begin_ < end_;
            begin_ = end_ = 0;
            if (!fill()) {
                if (!partial) return false;
                ++number_;  // a last line without a line end
                // The unfinished last line satisfies the request only if it was the last one to
                // skip.
                return n == 1;
            }
        }
        return true;
    }

    // The next line without its line end; false at the end of the file.
    bool next(std::string_view& line) {
        for (size_t searched = begin_;;) {
            const void* lf = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
            if (lf) {
                const size_t at = static_cast<size_t>(static_cast<const char*>(lf) - buffer_.data());
                // The line is a view into the buffer, so it is valid only until the next call of
                // next() or skip().
                line = lineFrom(begin_, at);
                begin_ = at + 1;
                return true;
            }
            // Keep the partial line, move it to the front, read more.
            const size_t have = end_ - begin_;
            std::memmove(buffer_.data(), buffer_.data() + begin_, have);
            begin_ = 0;
            end_ = have;
            // A line that fills the buffer makes it grow; otherwise fill() would have no room,
            // read nothing and look like the end of the file.
            if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
            if (!fill()) {
                if (have == 0) return false;
                // The file's last line: a final 0x1A is the old end-of-file mark.
                line = lineFrom(0, have);
                if (!line.empty() && line.back() == EndOfFileMark) line.remove_suffix(1);
                begin_ = end_;
                return true;
            }
            // The kept part holds no line end, so only the new bytes are searched.
            searched = have;
        }
    }

private:
    bool fill() {
        const size_t got = file_.readSome(buffer_.data() + end_, buffer_.size() - end_);
        end_ += got;
        return got > 0;
    }
    std::string_view lineFrom(size_t from, size_t to) {
        // Counted as the line is handed out, so number() names the current line in error messages.
        ++number_;
        if (to > from && buffer_[to - 1] == '\r') --to;
        return {buffer_.data() + from, to - from};
    }

    // Held by reference: the source must outlive the stream.
    ByteSource& file_;
    std::vector<char> buffer_;
    size_t begin_ = 0, end_ = 0;
    long number_ = 0;
};

std::string shown(std::string_view text) {
    // Cut to 40 bytes, so a very long line does not flood the message.
    std::string quoted = cp932ToUtf8(text.substr(0, 40));
    quoted.insert(quoted.begin(), '"');
    quoted += '"';
    return quoted;
}

// A header line "keyword value": the value, which must be a number.
double headerValue(const std::string& path, long lineNumber, std::string_view line, const char* keyword) {
    const size_t start = line.find_first_not_of(" \t");
    // The value begins at the first blank after the first word. That word is not compared with the
    // keyword, which serves only the message; a line of one word has no value and fails.
    const size_t blank = start == std::string_view::npos ? start : line.find_first_of(" \t", start);
    const auto value = blank == std::string_view::npos ? std::nullopt : parseNumber(line.substr(blank));
    if (!value)
        failImportLine(path, lineNumber, std::string(keyword) + " の値が数値ではありません: " + shown(line),
                       std::string("the ") + keyword + " value is not a number: " + shown(line));
    return *value;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Steps over one value and the blanks before it; false when the line ends first.
bool skipValue(const char*& p, const char* end) {
    while (p < end && isBlank(*p)) ++p;
    if (p == end) return false;
    while (p < end && !isBlank(*p)) ++p;
    return true;
}

[[noreturn]] void failFewValues(const std::string& path, long line, long needed) {
    failImportLine(path, line, "値が " + std::to_string(needed) + " 個に足りません。",
                   "the line holds fewer than " + std::to_string(needed) + " values");
}

}  // namespace

SrtmTile readSrtmTile(const std::string& path) {
    InputFile file(path);
    return readSrtmTile(file);
}

namespace {

bool startsWithKeyword(std::string_view line, std::string_view keyword) {
    const size_t start = line.find_first_not_of(" \t");
    // The line must be longer than the keyword, which makes the character after it readable. That
    // character must be a blank, so a longer word with the same beginning does not match.
    return start != std::string_view::npos && line.size() - start > keyword.size() &&
           ::strncasecmp(line.data() + start, keyword.data(), keyword.size()) == 0 &&
           isBlank(line[start + keyword.size()]);
}

// The tile's cells from the corner lines and the cellsize line, as a GIS
// reads the header: the corner of the outer edge (a centre given with
// "xllcenter" / "yllcenter" lies half a cell inside), rows from the north.
std::optional<Georeference> tileCells(std::string_view xLine, double x, std::string_view yLine, double y,
                                      std::string_view cellLine) {
    if (!startsWithKeyword(cellLine, "cellsize")) return std::nullopt;
    // A blank is sure to be found, because the keyword test above required one.
    const size_t value = cellLine.find_first_of(" \t", cellLine.find_first_not_of(" \t"));
    const auto cell = parseNumber(cellLine.substr(value));
    // Written as a negated comparison so that NaN is refused too. Without a cell size the tile
    // just stays unplaced; the import itself still works.
    if (!cell || !(*cell > 0) || *cell > 1) return std::nullopt;
    const double west = startsWithKeyword(xLine, "xllcenter") ? x - 0.5 * *cell : x;
    const double south = startsWithKeyword(yLine, "yllcenter") ? y - 0.5 * *cell : y;
    // The header gives the southern edge, the georeference wants the northern one: 30 degrees with
    // cells of 1/1200 degree gives 30 + 5 = 35.
    return Georeference{std::string(Wgs84Wkt), west, south + TileCells * *cell, *cell, *cell};
}

}  // namespace

SrtmTile readSrtmTile(ByteSource& file) {
    const std::string& path = file.path();
    LineStream lines(file);
    std::string_view line;
    std::string text[5];
    double values[4] = {};
    const char* keywords[4] = {"ncols", "nrows", "xllcorner", "yllcorner"};
    for (int i = 0; i < 4; ++i) {
        if (!lines.next(line)) failTooFewLines(path, lines.number(), HeaderLines);
        values[i] = headerValue(path, i + 1, line, keywords[i]);
        // Copied, because the view ends with the next read and tileCells needs the text later.
        text[i] = line;
    }
    // The window arithmetic assumes this size, so other sizes are refused here.
    if (values[0] != TileCells || values[1] != TileCells)
        failImport(path,
                   "SRTM タイルは 6000 × 6000 セルでなければなりません（このファイルは " + FormatValue(static_cast<float>(values[0])) +
                       " × " + FormatValue(static_cast<float>(values[1])) + "）。",
                   "an SRTM tile must have 6000 x 6000 cells; this file has " + FormatValue(static_cast<float>(values[0])) + " x " +
                       FormatValue(static_cast<float>(values[1])));
    // Bounds the two corner values before they are rounded to int below; i + 1 is their line
    // number.
    for (int i = 2; i < 4; ++i)
        if (std::abs(values[i]) > 360)
            failImportLine(path, i + 1, std::string(keywords[i]) + " が経緯度ではありません。",
                           std::string("the ") + keywords[i] + " value is no longitude or latitude");
    // A missing fifth line is no error: the text stays empty and the tile gets no georeference.
    if (lines.next(line)) text[4] = line;
    // Latitude comes first here although the file gives the longitude first. Rounding lets a
    // corner such as 34.9996 count as 35.
    return {static_cast<int>(std::nearbyint(values[3])), static_cast<int>(std::nearbyint(values[2])),
            tileCells(text[2], values[2], text[3], values[3], text[4])};
}

SrtmCenter defaultSrtmCenter(const SrtmTile& tile) {
    // Degrees are positive in both hemispheres; the sign is taken from the tile. A corner at 35
    // north gives 37 degrees 30 minutes, the middle of 35..40.
    return {tile.lat >= 0 ? tile.lat + 2 : -tile.lat - 2, 30, tile.lon >= 0 ? tile.lon + 2 : -tile.lon - 2, 30};
}

WindowStart srtmWindowStart(const SrtmTile& tile, const SrtmCenter& c) {
    using i64 = std::int64_t;
    // Distance in cells from the tile's north or west edge to the centre, less half a window.
    // Corner 35 and centre 37 degrees 30 minutes give 40 * 1200 - 37 * 1200 - 600 - 300 = 2700.
    // South and west of zero the centre's degrees count the other way, so their signs flip. The
    // 64-bit type keeps extreme degrees from overflowing.
    return {tile.lat >= 0 ? (i64{tile.lat} + 5) * CellsPerDegree - i64{c.latDeg} * CellsPerDegree - i64{c.latMin} * 20 - 300
                          : (i64{c.latDeg} + tile.lat + 5) * CellsPerDegree + i64{c.latMin} * 20 - 300,
            tile.lon >= 0 ? i64{c.lonDeg} * CellsPerDegree + i64{c.lonMin} * 20 - i64{tile.lon} * CellsPerDegree - 300
                          : -i64{tile.lon} * CellsPerDegree - i64{c.lonDeg} * CellsPerDegree - i64{c.lonMin} * 20 - 300};
}

namespace {

// The start of the window, which must lie in the tile; checked before the file is read.
WindowStart windowInTile(const std::string& path, const SrtmTile& tile, const SrtmCenter& c) {
    const WindowStart start = srtmWindowStart(tile, c);
    const auto [r0, c0] = start;
    // 5400 is the last start that leaves 600 cells, so a centre lies at least 300 cells, or 15
    // minutes, inside the tile's edges.
    if (r0 < 0 || r0 > TileCells - WindowCells || c0 < 0 || c0 > TileCells - WindowCells)
        throw OutsideDataError("指定された緯度・経度がデータの範囲にありません。",
                               path + ": the latitude and longitude given lie outside the data; this tile takes centres "
                                      "from " + std::to_string(tile.lat >= 0 ? tile.lat : -tile.lat - 5) + "_15 to " +
                                   std::to_string(tile.lat >= 0 ? tile.lat + 4 : -tile.lat - 1) + "_45 (latitude) and " +
                                   std::to_string(tile.lon >= 0 ? tile.lon : -tile.lon - 5) + "_15 to " +
                                   std::to_string(tile.lon >= 0 ? tile.lon + 4 : -tile.lon - 1) +
                                   "_45 (longitude), degrees_minutes");
    return start;
}

}  // namespace

ImportResult readSrtm(const std::string& path, const SrtmTile& tile, const SrtmCenter& center) {
    // Called only for its exception, so a bad centre is reported before the file is opened.
    windowInTile(path, tile, center);
    InputFile file(path);
    return readSrtm(file, tile, center);
}

ImportResult readSrtm(ByteSource& file, const SrtmTile& tile, const SrtmCenter& c) {
    using i64 = std::int64_t;
    const std::string& path = file.path();
    const auto [r0, c0] = windowInTile(path, tile, c);

    LineStream lines(file);
    // The last line needed, for the message: a start row of 2700 gives 6 + 2700 + 600 = 3306.
    // Nothing after that line is read.
    const long lastLine = HeaderLines + static_cast<long>(r0) + WindowCells;
    if (!lines.skip(HeaderLines + static_cast<long>(r0))) failTooFewLines(path, lines.number(), lastLine);

    ImportResult r = newImportResult(WindowCells, WindowCells, ImportMask::Masked, "標高", "m");
    for (int y = 1; y <= WindowCells; ++y) {
        std::string_view line;
        if (!lines.next(line)) failTooFewLines(path, lines.number(), lastLine);
        const ImportCells::Row row = r.cells.row(y);
        const char* p = line.data();
        const char* end = p + line.size();
        // Values left of the window are stepped over without parsing, so text that is no number
        // goes unnoticed there, as it does right of the window.
        for (i64 k = 0; k < c0; ++k)
            if (!skipValue(p, end)) failFewValues(path, lines.number(), c0 + WindowCells);
        for (int x = 1; x <= WindowCells; ++x) {
            while (p < end && isBlank(*p)) ++p;
            if (p == end) failFewValues(path, lines.number(), c0 + WindowCells);
            const char* start = p;
            while (p < end && !isBlank(*p)) ++p;
            const std::string_view text(start, static_cast<size_t>(p - start));
            const FloatText value = parseFloatToken(text);
            // Infinity is refused as an error, while NaN passes on to the no-data test.
            if (value.status != FloatText::Number || std::isinf(value.value))
                failImportLine(path, lines.number(),
                               std::to_string(c0 + x) + " 番目の値が数値ではありません: " + shown(text),
                               "value " + std::to_string(c0 + x) + " is not a number: " + shown(text));
            // NaN is no data, as -9999 is.
            if (value.value == -9999 || std::isnan(value.value)) continue;
            row.values[static_cast<size_t>(x - 1)] = value.value;
            // Reached only by cells with a value; a no-data cell keeps the missing flag it started
            // with.
            row.missing[static_cast<size_t>(x - 1)] = 0;
        }
    }

    Header& h = r.header;
    h.RegionName = std::string(tile.lat >= 0 ? "N" : "S") + std::to_string(c.latDeg) + "_" + std::to_string(c.latMin) +
                   "_" + (tile.lon >= 0 ? "E" : "W") + std::to_string(c.lonDeg) + "_" + std::to_string(c.lonMin);
    // 600 cells of 1/1200 degree are half a degree on each axis; only the width takes the
    // latitude.
    h.XSizeKm = roundToHundredths(arcKm(0.5L, c.latDeg + c.latMin / 60.0L));
    h.YSizeKm = roundToHundredths(arcKm(0.5L));
    r.fileTitle = safeFileTitle(h.RegionName + ".ts2");
    r.filePath = folderOf(path) + r.fileTitle;
    if (tile.cells) {
        // As a GIS cuts the window out of the tile: its first column and row.
        r.georef = *tile.cells;
        // With the origin at 135 east and 40 north and both starts 2700, the window begins 2.25
        // degrees further: 137.25 east and 37.75 north. Rows run southward, hence the subtraction
        // for the latitude.
        r.georef->originX = tile.cells->originX + static_cast<double>(c0) * tile.cells->cellWidth;
        r.georef->originY = tile.cells->originY - static_cast<double>(r0) * tile.cells->cellHeight;
    }
    return r;
}

}  // namespace tessel2
