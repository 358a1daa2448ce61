#pragma once

#include <cstddef>
#include <string_view>

namespace tessel2 {

// The length in bytes of the UTF-8 character at the start of `text`, or 0
// when the bytes there are no character: a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate or a code point beyond
// U+10FFFF.
size_t utf8SequenceLength(std::string_view text);

}  // namespace tessel2
