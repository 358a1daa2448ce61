#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessel2 {

// Text on disk is CP932 (Windows Shift-JIS, with its NEC and IBM extensions);
// in memory it is UTF-8.

// Returns the CP932 form of a UTF-8 text, or nothing when a character has none.
std::optional<std::string> utf8ToCp932(std::string_view utf8);

// Returns the UTF-8 form of a CP932 text; a byte sequence that is not CP932
// becomes U+FFFD, so a damaged name still shows (and is refused on saving).
std::string cp932ToUtf8(std::string_view cp932);

}  // namespace tessel2
