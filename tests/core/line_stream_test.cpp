#include "core/text/line_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/io/files.h"
#include "core/text/line_reader.h"

namespace tessel2 {
namespace {

std::vector<std::string> inMemory(const std::string& text) {
    std::vector<std::string> lines;
    LineReader reader(text);
    for (std::string_view line; reader.next(line);) lines.emplace_back(line);
    return lines;
}

std::vector<std::string> streamed(const std::string& text, size_t bufferBytes) {
    std::vector<std::string> lines;
    MemorySource source("t.txt", text);
    LineStream stream(source, bufferBytes);
    for (std::string_view line; stream.next(line);) {
        lines.emplace_back(line);
        EXPECT_EQ(stream.number(), static_cast<int>(lines.size()));
    }
    return lines;
}

// A file read through a buffer of any size gives the lines of the same text
// held whole, wherever a buffer ends: inside a CR LF, between a CR and an LF
// that might follow it, before the final 0x1A, inside a line longer than the
// buffer.
TEST(LineStream, GivesTheLinesOfTheWholeTextWhateverTheBuffer) {
    const std::string texts[] = {
        "",
        "\x1A",
        "one",
        "one\r\ntwo\r\n",
        "one\r\ntwo",
        "one\r\ntwo\r",
        "one\ntwo\n\nfour\n",
        "a\rb\rc\r",                    // CR alone: split at every CR
        "a\r\nb\rc\r\n",                // CR LF first: split at LF, a lone CR stays in its line
        "a\rb\r\nc\r",                  // CR alone first: an LF right after a CR belongs to it
        "a\rb\nc",                      // CR alone first: the LF of "b\nc" is part of a line
        "one\r\ntwo\r\n\x1A",           // the end-of-file mark after the last line end
        "one\r\ntwo\x1A",               // and after an unended line
        "x\x1Ay\r\n\x1A\x1A",           // only one mark, and only at the very end
        "\r\n\r\n",
        "\r",
        "a very long line of text that no small buffer holds\r\nshort\r\nanother long line, longer still than that\r\n",
    };
    for (const std::string& text : texts)
        for (size_t buffer : {1, 2, 3, 4, 5, 7, 16, 1024}) EXPECT_EQ(streamed(text, buffer), inMemory(text)) << buffer;
}

}  // namespace
}  // namespace tessel2
