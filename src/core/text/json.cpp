/*
 * Builds JSON text by plain string appending. jsonString escapes one UTF-8 character at a time,
 * and JsonObject and jsonArray join finished values without checking or escaping them.
 */
#include "core/text/json.h"

#include <cstdio>

#include "core/text/utf8.h"

namespace tessel2 {

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    out.reserve(utf8.size() + 2);
    while (!utf8.empty()) {
        const unsigned char c = static_cast<unsigned char>(utf8.front());
        const size_t n = utf8SequenceLength(utf8);
        // Only one byte is dropped, so a valid character right after a bad byte is still found.
        if (n == 0) {
            out += "\uFFFD";
            utf8.remove_prefix(1);
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out.append(utf8.substr(0, n));
        }
        utf8.remove_prefix(n);
    }
    return out + "\"";
}

JsonObject& JsonObject::add(std::string_view key, const std::string& value) {
    // A size of 1 means only the opening brace is there. Keys are not compared, so one added twice
    // appears twice.
    if (text_.size() > 1) text_ += ", ";
    text_ += jsonString(key);
    text_ += ": ";
    text_ += value;
    return *this;
}

std::string jsonArray(std::initializer_list<std::string> values) {
    std::string text = "[";
    for (const std::string& value : values) {
        if (text.size() > 1) text += ", ";
        text += value;
    }
    return text + "]";
}

}  // namespace tessel2
