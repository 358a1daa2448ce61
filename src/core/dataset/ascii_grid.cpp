#include "core/dataset/ascii_grid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <strings.h>

#include "core/dataset/dataset_files.h"
#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/geo/sidecars.h"
#include "core/io/files.h"
#include "core/text/line_reader.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

// 1200 x 1200 values as GDAL writes them (up to 20 significant digits) or
// this program does, with room for other writers' blanks and line ends.
constexpr std::uint64_t LargestAsciiGrid = std::uint64_t{256} << 20;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Splits the file into blank-separated tokens and keeps the line of each.
class Tokens {
public:
    explicit Tokens(std::string_view text) : text_(text) {}

    // Skipping the blanks in front of a token, not those behind it, makes line() the line of the
    // token just returned: the line end after it is counted by the following call.
    bool next(std::string_view& token) {
        while (pos_ < text_.size() && isSpace(text_[pos_])) {
            // LF, CR LF and a CR alone each end a line.
            const char c = text_[pos_++];
            // A CR followed by LF is not counted here, because the LF counts on the next turn; so
            // CR LF adds one line, not two.
            if (c == '\n' || (c == '\r' && (pos_ == text_.size() || text_[pos_] != '\n'))) ++line_;
        }
        if (pos_ == text_.size()) return false;
        const size_t start = pos_;
        while (pos_ < text_.size() && !isSpace(text_[pos_])) ++pos_;
        token = text_.substr(start, pos_ - start);
        return true;
    }
    // The next token without taking it.
    std::optional<std::string_view> peek() {
        const size_t pos = pos_;
        const int line = line_;
        std::string_view token;
        const bool found = next(token);
        pos_ = pos;
        line_ = line;
        return found ? std::optional(token) : std::nullopt;
    }
    int line() const { return line_; }

private:
    // A view, not a copy: the text must outlive the tokens taken from it.
    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
};

std::optional<double> toNumber(std::string_view token) {
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is dropped first.
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    double value{};
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token has to be the number: 12abc stops at the a and is refused, as is a number
    // beyond the range of a double.
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return value;
}

// The header is these keywords only (any case); the first line that starts
// with anything else holds the values.
bool isHeaderKeyword(std::string_view word) {
    for (const char* keyword : {"ncols", "nrows", "xllcorner", "xllcenter", "yllcorner", "yllcenter", "cellsize", "dx",
                                "dy", "nodata_value"})
        if (word.size() == std::strlen(keyword) && ::strncasecmp(word.data(), keyword, word.size()) == 0) return true;
    return false;
}

[[noreturn]] void fail(const std::string& path, int line, const std::string& ja, const std::string& en) {
    const std::string n = std::to_string(line);
    throw Error("ファイル \"" + path + "\" の " + n + " 行目: " + ja, path + ": line " + n + ": " + en);
}

