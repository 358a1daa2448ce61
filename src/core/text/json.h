#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tessel2 {

// The texts of the command-line tool's JSON outputs: objects on one line,
// {"key": value, ...}, with the keys in the order they were added, so that
// scripts (jq, Python's json) read them and people can compare them.

// A JSON string: the text in double quotes, with the quote, the backslash
// and control characters escaped; bytes that are no UTF-8 become U+FFFD.
std::string jsonString(std::string_view utf8);

// An object built key by key. Each value is JSON already: a number as the
// program writes it, null, a string from jsonString, an array, an object.
class JsonObject {
public:
    JsonObject& add(std::string_view key, const std::string& value);
    std::string text() const { return text_ + "}"; }

private:
    std::string text_ = "{";
};

// "[a, b, ...]" of values that are JSON already.
std::string jsonArray(std::initializer_list<std::string> values);

}  // namespace tessel2
