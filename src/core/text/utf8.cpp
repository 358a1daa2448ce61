/*
 * Sorts bytes into well-formed UTF-8 characters and others by the lead byte, the continuation
 * bytes and the range of the second byte. printableText relies on that length to copy or escape a
 * whole character at a time.
 */
#include "core/text/utf8.h"

#include <cstdio>

namespace tessel2 {

size_t utf8SequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and from
    // 0xF5 on the code point would exceed U+10FFFF.
    const size_t n = lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    if (n == 0 || n > text.size()) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    // The second byte's range rules out overlong forms, surrogates and code
    // points beyond U+10FFFF.
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;
    if (lead == 0xED && byte(1) >= 0xA0) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;
    // F4 90 80 80 would be U+110000, the first value out of range.
    if (lead == 0xF4 && byte(1) >= 0x90) return 0;
    return n;
}

std::string printableText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    auto escape = [&out](std::string_view bytes) {
        for (const char c : bytes) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            out += escaped;
        }
    };
    while (!utf8.empty()) {
        const auto lead = static_cast<unsigned char>(utf8.front());
        const size_t n = utf8SequenceLength(utf8);
        const bool c1 = n == 2 && lead == 0xC2 && static_cast<unsigned char>(utf8[1]) < 0xA0;  // U+0080..U+009F
        const bool control = n == 1 && ((lead < 0x20 && lead != '\t') || lead == 0x7F);
        if (n == 0 || control || c1)
            escape(utf8.substr(0, n == 0 ? 1 : n));
        else
            out.append(utf8.substr(0, n));
        // After a bad byte the next one is tested afresh: E3 41 gives \xe3 and then A.
        utf8.remove_prefix(n == 0 ? 1 : n);
    }
    return out;
}

}  // namespace tessel2
