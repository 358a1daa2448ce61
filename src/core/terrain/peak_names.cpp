/*
 * Turns a CSV text of places into PeakName records, one for each row that holds a place. The whole
 * text is brought to UTF-8 first, then each row is cut into fields, and the first row that is not
 * blank may choose which columns hold the name and the two coordinates. That choice holds for the
 * rest of the text, so its places are either all in latitude and longitude or all in km. The first
 * bad row ends the parse with an Error, and no partial list is returned.
 */
#include "core/terrain/peak_names.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/error.h"
#include "core/io/files.h"
#include "core/text/cp932.h"
#include "core/text/line_reader.h"
#include "core/text/numbers.h"
#include "core/text/utf8.h"

namespace tessel2 {

namespace {

bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        const size_t n = utf8SequenceLength(text);
        if (n == 0) return false;
        text.remove_prefix(n);
    }
    return true;
}

// The fields of a row, trimmed of blanks and of the quotes around them.
std::vector<std::string> fields(std::string_view line) {
    std::vector<std::string> out;
    for (;;) {
        const size_t comma = line.find(',');
        std::string_view f = line.substr(0, comma);
        while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) f.remove_prefix(1);
        while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.remove_suffix(1);
        if (f.size() >= 2 && f.front() == '"' && f.back() == '"') f = f.substr(1, f.size() - 2);
        out.emplace_back(f);
        // Tested after the field is stored, so even a row without a comma gives one field, and a
        // trailing comma gives an empty last one: "a,b," yields three.
        if (comma == std::string_view::npos) return out;
        line.remove_prefix(comma + 1);
    }
}

std::string lower(std::string text) {
    // Taken as unsigned char because std::tolower does not accept negative values, which the bytes
    // of the Japanese headings would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Where each column is, as the header row names them (or the default row).
struct Columns {
    int name = 0, first = 1, second = 2;  // first, second: latitude and longitude, or x and y
    bool km = false;
};

std::optional<Columns> headerColumns(const std::vector<std::string>& row) {
    Columns c;
    int lat = -1, lon = -1, x = -1, y = -1, name = -1;
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        const std::string f = lower(row[static_cast<size_t>(i)]);
        if (f == "name" || f == "名前" || f == "名称" || f == "山名") name = i;
        else if (f == "lat" || f == "latitude" || f == "緯度") lat = i;
        else if (f == "lon" || f == "long" || f == "longitude" || f == "経度") lon = i;
        else if (f == "x") x = i;
        else if (f == "y") y = i;
    }
    // Latitude and longitude win when a row names both pairs; without a full pair the row is read
    // as a place. "lon,lat,name" gives first = 1, second = 0 and name = 2.
    if (lat >= 0 && lon >= 0) {
        c.first = lat;
        c.second = lon;
    } else if (x >= 0 && y >= 0) {
        c.first = x;
        c.second = y;
        c.km = true;
    } else {
        return std::nullopt;
    }
    if (name >= 0) c.name = name;
    return c;
}

}  // namespace

std::vector<PeakName> parsePeakNames(std::string_view text, const std::string& fileName) {
    const std::string utf8 = isUtf8(text) ? std::string(text) : cp932ToUtf8(text);
    std::string_view rest = utf8;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // a byte-order mark
    LineReader lines(rest);
    std::vector<PeakName> names;
    Columns columns;
    bool first = true;
    std::string_view line;
    while (lines.next(line)) {
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        const std::vector<std::string> row = fields(line);
        const auto refuse = [&](const std::string& japanese, const std::string& english) {
            const std::string at = std::to_string(lines.number());
            return Error(fileName + " の " + at + " 行目: " + japanese, fileName + ": line " + at + ": " + english);
        };
        if (first) {
            // Cleared whether or not the row is a header, so column names further down are parsed
            // as a place.
            first = false;
            if (const auto header = headerColumns(row)) {
                columns = *header;
                continue;
            }
        }
        // The furthest column used decides: the default 0, 1, 2 needs 3 fields, and fields beyond
        // those are ignored.
        const int needed = std::max({columns.name, columns.first, columns.second}) + 1;
        if (static_cast<int>(row.size()) < needed)
            throw refuse("列が " + std::to_string(needed) + " つ必要です。",
                         "a place needs " + std::to_string(needed) + " columns");
        const auto a = parseNumber(row[static_cast<size_t>(columns.first)]),
                   b = parseNumber(row[static_cast<size_t>(columns.second)]);
        if (!a || !b || !std::isfinite(*a) || !std::isfinite(*b))
            throw refuse(columns.km ? "x と y (km) は数ではありません。" : "緯度と経度は数ではありません。",
                         columns.km ? "x and y (km) are no numbers" : "the latitude and longitude are no numbers");
        PeakName p;
        p.name = row[static_cast<size_t>(columns.name)];
        // Rows give latitude first but LonLat holds longitude first, hence the swap below; a km
        // place leaves lonLat none.
        if (columns.km)
            p.km = {*a, *b};
        else
            p.lonLat = LonLat{*b, *a};
        names.push_back(std::move(p));
    }
    return names;
}

std::vector<PeakName> readPeakNames(const std::string& path) {
    return parsePeakNames(readWholeFile(path, LargestSmallFile), path);
}

}  // namespace tessel2
