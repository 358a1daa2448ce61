/*
 * Checks a lookup table from its text to the recoded cells. parseLookupTable turns bytes into a
 * list of integers or throws an Error that names the source and the line. lookup takes each cell's
 * value as a line number counted from 1 and writes that line's entry to the work grid, or -1 where
 * there is none. The tables handed to lookup are written out here, so its test does not depend on
 * the parser.
 */
#include "core/ops/lookup.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "support/fixtures.h"

namespace tessel2 {
namespace {

// n lines of "1".
std::string lines(int n) {
    std::string bytes;
    for (int i = 0; i < n; ++i) bytes += "1\r\n";
    return bytes;
}

TEST(LookupTable, ReadsOneIntegerPerLine) {
    struct Case {
        std::string bytes;
        std::vector<std::int32_t> table;
    };
    // Text after the number is dropped, and blank lines at the end add no entry.
    const Case cases[] = {
        {"10\r\n20\r\n30\r\n", {10, 20, 30}},
        {"10\r\n20\r\n30", {10, 20, 30}},
        {"  7 forest\r\n-2\tbare\r\n+5\r\n", {7, -2, 5}},
        {"4\n\r\n  \r\n", {4}},
        {"", {}},
        {"\r\n", {}},
        {lines(256), std::vector<std::int32_t>(256, 1)},
    };
    for (const Case& c : cases) EXPECT_EQ(parseLookupTable(c.bytes, "t.txt"), c.table) << c.bytes.substr(0, 20);
}

TEST(LookupTable, RefusesBadLinesAndMoreThan256) {
    struct Case {
        std::string bytes;
        std::string english;
    };
    // A blank line with a number after it is an error, not a gap: skipped, it would move the later
    // entries up by one.
    const Case cases[] = {
        {"10\r\nabc\r\n30\r\n", "t.txt: line 2: not an integer"},
        {"10\r\n\r\n30\r\n", "t.txt: line 2: not an integer"},
        {"99999999999\r\n", "t.txt: line 1: not an integer"},
        {lines(257), "t.txt: line 257: a lookup table holds at most 256 lines"},
    };
    for (const Case& c : cases) {
        try {
            parseLookupTable(c.bytes, "t.txt");
            ADD_FAILURE() << "accepted " << c.bytes.substr(0, 20);
        } catch (const Error& e) {
            EXPECT_EQ(e.english(), c.english);
            EXPECT_NE(e.japanese().find("行目"), std::string::npos);
        }
    }
}

TEST(Lookup, RecodesTheWholeNumbersOfTheTable) {
    struct Case {
        float value;
        float expected;
    };
    const Case cases[] = {{1, 10}, {2, 20}, {3, 30}, {0, -1}, {4, -1}, {2.5f, -1}, {-1, -1}, {1e9f, -1}};
    AppState s;
    testing::fillDataset(s, std::size(cases), 1, [&](int x, int) { return cases[x - 1].value; });
    lookup(s.dataView(), {10, 20, 30}, s.WorkData);
    for (int x = 1; x <= static_cast<int>(std::size(cases)); ++x)
        EXPECT_EQ(s.WorkData[x][1], cases[x - 1].expected) << cases[x - 1].value;

    // The work grid still holds 10, 20 and 30 from the call above, so an empty table must
    // overwrite them.
    lookup(s.dataView(), {}, s.WorkData);
    for (int x = 1; x <= static_cast<int>(std::size(cases)); ++x) EXPECT_EQ(s.WorkData[x][1], -1);
}

}  // namespace
}  // namespace tessel2
