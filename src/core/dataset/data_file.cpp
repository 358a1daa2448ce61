#include "core/dataset/data_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/io/files.h"
#include "core/text/cp932.h"
#include "core/text/line_reader.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

// A line's text as it may appear inside a message: UTF-8, at most 40 bytes.
std::string quoted(std::string_view line) {
    std::string text = cp932ToUtf8(line.substr(0, 40));
    return "\"" + text + (line.size() > 40 ? "…" : "") + "\"";
}

[[noreturn]] void failNumber(const std::string& name, int lineNumber, std::string_view line) {
    const std::string n = std::to_string(lineNumber);
    throw Error("ファイル \"" + name + "\" の " + n + " 行目が数値ではありません: " + quoted(line),
                name + ": line " + n + ": not a number: " + quoted(line));
}

// The float of a numeric line; a line without a number, or with a number
// beyond the largest float, is refused naming the line.
float lineValue(const std::string& name, int lineNumber, std::string_view line) {
    const FloatText value = readLeadingFloat(line);
    if (value.status == FloatText::Number) return value.value;
    if (value.status == FloatText::NoNumber) failNumber(name, lineNumber, line);
    const std::string n = std::to_string(lineNumber);
    throw Error("ファイル \"" + name + "\" の " + n + " 行目の数値 " + quoted(line) +
                    " は大きすぎます（単精度の浮動小数点数の範囲を超えています）。",
                name + ": line " + n + ": the number " + quoted(line) + " is beyond the range of a float");
}

// What a line holds, for the message of a file that ends before it.
struct Item {
    std::string ja, en;
};

[[noreturn]] void failEnd(const std::string& name, int lineNumber, const Item& missing) {
    const std::string n = std::to_string(lineNumber);
    throw Error("ファイル \"" + name + "\" が " + n + " 行目の前で終わっています（" + missing.ja + "がありません）。",
                name + ": file ends before line " + n + " (" + missing.en + " missing)");
}

class HeaderParser {
public:
    HeaderParser(LineReader& lines, const std::string& name) : lines_(lines), name_(name) {}

    std::string_view line(const Item& what) {
        std::string_view text;
        if (!lines_.next(text)) failEnd(name_, lines_.number() + 1, what);
        return text;
    }
    std::string text(const Item& what) { return cp932ToUtf8(line(what)); }
    std::int32_t integer(const Item& what) {
        const std::string_view l = line(what);
        const auto value = readLeadingInt(l);
        if (!value) failNumber(name_, lines_.number(), l);
        return *value;
    }
    float real(const Item& what) {
        const std::string_view l = line(what);
        return lineValue(name_, lines_.number(), l);
    }

private:
    LineReader& lines_;
    const std::string& name_;
};

std::string encodeField(const std::string& text, const char* fieldJa, const char* fieldEn, const std::string& name) {
    auto encoded = utf8ToCp932(text);
    if (!encoded)
        throw Error(std::string(fieldJa) + " \"" + text + "\" にはファイルに書けない文字（Shift-JIS にない文字）があります。\"" +
                        name + "\" は書き込まれていません。",
                    name + ": the " + fieldEn + " \"" + text + "\" has a character that CP932 cannot hold; nothing was written");
    return std::move(*encoded);
}

}  // namespace

void checkCount(int count, const std::string& name, int line) {
    if (count >= 1 && count <= MaxGridCount) return;
    const std::string n = std::to_string(line);
    const std::string c = std::to_string(count);
    throw Error("ファイル \"" + name + "\" の " + n + " 行目: 要素数 " + c + " は 1～1200 の範囲にありません。",
                name + ": line " + n + ": element count " + c + " is outside 1..1200");
}

DataFile parseDataFile(std::string_view bytes, const std::string& name) {
    LineReader lines(bytes);
    HeaderParser parse(lines, name);
    DataFile file;
    Header& h = file.header;
    h.RegionName = parse.text({"地域名", "region name"});
    h.VariableName = parse.text({"変数名", "variable name"});
    h.UnitName = parse.text({"単位", "unit name"});
    h.HeaderFlag = parse.integer({"フラグ", "flag"});
    h.XCount = parse.integer({"X 方向の要素数", "x count"});
    checkCount(h.XCount, name, 5);
    h.YCount = parse.integer({"Y 方向の要素数", "y count"});
    checkCount(h.YCount, name, 6);
    h.XSizeKm = parse.real({"X 方向の大きさ", "x size"});
    h.YSizeKm = parse.real({"Y 方向の大きさ", "y size"});
    parse.line({"区切りの行", "separator line"});

    const size_t count = static_cast<size_t>(h.XCount) * static_cast<size_t>(h.YCount);
    // Each value takes a line of at least one byte: a short file is refused
    // without first making room for all the values its header promises.
    file.values.reserve(std::min(count, lines.bytesLeft() / 2 + 1));
    std::string_view line;
    for (size_t i = 0; i < count; ++i) {
        if (!lines.next(line)) failEnd(name, lines.number() + 1, {std::to_string(count - i) + " 個の値", std::to_string(count - i) + " values"});
        file.values.push_back(lineValue(name, lines.number(), line));
    }
    return file;
}

