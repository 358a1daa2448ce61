#include "core/dataset/value_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "core/io/page_memory.h"
#include "core/parallel/parallel_for.h"
#include "core/text/line_reader.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

constexpr size_t MostPieceBytes = 256 * 1024;
// The rows a thread gathers before it hands them on, so that the grid's
// columns receive a cache line at once.
constexpr size_t BlockRows = 16;

// Bytes of the lines of a text as the parts of the reader see them: the line
// ends, and where lines start.
class LineEnds {
public:
    explicit LineEnds(bool crOnly) : crOnly_(crOnly), end_(crOnly ? '\r' : '\n') {}

    char end() const { return end_; }

    // The first line start at or after `from` among the bytes [0, size) of
    // a text that starts with a line: `size` when none lies before it.
    size_t lineStartFrom(const char* text, size_t from, size_t size) const {
        if (from == 0 || from >= size) return std::min(from, size);
        if (crOnly_) {
            if (text[from - 1] == '\r') return text[from] == '\n' ? from + 1 : from;
            if (text[from - 1] == '\n' && from >= 2 && text[from - 2] == '\r') return from;
        } else if (text[from - 1] == '\n') {
            return from;
        }
        const char* found = findLineEnd(text + from, size - from, end_);
        return found ? afterLineEnd(text, static_cast<size_t>(found - text), size) : size;
    }

    // The start of the line after the line end at `at` (the LF that may
    // follow a CR alone is part of it).
    size_t afterLineEnd(const char* text, size_t at, size_t size) const {
        return at + 1 + (crOnly_ && at + 1 < size && text[at + 1] == '\n');
    }

    // Where the lines of the first `size` bytes of a text that goes on end:
    // after the last line end whose end is known (a CR at the very end may
    // still have its LF to come).
    size_t completeLines(const char* text, size_t size) const {
        size_t scan = crOnly_ && size > 0 && text[size - 1] == '\r' ? size - 1 : size;
        while (scan > 0) {
            --scan;
            if (text[scan] == end_) return afterLineEnd(text, scan, size);
        }
        return 0;
    }

    // The line at `at` of the bytes [0, size): its text without the line
    // end, and where the next line starts.
    std::string_view line(const char* text, size_t at, size_t size, size_t& next) const {
        const char* start = text + at;
        const char* found = findLineEnd(start, size - at, end_);
        size_t length = found ? static_cast<size_t>(found - start) : size - at;
        next = found ? afterLineEnd(text, at + length, size) : size;
        if (!crOnly_ && length > 0 && start[length - 1] == '\r') --length;
        return {start, length};
    }

    // The line ends among `size` bytes, eight at a time: a byte of
    // x = word ^ ends is 0 where the word holds a line end, and adding 0x7F
    // to its low seven bits sets its high bit everywhere else.
    size_t countIn(const char* text, size_t size) const {
        constexpr std::uint64_t Low = 0x7F7F7F7F7F7F7F7FULL, High = 0x8080808080808080ULL;
        const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(end_);
        size_t n = 0, i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, text + i, 8);
            const std::uint64_t x = word ^ pattern;
            n += static_cast<size_t>(std::popcount(~(((x & Low) + Low) | x) & High));
        }
        for (; i < size; ++i) n += text[i] == end_;
        return n;
    }

private:
    bool crOnly_;
    char end_;
};

// What one part of a round found.
struct Part {
    size_t got = 0;    // the bytes read into its piece
    size_t ends = 0;   // the line ends among them
    size_t start = 0;  // where its first line starts in the round's text
    size_t first = 0;  // that line's value index
    size_t read = 0;   // the values it stored
    std::optional<size_t> badIndex;
    std::string badLine;
};

// The lines [begin, end) of a round's text, values from part.first on:
// parsed into `block` and handed to the sink a block at a time.
void parsePart(const LineEnds& ends, const char* text, size_t begin, size_t end, size_t count, Part& part, float* block,
               size_t blockValues, ValueSink& sink) {
    size_t index = part.first, held = 0;
    for (size_t at = begin, next; at < end && index < count; at = next) {
        const std::string_view line = ends.line(text, at, end, next);
        const FloatText value = readLeadingFloat(line);
        if (value.status != FloatText::Number) {
            part.badIndex = index;
            part.badLine.assign(line);
            break;
        }
        block[held++] = value.value;
        ++index;
        if (held == blockValues) {
            sink.store(index - held, block, held);
            held = 0;
        }
    }
    if (held > 0) sink.store(index - held, block, held);
    part.read = index - part.first;
}

}  // namespace

