// The data file read and written on several threads gives what one thread
// gives: the same values, the same bytes, the same message for a bad file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/dataset/data_file.h"
#include "core/error.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"
#include "thread_counts.h"

namespace tessel2 {
namespace {

using testing::ParallelRun;
using testing::threadCountsToTry;

// Grids whose rows and bands of lines split unevenly, of values of every
// notation the writer uses (fixed, exponents, negative, zero).
struct Size {
    int x, y;
};
// One value alone, 3600 values in 1200 short rows, 3600 in 3 long rows, and 1221 in 33 rows of 37.
constexpr Size Sizes[] = {{1, 1}, {3, 1200}, {1200, 3}, {37, 33}};

// Both factors leave 4 when divided by 5, so the case depends on x + y alone and neighbours along
// a row or a column pass through all five notations in turn. Cell (1, 1) gives i = 112648, case 3,
// so the 1 x 1 grid holds a zero. The largest i, at (3, 1200), is 125698557 and still fits an int.
float valueAt(int x, int y) {
    const int i = x * 7919 + y * 104729;
    switch (i % 5) {
        case 0:
            return static_cast<float>(i % 1000) * 0.125f;
        case 1:
            return -static_cast<float>(i % 977) * 1.5e-6f;
        case 2:
            return static_cast<float>(i) * 3.1e9f;
        case 3:
            return 0;
        default:
            return static_cast<float>(i % 4001) - 2000.5f;
    }
}

void fill(AppState& s, Size size) { testing::fillDataset(s, size.x, size.y, valueAt); }

// The text with one of its line end bytes dropped: LF line ends, or CR ones.
std::string without(const std::string& text, char dropped) {
    // Dropping one byte of each pair gives the other line end only because the encoded text ends
    // its lines with CR LF.
    std::string rest;
    for (char c : text)
        if (c != dropped) rest += c;
    return rest;
}
std::string withLf(const std::string& text) { return without(text, '\r'); }
std::string withCr(const std::string& text) { return without(text, '\n'); }

std::string lineEndsOf(const std::string& text) {
    // The pair is looked for first, since a search for LF alone would also find it in CR LF text.
    return text.find("\r\n") != std::string::npos ? "CR LF" : text.find('\n') != std::string::npos ? "LF" : "CR";
}

std::string errorOf(const std::string& bytes) {
    try {
        parseDataFile(bytes, "bad.ts2");
    } catch (const Error& e) {
        // Both languages are joined, so comparing two results compares both messages. An exception
        // of another type passes through and fails the test.
        return e.english() + " / " + e.japanese();
    }
    return "no error";
}

TEST(ParallelDataFile, WritesTheBytesOfOneThread) {
    testing::TempDir dir;
    for (const Size size : Sizes) {
        AppState s;
        fill(s, size);
        std::string one;
        {
            // The reference is taken in a block of its own, so that the thread count and the
            // fineness of the bands are set back before the loop sets its own.
            const ParallelRun run(1, false);
            one = encodeDataFile(s.header(), s.Data, "a.ts2");
        }
        for (const int threads : threadCountsToTry()) {
            const ParallelRun run(threads);
            EXPECT_EQ(encodeDataFile(s.header(), s.Data, "a.ts2"), one) << size.x << " x " << size.y << ", " << threads;
            const std::string path = dir.path("a.ts2");
            // Each run writes over the same path, so the 1221 values of the last size must also
            // replace a file of 3600 without leaving a tail.
            writeDataFile(path, s.header(), s.Data);
            EXPECT_EQ(testing::readBytes(path), one) << size.x << " x " << size.y << ", " << threads;
        }
    }
}

// CR LF, LF and CR alone, which the reader takes too.
TEST(ParallelDataFile, ReadsTheValuesOfOneThreadWhateverTheLineEnds) {
    testing::TempDir dir;
    for (const Size size : Sizes) {
        AppState s;
        fill(s, size);
        const std::string crLf = encodeDataFile(s.header(), s.Data, "a.ts2");
        for (const std::string& bytes : {crLf, withLf(crLf), withCr(crLf)}) {
            const std::string path = dir.path("a.ts2");
            testing::writeBytes(path, bytes);
            std::vector<float> one;
            {
                const ParallelRun run(1, false);
                // The reference is one thread's reading of these same bytes, not the values in
                // s.Data.
                one = parseDataFile(bytes, "a.ts2").values;
            }
            // With an empty reference both memcmp calls below would compare zero bytes and pass.
            ASSERT_EQ(one.size(), static_cast<size_t>(size.x) * size.y);
            for (const int threads : threadCountsToTry()) {
                const ParallelRun run(threads);
                const std::string what = std::to_string(size.x) + " x " + std::to_string(size.y) + ", " +
                                         std::to_string(threads) + " threads, " + lineEndsOf(bytes);
                const std::vector<float> values = parseDataFile(bytes, "a.ts2").values;
                // Comparing bytes tells 0 from -0, which == on floats takes as equal.
                EXPECT_EQ(std::memcmp(values.data(), one.data(), one.size() * sizeof(float)), 0) << what;
                Grid grid;
                DataFileReader(path).readInto(grid);
                std::vector<float> byRow;
                // The grid is indexed from 1 as [x][y]; walking x inside y gives the row by row
                // order of the parsed values.
                for (int y = 1; y <= size.y; ++y)
                    for (int x = 1; x <= size.x; ++x) byRow.push_back(grid[x][y]);
                EXPECT_EQ(std::memcmp(byRow.data(), one.data(), one.size() * sizeof(float)), 0) << what;
            }
        }
    }
}

// The first bad line of the file is the one named, wherever the bands
// fall: later bad lines, and a file that ends early after it, change nothing.
TEST(ParallelDataFile, NamesTheFirstBadLineAsOneThreadDoes) {
    AppState s;
    fill(s, {3, 1200});
    const std::string good = encodeDataFile(s.header(), s.Data, "bad.ts2");
    const auto lineStart = [&](const std::string& text, int line) {
        size_t at = 0;
        // Lines count from 1, and the text must still have its LFs and hold the line asked for.
        for (int n = 1; n < line; ++n) at = text.find('\n', at) + 1;
        return at;
    };
    const auto replaceLine = [&](std::string text, int line, const std::string& with) {
        const size_t at = lineStart(text, line);
        // Only the text before the CR is replaced. The line end stays, so later line numbers hold
        // and replacements can be nested in either order; an empty text leaves an empty line.
        return text.replace(at, text.find('\r', at) - at, with);
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* english;
    } cases[] = {
        {"a bad line near the end", replaceLine(good, 3500, "abc"), "bad.ts2: line 3500: not a number: \"abc\""},
        {"two bad lines", replaceLine(replaceLine(good, 3000, "x1"), 2001, "-"), "line 2001: not a number: \"-\""},
        {"an empty line", replaceLine(good, 2999, ""), "line 2999: not a number: \"\""},
        {"beyond a float, then a bad line", replaceLine(replaceLine(good, 3600, "?"), 1234, "4E38"),
         "line 1234: the number \"4E38\" is beyond the range of a float"},
        {"ends early", good.substr(0, lineStart(good, 3001)), "file ends before line 3001 (609 values missing)"},
        {"a bad line, then the end", replaceLine(good, 2500, "q").substr(0, lineStart(good, 3001)),
         "line 2500: not a number: \"q\""},
        {"ends without its last line end", good.substr(0, good.size() - 2), "no error"},
        {"a line longer than the pieces, then a bad line",
         replaceLine(replaceLine(good, 3100, "z"), 2000, std::string(3000, ' ') + "5"),
         "line 3100: not a number: \"z\""},
    };
    for (const auto& c : cases) {
        // The cases are built with CR LF and converted afterwards, as the helpers above look for
        // both bytes. The line numbers expected are the same for all three.
        for (const std::string& bytes : {c.bytes, withLf(c.bytes), withCr(c.bytes)}) {
            std::string one;
            {
                const ParallelRun run(1, false);
                one = errorOf(bytes);
            }
            // The expected text is only a part of the message, in English; the comparison between
            // thread counts below takes the whole of it, Japanese included.
            EXPECT_NE(one.find(c.english), std::string::npos) << c.name << ", " << lineEndsOf(bytes) << ": " << one;
            for (const int threads : threadCountsToTry()) {
                const ParallelRun run(threads);
                EXPECT_EQ(errorOf(bytes), one) << c.name << ", " << threads << " threads, " << lineEndsOf(bytes);
            }
        }
    }
}

}  // namespace
}  // namespace tessel2
