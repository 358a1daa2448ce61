#include "core/dataset/data_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/io/files.h"
#include "core/parallel.h"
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

// The `count` value lines that follow the header. Reading the numbers is most
// of a load: a large file is cut into bands at line ends, and each band is
// read on its own processor straight into its place among the values; what
// counts is the first `count` lines, as if read one after the other.
void readValues(const LineReader& lines, size_t count, const std::string& name, std::vector<float>& values) {
    const std::string_view text = lines.rest();
    const int parts = count >= (1 << 18) ? parallelParts(text.size(), 1 << 21) : 1;
    std::vector<size_t> starts{0};
    for (int b = 1; b < parts; ++b) starts.push_back(std::max(starts.back(), lines.nextLineStart(text.size() * b / parts)));
    starts.push_back(text.size());
    const auto bandText = [&](int b) {
        return text.substr(starts[static_cast<size_t>(b)], starts[static_cast<size_t>(b) + 1] - starts[static_cast<size_t>(b)]);
    };

    // Where each band's lines start among the values: every band but the
    // last ends in a line end; the text may end in a line without one.
    const char end = lines.crOnly() ? '\r' : '\n';
    const size_t lastEnd = text.rfind(end);
    const bool unendedLastLine =
        !text.empty() && (lastEnd == std::string_view::npos || lines.nextLineStart(lastEnd) < text.size());
    std::vector<size_t> firstValue{0};
    for (int b = 0; b < parts; ++b) {
        const std::string_view band = bandText(b);
        firstValue.push_back(firstValue.back() + static_cast<size_t>(std::count(band.begin(), band.end(), end)) +
                             (b == parts - 1 && unendedLastLine));
    }
    values.resize(std::min(count, firstValue.back()));

    // The first line of each band that holds no number (or one beyond the
    // float range), by its place among the lines.
    std::vector<std::optional<std::pair<size_t, std::string_view>>> bad(static_cast<size_t>(parts));
    runInParallel(parts, [&](int b) {
        LineReader reader(bandText(b), lines.crOnly(), 0);
        std::string_view line;
        for (size_t i = firstValue[static_cast<size_t>(b)]; i < values.size() && reader.next(line); ++i) {
            const FloatText value = readLeadingFloat(line);
            if (value.status != FloatText::Number) {
                bad[static_cast<size_t>(b)] = std::pair{i, line};
                return;
            }
            values[i] = value.value;
        }
    });

    const int firstLine = lines.number() + 1;
    for (const auto& failure : bad)
        if (failure) lineValue(name, firstLine + static_cast<int>(failure->first), failure->second);  // throws
    if (values.size() < count) {
        const std::string left = std::to_string(count - values.size());
        failEnd(name, firstLine + static_cast<int>(values.size()), {left + " 個の値", left + " values"});
    }
}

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

    readValues(lines, static_cast<size_t>(h.XCount) * static_cast<size_t>(h.YCount), name, file.values);
    return file;
}

namespace {

// Nine short lines start every data file: a large file whose first nine lines
// do not all end within its first megabyte is no data file, and is refused
// before the rest of it (a raster tile of a gigabyte, say) is read.
constexpr size_t HeaderRoom = 1 << 20;

void refuseHeaderBeyondRoom(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) <= HeaderRoom) return;
    std::string head(HeaderRoom, '\0');
    InputFile(path).readAt(0, head.data(), head.size());
    LineReader lines(head);
    std::string_view line;
    for (int n = 1; n <= 9; ++n) {
        const bool ended = lines.next(line) && (lines.bytesLeft() > 0 || head.back() == '\n' || head.back() == '\r');
        if (ended) continue;
        const std::string number = std::to_string(n);
        throw Error("ファイル \"" + path + "\" はデータファイルではありません（" + number +
                        " 行目が先頭から 1 MB 以内で終わっていません）。",
                    path + ": not a data file (line " + number + " does not end within the first MB)");
    }
}

}  // namespace

DataFile readDataFile(const std::string& path) {
    refuseHeaderBeyondRoom(path);
    return parseDataFile(readWholeFile(path), path);
}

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
    const size_t cells = static_cast<size_t>(xCount) * static_cast<size_t>(yCount);
    const int bands = parallelParts(cells, 1 << 18);
    const size_t rowRoom = static_cast<size_t>(xCount) * (MaxFormattedLength + 2);
    auto firstRow = [&](int b) { return 1 + yCount * b / bands; };
    std::vector<char*> ends(static_cast<size_t>(bands));
    runInParallel(bands, [&](int b) {
        const int y0 = firstRow(b), y1 = firstRow(b + 1) - 1;
        ends[static_cast<size_t>(b)] = encodeRows(out + rowRoom * static_cast<size_t>(y0 - 1), values, xCount, y0, y1);
    });
    char* end = ends[0];
    for (int b = 1; b < bands; ++b) {
        char* start = out + rowRoom * static_cast<size_t>(firstRow(b) - 1);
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
