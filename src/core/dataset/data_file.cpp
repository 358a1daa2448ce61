#include "core/dataset/data_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/dataset/format_value.h"
#include "core/dataset/value_lines.h"
#include "core/error.h"
#include "core/io/files.h"
#include "core/io/page_memory.h"
#include "core/parallel/parallel_for.h"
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

// 4 << 20 is 4194304 bytes, the 4 MB that the message in HeaderParser::line names; change both
// together.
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

// The bound also keeps arithmetic on the counts within int: 1200 x 1200 is 1440000 cells.
void checkCount(int count, const std::string& name, int line) {
    if (count >= 1 && count <= MaxGridCount) return;
    const std::string n = std::to_string(line);
    const std::string c = std::to_string(count);
    throw Error("ファイル \"" + name + "\" の " + n + " 行目: 要素数 " + c + " は 1～1200 の範囲にありません。",
                name + ": line " + n + ": element count " + c + " is outside 1..1200");
}

namespace {

// The header's lines are short: they are read through a small buffer, and
// the values from where they end.
constexpr size_t HeaderBufferBytes = 4096;
// Standard input is read whole before the values are parsed, as a file's
// pieces are, by the threads; a data file of 1200 x 1200 values is some 10
// to 20 MB of text, and no data file is near this.
constexpr size_t LargestStandardInput = std::size_t{256} << 20;

std::string readStandardInput() {
    const std::unique_ptr<ByteStream> in = standardInput();
    std::string bytes;
    for (;;) {
        const size_t at = bytes.size();
        bytes.resize(at + (1 << 20));
        const size_t got = in->readSome(bytes.data() + at, bytes.size() - at);
        bytes.resize(at + got);
        if (got == 0) return bytes;
        if (bytes.size() > LargestStandardInput)
            throw Error("標準入力が 256 MB を超えています。データファイルではありません。",
                        "<stdin>: more than 256 MB: no data file");
    }
}

std::unique_ptr<ByteSource> openForReading(const std::string& path, const std::string& held) {
    if (isStandardStream(path)) return std::make_unique<MemorySource>("<stdin>", held);
    return std::make_unique<InputFile>(path);
}

}  // namespace

DataFileReader::DataFileReader(const std::string& path)
    : name_(isStandardStream(path) ? "<stdin>" : path),
      held_(isStandardStream(path) ? readStandardInput() : std::string()),
      source_(openForReading(path, held_)),
      lines_(*source_, HeaderBufferBytes) {
    readHeader();
}

