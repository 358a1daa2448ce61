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
#include "core/text/cp932.h"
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

constexpr size_t HeaderLineLimit = 4 << 20;

class HeaderParser {
public:
    HeaderParser(LineStream& lines, const std::string& name) : lines_(lines), name_(name) {}

    std::string_view line(const Item& what) {
        std::string_view text;
        if (lines_.next(text)) {
            if (binaryLine_ == 0 && holdsControlCharacter(text)) binaryLine_ = lines_.number();
            return text;
        }
        if (lines_.lineTooLong()) {
            const std::string n = std::to_string(lines_.number() + 1);
            throw NotADataFile("ファイル \"" + name_ + "\" はデータファイルではありません（" + n +
                                   " 行目が 4 MB 以内で終わっていません）。",
                               name_ + ": not a data file (line " + n + " does not end within 4 MB)");
        }
        failEnd(name_, lines_.number() + 1, what);
    }
    // The first header line read so far that holds a control character
    // other than TAB (a NUL, an ESC): no text does; 0 for none.
    int firstBinaryLine() const { return binaryLine_; }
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
    static bool holdsControlCharacter(std::string_view text) {
        return std::any_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return (byte < 0x20 && c != '\t') || byte == 0x7F;
        });
    }

    LineStream& lines_;
    const std::string& name_;
    int binaryLine_ = 0;
};

