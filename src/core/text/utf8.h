#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessel2 {

// The length in bytes of the UTF-8 character at the start of `text`, or 0
// when the bytes there are no character: a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate or a code point beyond
// U+10FFFF.
size_t utf8SequenceLength(std::string_view text);

// The text as a terminal may show it: every printable character as it is;
// control characters (a NUL, an ESC, a CR or a line end, DEL, the C1 range)
// and bytes that are no UTF-8 as \xNN, byte by byte, so that a message
// quoting a file never sends raw bytes to the terminal. A TAB stays.
std::string printableText(std::string_view utf8);

}  // namespace tessel2