// The text in double quotation marks, for messages.
std::string inQuotes(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

bool is(std::string_view key, const char* name) {
    return key.size() == std::strlen(name) && ::strncasecmp(key.data(), name, key.size()) == 0;
}

// The header lines as they come: each keyword's value, checked as it is read.
struct GridHeader {
    std::optional<int> ncols, nrows;
    std::optional<double> cellsize, dx, dy;
    std::optional<float> nodata;
    std::optional<double> xll, yll;
    bool xCentre = false, yCentre = false;
};

// Reads the header lines: a keyword and its value each, up to the first
// line that starts with another word.
GridHeader readHeader(Tokens& tokens, const std::string& path) {
    GridHeader header;
    auto& [ncols, nrows, cellsize, dx, dy, nodata, xll, yll, xCentre, yCentre] = header;
    while (auto key = tokens.peek()) {
        if (!isHeaderKeyword(*key)) break;
        std::string_view k, v;
        tokens.next(k);
        const int line = tokens.line();
        if (!tokens.next(v) || tokens.line() != line)
            fail(path, line, inQuotes(k) + " に値がありません。", "no value after " + inQuotes(k));
        auto number = toNumber(v);
        if (!number)
            fail(path, line, inQuotes(v) + " は数値ではありません。", "not a number: " + inQuotes(v));
        if (is(k, "ncols") || is(k, "nrows")) {
            const std::string count = std::string(k) + " " + std::string(v);
            if (*number > MaxGridCount)
                fail(path, line,
                     count + " は 1～1200 の範囲にありません（大きな格子は import gdal --reduce K で K × K "
                             "セルずつ平均して読み込めます）。",
                     count + " is outside 1..1200 (import gdal --reduce K reads a larger grid, averaging K x K "
                             "cells)");
            if (*number != std::floor(*number) || *number < 1)
                fail(path, line, count + " は 1～1200 の範囲にありません。", count + " is outside 1..1200");
            (is(k, "ncols") ? ncols : nrows) = static_cast<int>(*number);
        } else if (is(k, "xllcorner") || is(k, "xllcenter")) {
            xll = *number;
            xCentre = is(k, "xllcenter");
        } else if (is(k, "yllcorner") || is(k, "yllcenter")) {
            yll = *number;
            yCentre = is(k, "yllcenter");
        } else if (is(k, "cellsize") || is(k, "dx") || is(k, "dy")) {
            if (!(*number > 0))
                fail(path, line, std::string(k) + " は正の数でなければなりません。", std::string(k) + " must be positive");
            (is(k, "cellsize") ? cellsize : is(k, "dx") ? dx : dy) = *number;
        } else {
            // Read as the values are; a value beyond every float matches no cell.
            const FloatText n = parseFloatToken(v);
            if (n.status == FloatText::Number) nodata = n.value;
        }
    }
    return header;
}

// The header lines are short: a grid's size is known from its first bytes.
constexpr size_t HeaderBytes = 64 << 10;

}  // namespace

AsciiGrid readAsciiGrid(const std::string& path) {
    // A grid too large to take is refused from its header, before hundreds
    // of megabytes are read to find that out: its first bytes, up to their
    // last line end, are read as header lines first.
    InputFile file(path);
    if (file.size() > HeaderBytes) {
        std::string head(HeaderBytes, '\0');
        file.readAt(0, head.data(), head.size());
        head.resize(head.find_last_of("\r\n") + 1);
        Tokens tokens(head);
        readHeader(tokens, path);
    }
    return parseAsciiGrid(readWholeFile(path, LargestAsciiGrid), path);
}