DataFile readDataFile(const std::string& path) { return parseDataFile(readWholeFile(path), path); }

namespace {

// A data file's bytes, in a buffer of the largest size they can take. The
// buffer is not cleared first: only the pages written are ever touched.
struct EncodedDataFile {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    std::string_view view() const { return {bytes.get(), size}; }
};

// Rows y0..y1 of the values, one line each, from `out`; returns the end.
char* encodeRows(char* out, const Grid& values, int xCount, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = 1; x <= xCount; ++x) {
            out = formatValueTo(out, values[x][y]);
            *out++ = '\r';
            *out++ = '\n';
        }
    return out;
}

// Formatting the values is most of a save: a large grid is formatted in
// bands of rows on every processor, each band into its own stretch of the
// buffer, and the bands are then moved together.
char* encodeValues(char* out, const Grid& values, int xCount, int yCount) {
    constexpr size_t CellsPerBand = 1 << 18;
    const size_t cells = static_cast<size_t>(xCount) * static_cast<size_t>(yCount);
    const int bands = static_cast<int>(std::clamp<size_t>(
        std::min<size_t>(std::thread::hardware_concurrency(), cells / CellsPerBand), 1, 8));
    if (bands == 1) return encodeRows(out, values, xCount, 1, yCount);

    const size_t rowRoom = static_cast<size_t>(xCount) * (MaxFormattedLength + 2);
    std::vector<char*> ends(static_cast<size_t>(bands));
    auto bandRows = [&](int b) { return std::pair{1 + yCount * b / bands, yCount * (b + 1) / bands}; };
    {
        std::vector<std::jthread> helpers;
        for (int b = 1; b < bands; ++b)
            helpers.emplace_back([&, b] {
                const auto [y0, y1] = bandRows(b);
                ends[static_cast<size_t>(b)] = encodeRows(out + rowRoom * static_cast<size_t>(y0 - 1), values, xCount, y0, y1);
            });
        const auto [y0, y1] = bandRows(0);
        ends[0] = encodeRows(out, values, xCount, y0, y1);
    }
    char* end = ends[0];
    for (int b = 1; b < bands; ++b) {
        char* start = out + rowRoom * static_cast<size_t>(bandRows(b).first - 1);
        const size_t length = static_cast<size_t>(ends[static_cast<size_t>(b)] - start);
        std::memmove(end, start, length);
        end += length;
    }
    return end;
}

EncodedDataFile encode(const Header& h, const Grid& values, const std::string& name) {
    const std::string region = encodeField(h.RegionName, "地域名", "region name", name);
    const std::string variable = encodeField(h.VariableName, "変数名", "variable name", name);
    const std::string unit = encodeField(h.UnitName, "単位", "unit name", name);

    const size_t cells = static_cast<size_t>(h.XCount) * static_cast<size_t>(h.YCount);
    const size_t room = region.size() + variable.size() + unit.size() + 128 + cells * (MaxFormattedLength + 2);
    EncodedDataFile file{std::unique_ptr<char[]>(new char[room]), 0};
    char* p = file.bytes.get();
    auto put = [&p](std::string_view text) {
        std::memcpy(p, text.data(), text.size());
        p += text.size();
        *p++ = '\r';
        *p++ = '\n';
    };
    put(region);
    put(variable);
    put(unit);
    put(std::to_string(h.HeaderFlag));
    put(std::to_string(h.XCount));
    put(std::to_string(h.YCount));
    put(FormatValue(h.XSizeKm));
    put(FormatValue(h.YSizeKm));
    put(DataFileSeparator);
    p = encodeValues(p, values, h.XCount, h.YCount);
    file.size = static_cast<size_t>(p - file.bytes.get());
    return file;
}

}  // namespace

std::string encodeDataFile(const Header& h, const Grid& values, const std::string& name) {
    return std::string(encode(h, values, name).view());
}

void writeDataFile(const std::string& path, const Header& header, const Grid& values) {
    writeFileAtomically(path, encode(header, values, path).view());
}

void storeValues(const DataFile& file, Grid& grid) {
    const Header& h = file.header;
    const float* v = file.values.data();
    for (int y = 1; y <= h.YCount; ++y)
        for (int x = 1; x <= h.XCount; ++x) grid[x][y] = *v++;
}

}  // namespace tessel2