ValueLines readValueLines(const ByteSource& source, std::uint64_t offset, bool crOnly, size_t count, size_t rowLength,
                          ValueSink& sink) {
    ValueLines result;
    if (count == 0) return result;
    const LineEnds ends(crOnly);

    // One buffer for every thread's piece and block, within a huge page;
    // as many parts as the text fills (a small file is one, read on the
    // calling thread).
    const int threads = threadCount();
    const size_t share = HugePageBytes / static_cast<size_t>(threads) / 2;
    size_t pieceBytes = finestBands() ? 256 : std::clamp<size_t>(share / 64 * 64, 16 * 1024, MostPieceBytes);
    const size_t blockValues =
        finestBands()
            ? 1 + rowLength / 2
            : std::clamp<size_t>(share / sizeof(float), std::min<size_t>(rowLength, 1024), BlockRows * rowLength);
    const std::uint64_t left = source.size() > offset ? source.size() - offset : 0;
    const int parts = static_cast<int>(std::clamp<std::uint64_t>((left + pieceBytes - 1) / pieceBytes, 1, threads));
    const Bands bands{0, parts, parts};
    std::vector<Part> part(static_cast<size_t>(parts));
    std::unique_ptr<PageMemory> memory;
    char* text = nullptr;
    float* blocks = nullptr;
    auto allocate = [&] {
        const size_t textBytes = pieceBytes * static_cast<size_t>(parts);
        const size_t bytes = textBytes + blockValues * sizeof(float) * static_cast<size_t>(parts);
        // A large text gets one huge page at least, whose one first touch
        // costs less than those of the small pages it holds.
        memory = std::make_unique<PageMemory>(left >= HugePageBytes / 2 ? std::max(bytes, HugePageBytes) : bytes);
        blocks = reinterpret_cast<float*>(memory->data());
        text = memory->data() + blockValues * sizeof(float) * static_cast<size_t>(parts);
    };
    allocate();

    std::uint64_t base = offset;
    while (result.read < count) {
        forEachBand(bands, [&](int k, int, int) {
            Part& p = part[static_cast<size_t>(k)];
            char* piece = text + static_cast<size_t>(k) * pieceBytes;
            p.got = source.readSomeAt(base + static_cast<std::uint64_t>(k) * pieceBytes, piece, pieceBytes);
            p.ends = ends.countIn(piece, p.got);
        });
        // The text runs to the first piece that the source did not fill.
        size_t size = 0;
        int filled = 0;
        while (filled < parts && part[static_cast<size_t>(filled)].got == pieceBytes) size += pieceBytes, ++filled;
        const bool atEnd = filled < parts;
        if (atEnd) size += part[static_cast<size_t>(filled)].got;
        if (atEnd && size > 0 && text[size - 1] == EndOfFileMark) --size;
        if (atEnd && size == 0) break;
        const size_t lines = atEnd ? size : ends.completeLines(text, size);
        if (lines == 0) {
            // One line longer than the whole buffer: the buffer grows.
            pieceBytes *= 2;
            allocate();
            continue;
        }

        // Each part: the lines that start in its piece, numbered by the
        // line ends before them.
        size_t before = result.read;
        for (int k = 0; k < parts; ++k) {
            Part& p = part[static_cast<size_t>(k)];
            const size_t from = static_cast<size_t>(k) * pieceBytes;
            p.start = ends.lineStartFrom(text, std::min(from, lines), lines);
            p.first = before + (p.start > from ? ends.countIn(text + from, p.start - from) : 0);
            if (k <= filled) before += part[static_cast<size_t>(k)].ends;
            p.read = 0;
            p.badIndex.reset();
        }
        forEachBand(bands, [&](int k, int, int) {
            const size_t end = k + 1 < parts ? part[static_cast<size_t>(k) + 1].start : lines;
            Part& p = part[static_cast<size_t>(k)];
            parsePart(ends, text, p.start, end, count, p, blocks + static_cast<size_t>(k) * blockValues, blockValues,
                      sink);
        });
        for (Part& p : part) {
            result.read += p.read;
            if (p.badIndex) {
                result.badIndex = p.badIndex;
                result.badLine = std::move(p.badLine);
                return result;
            }
        }
        if (atEnd) break;
        base += lines;
    }
    return result;
}

}  // namespace tessel2
