// The line ends of a text are those its first line ends in: a CR alone splits
// at every CR, else lines end in LF with an optional CR before it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/line_reader.h"

namespace tessel2 {
namespace {

std::vector<std::string> linesOf(std::string_view text) {
    LineReader reader(text);
    std::vector<std::string> lines;
    for (std::string_view line; reader.next(line);) lines.emplace_back(line);
    return lines;
}

TEST(LineReader, TheFirstLineEndSetsHowEveryLineEnds) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string text;
        bool crOnly;
        Lines lines;
    };
    const Case cases[] = {
        {"a\nb\r\nc", false, {"a", "b", "c"}},
        {"a\r\nb\rc\n", false, {"a", "b\rc"}},
        {"a\rb\r\nc\rd", true, {"a", "b", "c", "d"}},
        {"a\rb\nc", true, {"a", "b\nc"}},    // the CR comes before the first LF
        {"a\n\rb", false, {"a", "\rb"}},     // the LF comes first
        {"abc\r", true, {"abc"}},            // a CR as the last byte
        {"abc\r\x1A", true, {"abc"}},        // ... before the end-of-file mark
        {std::string("a\0b\rc", 5), true, {std::string("a\0b", 3), "c"}},
        {"no line end", false, {"no line end"}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineReader(c.text).crOnly(), c.crOnly) << testing::PrintToString(c.text);
        EXPECT_EQ(linesOf(c.text), c.lines) << testing::PrintToString(c.text);
    }
}

}  // namespace
}  // namespace tessel2
