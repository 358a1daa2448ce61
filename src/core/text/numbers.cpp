#include "core/text/numbers.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace tessel2 {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view trimBlanks(std::string_view text) {
    text = skipBlanks(text);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    return text;
}

// from_chars takes "-" but not "+"; a "+" directly before a digit or point is
// the usual decimal notation too.
std::string_view skipPlus(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

// Reads a number at the start of text; `used` tells how many characters it took.
template <typename T>
std::optional<T> readNumber(std::string_view text, size_t& used) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    used = static_cast<size_t>(end - text.data());
    return value;
}

template <typename T>
std::optional<T> readLeading(std::string_view line) {
    size_t used = 0;
    return readNumber<T>(skipPlus(skipBlanks(line)), used);
}

template <typename T>
std::optional<T> parseWhole(std::string_view text) {
    const std::string_view trimmed = skipPlus(trimBlanks(text));
    size_t used = 0;
    auto value = readNumber<T>(trimmed, used);
    if (!value || used != trimmed.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(*value)) return std::nullopt;  // "inf" and "nan" are no entries
    }
    return value;
}

}  // namespace

std::optional<float> readLeadingFloat(std::string_view line) { return readLeading<float>(line); }
std::optional<std::int32_t> readLeadingInt(std::string_view line) { return readLeading<std::int32_t>(line); }
std::optional<double> parseNumber(std::string_view text) { return parseWhole<double>(text); }
std::optional<std::int32_t> parseInteger(std::string_view text) { return parseWhole<std::int32_t>(text); }

}  // namespace tessel2