AsciiGrid parseAsciiGrid(std::string_view bytes, const std::string& path) {
    Tokens tokens(withoutEndOfFileMark(bytes));
    auto [ncols, nrows, cellsize, dx, dy, nodata, xll, yll, xCentre, yCentre] = readHeader(tokens, path);
    if (dx && !dy) dy = dx;
    if (dy && !dx) dx = dy;
    if (cellsize && !dx) dx = dy = cellsize;
    const char* missingKey = !ncols ? "ncols" : !nrows ? "nrows" : !xll ? "xllcorner" : !yll ? "yllcorner" : !dx ? "cellsize" : nullptr;
    if (missingKey)
        throw Error("ファイル \"" + path + "\" は ASCII グリッドではありません（ヘッダに " + missingKey + " がありません）。",
                    path + ": not an ESRI ASCII grid (no " + missingKey + " in the header)");

    AsciiGrid grid;
    Header& h = grid.file.header;
    h.RegionName = std::filesystem::path(path).stem().string();
    h.HeaderFlag = 1;
    h.XCount = *ncols;
    h.YCount = *nrows;
    h.XSizeKm = static_cast<float>(*ncols * *dx / 1000);
    h.YSizeKm = static_cast<float>(*nrows * *dy / 1000);
    // The outer corner, as a GIS reads the header: a centre lies half a cell inside.
    grid.frame.cellWidth = *dx;
    grid.frame.cellHeight = *dy;
    grid.frame.originX = xCentre ? *xll - 0.5 * *dx : *xll;
    grid.frame.originY = (yCentre ? *yll - 0.5 * *dy : *yll) + *dy * *nrows;

    const size_t count = static_cast<size_t>(h.XCount) * static_cast<size_t>(h.YCount);
    // Each value takes at least two bytes: room for the values a short file holds.
    const size_t room = std::min(count, bytes.size() / 2 + 1);
    grid.file.values.reserve(room);
    grid.missing.reserve(room);
    std::string_view token;
    for (size_t i = 0; i < count; ++i) {
        if (!tokens.next(token)) {
            const std::string left = std::to_string(count - i);
            throw Error("ファイル \"" + path + "\" が途中で終わっています（値が " + left + " 個足りません）。",
                        path + ": file ends " + left + " values short of " + std::to_string(h.XCount) + " x " +
                            std::to_string(h.YCount));
        }
        const FloatText value = parseFloatToken(token);
        if (value.status == FloatText::NoNumber)
            fail(path, tokens.line(), inQuotes(token.substr(0, 40)) + " は数値ではありません。",
                 "not a number: " + inQuotes(token.substr(0, 40)));
        if (value.status == FloatText::TooLarge)
            fail(path, tokens.line(), inQuotes(token.substr(0, 40)) + " は単精度の浮動小数点数の範囲を超えています。",
                 "the number " + inQuotes(token.substr(0, 40)) + " is beyond the range of a float");
        // NaN is no data too, whether or not the header names it.
        const bool missing = std::isnan(value.value) || (nodata && value.value == *nodata);
        grid.missing.push_back(missing);
        grid.missingCount += missing;
        grid.file.values.push_back(missing ? 0.0f : value.value);
    }
    return grid;
}

void writeAsciiGrid(StagedOutputs& staged, const std::string& path, const Header& h, const Grid& values,
                    const std::optional<Georeference>& georef, MaskView mask) {
    // Without a georeference, the spacing in metres from the extents as the
    // program shows them (0.15, not the float nearest to it), so a 0.15 km
    // grid of 3 cells says 50.
    const Georeference frame = georef ? *georef : localFrame(h);
    const double dx = frame.cellWidth, dy = frame.cellHeight;
    std::string out;
    out.reserve(256 + static_cast<size_t>(h.XCount) * h.YCount * (MaxFormattedLength + 1));
    out += "ncols " + std::to_string(h.XCount) + "\n";
    out += "nrows " + std::to_string(h.YCount) + "\n";
    out += "xllcorner " + plainShortestText(frame.originX) + "\n";
    out += "yllcorner " + plainShortestText(frame.originY - h.YCount * dy) + "\n";
    if (dx == dy)
        out += "cellsize " + shortestText(dx) + "\n";
    else
        out += "dx " + shortestText(dx) + "\ndy " + shortestText(dy) + "\n";
    char buffer[MaxFormattedLength];
    const float noData = mask.inForce() ? exportNoDataValue({&values, h.XCount, h.YCount}, mask) : 0;
    if (mask.inForce()) out += "NODATA_value " + std::string(buffer, formatValueTo(buffer, noData)) + "\n";
    for (int y = 1; y <= h.YCount; ++y) {
        for (int x = 1; x <= h.XCount; ++x) {
            if (x > 1) out += ' ';
            out.append(buffer, formatValueTo(buffer, mask.takesPart(x, y) ? values[x][y] : noData));
        }
        out += '\n';
    }
    stageProjectionFile(staged, path, georef);
    staged.stage(path, out);
}

void writeAsciiGrid(const std::string& path, const Header& h, const Grid& values,
                    const std::optional<Georeference>& georef, MaskView mask) {
    writeAlone([&](StagedOutputs& out) { writeAsciiGrid(out, path, h, values, georef, mask); });
}

}  // namespace tessel2