std::string encodeField(const std::string& text, const char* fieldJa, const char* fieldEn, const std::string& name) {
    // A field is one line of the file: a line break in it (a file named so
    // gives one to a region name) would shift every line after it.
    if (text.find_first_of("\r\n") != std::string::npos)
        throw Error(std::string(fieldJa) + "に改行があります。\"" + name + "\" は書き込まれていません。",
                    name + ": the " + fieldEn + " holds a line break; nothing was written");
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

namespace {

std::unique_ptr<ByteStream> openForReading(const std::string& path) {
    if (isStandardStream(path)) return standardInput();
    return std::make_unique<InputFile>(path);
}

}  // namespace

DataFileReader::DataFileReader(const std::string& path) : DataFileReader(openForReading(path)) {}

DataFileReader::DataFileReader(std::string_view bytes, const std::string& name)
    : DataFileReader(std::make_unique<MemorySource>(name, bytes)) {}

DataFileReader::DataFileReader(std::unique_ptr<ByteStream> stream)
    : name_(stream->path()), source_(std::move(stream)), lines_(*source_) {
    readHeader();
}

void DataFileReader::readHeader() {
    // Nine short lines start every data file: a file whose header lines run
    // on (a raster image of a gigabyte, say) is refused before it is read.
    lines_.limitLineBytes(HeaderLineLimit);
    HeaderParser parse(lines_, name_);
    try {
        Header& h = header_;
        h.RegionName = parse.text({"地域名", "region name"});
        h.VariableName = parse.text({"変数名", "variable name"});
        h.UnitName = parse.text({"単位", "unit name"});
        h.HeaderFlag = parse.integer({"フラグ", "flag"});
        h.XCount = parse.integer({"X 方向の要素数", "x count"});
        checkCount(h.XCount, name_, 5);
        h.YCount = parse.integer({"Y 方向の要素数", "y count"});
        checkCount(h.YCount, name_, 6);
        h.XSizeKm = parse.real({"X 方向の大きさ", "x size"});
        h.YSizeKm = parse.real({"Y 方向の大きさ", "y size"});
        parse.line({"区切りの行", "separator line"});
    } catch (const NotADataFile&) {
        throw;
    } catch (const Error&) {
        // A header that does not parse, after bytes no text holds: a file of
        // another kind, which is no data file rather than one with a bad line.
        const int line = parse.firstBinaryLine();
        if (line == 0) throw;
        const std::string n = std::to_string(line);
        throw NotADataFile("ファイル \"" + name_ + "\" はデータファイルではありません（" + n +
                               " 行目に制御文字があります。テキストではありません）。",
                           name_ + ": not a data file (line " + n + " holds control characters: it is no text)");
    }
    lines_.limitLineBytes(SIZE_MAX);
}

void DataFileReader::readRows(const std::function<void(int y, const float* values)>& store) {
    const int xCount = header_.XCount, yCount = header_.YCount;
    const int firstLine = lines_.number() + 1;
    std::vector<float> row(static_cast<size_t>(xCount));
    std::string_view line;
    for (int y = 1; y <= yCount; ++y) {
        for (int x = 0; x < xCount; ++x) {
            if (!lines_.next(line)) {
                const int read = (y - 1) * xCount + x;
                const std::string left = std::to_string(xCount * yCount - read);
                failEnd(name_, firstLine + read, {left + " 個の値", left + " values"});
            }
            const FloatText value = readLeadingFloat(line);
            row[static_cast<size_t>(x)] =
                value.status == FloatText::Number ? value.value : lineValue(name_, lines_.number(), line);
        }
        store(y, row.data());
    }
}

void DataFileReader::readInto(Grid& grid) {
    // The file holds rows and the grid columns: rows are gathered a few at a
    // time and stored a piece of each column at once, so that every store
    // fills a cache line instead of touching one float of it.
    constexpr int Rows = 16;
    const auto xCount = static_cast<size_t>(header_.XCount);
    std::vector<float> block(Rows * xCount);
    int firstRow = 1, rows = 0;
    readRows([&](int y, const float* values) {
        std::copy(values, values + xCount, block.begin() + static_cast<std::ptrdiff_t>(rows * xCount));
        if (++rows < Rows && y < header_.YCount) return;
        for (size_t x = 0; x < xCount; ++x) {
            float* column = grid[static_cast<int>(x) + 1].data() + firstRow;
            for (int k = 0; k < rows; ++k) column[k] = block[static_cast<size_t>(k) * xCount + x];
        }
        firstRow += rows;
        rows = 0;
    });
}

namespace {

DataFile readAll(DataFileReader& reader) {
    DataFile file{reader.header(), {}};
    const size_t xCount = static_cast<size_t>(file.header.XCount);
    file.values.reserve(xCount * static_cast<size_t>(file.header.YCount));
    reader.readRows([&](int, const float* values) { file.values.insert(file.values.end(), values, values + xCount); });
    return file;
}

}  // namespace

DataFile parseDataFile(std::string_view bytes, const std::string& name) {
    DataFileReader reader(bytes, name);
    return readAll(reader);
}

DataFile readDataFile(const std::string& path) {
    DataFileReader reader(path);
    return readAll(reader);
}

namespace {

// The nine header lines as the file holds them.
std::string encodeHeader(const Header& h, const std::string& name) {
    std::string text;
    auto put = [&text](std::string_view line) {
        text += line;
        text += "\r\n";
    };
    put(encodeField(h.RegionName, "地域名", "region name", name));
    put(encodeField(h.VariableName, "変数名", "variable name", name));
    put(encodeField(h.UnitName, "単位", "unit name", name));
    put(std::to_string(h.HeaderFlag));
    put(std::to_string(h.XCount));
    put(std::to_string(h.YCount));
    put(FormatValue(h.XSizeKm));
    put(FormatValue(h.YSizeKm));
    put(DataFileSeparator);
    return text;
}

// The value lines, formatted row by row into a buffer of fixed size that
// goes to `put` whenever the next row might not fit.
void encodeValues(const Grid& values, int xCount, int yCount, const std::function<void(std::string_view)>& put) {
    constexpr size_t BufferBytes = 256 * 1024;
    const size_t rowRoom = static_cast<size_t>(xCount) * (MaxFormattedLength + 2);
    const size_t size = std::max(BufferBytes, rowRoom);
    const std::unique_ptr<char[]> buffer(new char[size]);
    char* const begin = buffer.get();
    char* out = begin;
    for (int y = 1; y <= yCount; ++y) {
        if (size - static_cast<size_t>(out - begin) < rowRoom) {
            put({begin, static_cast<size_t>(out - begin)});
            out = begin;
        }
        for (int x = 1; x <= xCount; ++x) {
            out = formatValueTo(out, values[x][y]);
            *out++ = '\r';
            *out++ = '\n';
        }
    }
    if (out != begin) put({begin, static_cast<size_t>(out - begin)});
}

}  // namespace

std::string encodeDataFile(const Header& h, const Grid& values, const std::string& name) {
    std::string bytes = encodeHeader(h, name);
    encodeValues(values, h.XCount, h.YCount, [&bytes](std::string_view piece) { bytes += piece; });
    return bytes;
}

void writeDataFile(StagedOutputs& out, const std::string& path, const Header& header, const Grid& values) {
    // A header text without a CP932 form is refused before the file is made.
    encodeHeader(header, path);
    writeDataFile(out.stage(path), header, values);
}

void writeDataFile(AtomicFileWriter& file, const Header& header, const Grid& values) {
    file.write(encodeHeader(header, file.path()));
    encodeValues(values, header.XCount, header.YCount, [&file](std::string_view piece) { file.write(piece); });
}

void writeDataFile(const std::string& path, const Header& header, const Grid& values) {
    writeAlone([&](StagedOutputs& out) { writeDataFile(out, path, header, values); });
}

void storeRow(int y, const float* values, int xCount, Grid& grid) {
    for (int x = 1; x <= xCount; ++x) grid[x][y] = values[x - 1];
}

void storeValues(const DataFile& file, Grid& grid) {
    const Header& h = file.header;
    for (int y = 1; y <= h.YCount; ++y)
        storeRow(y, file.values.data() + static_cast<size_t>(y - 1) * h.XCount, h.XCount, grid);
}

}  // namespace tessel2