DataFileReader::DataFileReader(std::string_view bytes, const std::string& name)
    : name_(name), source_(std::make_unique<MemorySource>(name, bytes)), lines_(*source_, HeaderBufferBytes) {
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

void DataFileReader::readValues(ValueSink& sink) {
    const size_t xCount = static_cast<size_t>(header_.XCount);
    const size_t count = xCount * static_cast<size_t>(header_.YCount);
    const int firstLine = lines_.number() + 1;
    const ValueLines got = readValueLines(*source_, lines_.offset(), lines_.crOnly(), count, xCount, sink);
    // The line holds no float: lineValue says why.
    if (got.badIndex) lineValue(name_, firstLine + static_cast<int>(*got.badIndex), got.badLine);
    if (got.read < count) {
        const std::string left = std::to_string(count - got.read);
        failEnd(name_, firstLine + static_cast<int>(got.read), {left + " 個の値", left + " values"});
    }
}

namespace {

// Values of file order into a grid's columns. Each call's values are a few
// rows: every column receives a piece of itself at once, so that a store
// fills a cache line instead of touching one float of it.
class GridSink : public ValueSink {
public:
    GridSink(TGridArray& cells, size_t xCount) : cells_(cells), xCount_(xCount) {}

    void store(size_t first, const float* values, size_t n) override {
        const size_t last = first + n - 1;
        const size_t firstRow = first / xCount_, firstX = first % xCount_;
        const size_t lastRow = last / xCount_, lastX = last % xCount_;
        for (size_t x = 0; x < xCount_; ++x) {
            // The rows from..to - 1 of column x: the first and the last row
            // may be cut short.
            const size_t from = firstRow + (x < firstX), to = lastRow + (x <= lastX);
            if (from >= to) continue;
            float* column = cells_[x + 1].data() + 1;
            const float* value = values + (from * xCount_ + x - first);
            for (size_t y = from; y < to; ++y, value += xCount_) column[y] = *value;
        }
    }

private:
    TGridArray& cells_;
    size_t xCount_;
};

// Values of file order into an array of them.
class ArraySink : public ValueSink {
public:
    explicit ArraySink(float* values) : values_(values) {}
    void store(size_t first, const float* values, size_t n) override { std::copy(values, values + n, values_ + first); }

private:
    float* values_;
};

}  // namespace

void DataFileReader::readInto(Grid& grid) {
    // The grid is taken for writing here, on the calling thread.
    GridSink sink(grid.array(), static_cast<size_t>(header_.XCount));
    readValues(sink);
}

std::vector<float> DataFileReader::readValues() {
    std::vector<float> values(static_cast<size_t>(header_.XCount) * static_cast<size_t>(header_.YCount));
    ArraySink sink(values.data());
    readValues(sink);
    return values;
}

namespace {

DataFile readAll(DataFileReader& reader) { return DataFile{reader.header(), reader.readValues()}; }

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
    // The same order as in readHeader, which knows a field only by its line.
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

// The value lines, formatted in rounds by the threads of the parallel loops,
// a band of rows each into a buffer of its own (256 KB a thread at most, one
// row at least), which go to `put` in the order of their rows. With two
// threads and more, a thread beside them hands on the buffers of a round
// while they format the next into a second set (each buffer half as large):
// it mostly waits for the file, and without it the formatting would wait for
// the file as long.
void encodeValues(const Grid& values, int xCount, int yCount, const std::function<void(std::string_view)>& put) {
    constexpr size_t MostBufferBytes = 256 * 1024;
    const size_t rowRoom = static_cast<size_t>(xCount) * (MaxFormattedLength + 2);
    const int threads = threadCount();
    const int sets = threads > 1 ? 2 : 1;
    const size_t bufferBytes = std::max(rowRoom, std::min(MostBufferBytes, HugePageBytes / static_cast<size_t>(threads)) /
                                                     static_cast<size_t>(sets));
    const int rows = finestBands() ? 1 : static_cast<int>(bufferBytes / rowRoom);
    const int parts = std::clamp((yCount + rows - 1) / rows, 1, threads);
    const int rounds = (yCount + parts * rows - 1) / (parts * rows);
    const size_t bytes = bufferBytes * static_cast<size_t>(parts * sets);
    // Buffers of a megabyte and more in one huge page (one first touch).
    const PageMemory memory(bytes >= HugePageBytes / 2 ? std::max(bytes, HugePageBytes) : bytes);
    std::vector<size_t> used(static_cast<size_t>(parts * sets));
    const auto buffer = [&](int set, int k) { return memory.data() + static_cast<size_t>(set * parts + k) * bufferBytes; };
    const auto format = [&](int round, int k) {
        const int set = round % sets;
        char* const begin = buffer(set, k);
        char* out = begin;
        const int from = 1 + (round * parts + k) * rows, to = std::min(yCount + 1, from + rows);
        for (int y = from; y < to; ++y)
            for (int x = 1; x <= xCount; ++x) {
                out = formatValueTo(out, values[x][y]);
                *out++ = '\r';
                *out++ = '\n';
            }
        used[static_cast<size_t>(set * parts + k)] = static_cast<size_t>(out - begin);
    };
    const auto hand = [&](int round) {
        const int set = round % sets;
        for (int k = 0; k < parts; ++k)
            if (const size_t n = used[static_cast<size_t>(set * parts + k)]; n > 0) put({buffer(set, k), n});
    };
    if (sets == 1 || rounds == 1) {
        for (int round = 0; round < rounds; ++round) {
            forEachBand(Bands{0, parts, parts}, [&](int k, int, int) { format(round, k); });
            hand(round);
        }
        return;
    }
    // Band `parts` hands on the round before.
    for (int round = 0; round < rounds; ++round)
        forEachBand(Bands{0, parts + 1, parts + 1}, [&](int k, int, int) {
            if (k < parts)
                format(round, k);
            else if (round > 0)
                hand(round - 1);
        });
    hand(rounds - 1);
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

// Row y starts at (y - 1) * XCount in file.values: with 3 columns, row 2 starts at index 3. The
// vector must hold at least XCount * YCount floats.
void storeValues(const DataFile& file, Grid& grid) {
    const Header& h = file.header;
    for (int y = 1; y <= h.YCount; ++y)
        storeRow(y, file.values.data() + static_cast<size_t>(y - 1) * h.XCount, h.XCount, grid);
}

}  // namespace tessel2
