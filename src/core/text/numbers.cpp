#include "core/text/numbers.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace tessel2 {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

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

// Whether a double lies exactly halfway between the float f it rounds to and
// the float next to f on its side. Only then can rounding through the double
// differ from rounding the decimal's extended-precision value.
bool halfwayBetweenFloats(double d, float f) {
    // Between normal floats, a halfway double holds 25 significant bits: its
    // 29 lowest mantissa bits are 1 and 28 zeros. Most doubles fail this at once.
    constexpr std::uint64_t Low29 = (std::uint64_t{1} << 29) - 1, Half = std::uint64_t{1} << 28;
    if ((std::bit_cast<std::uint64_t>(d) & Low29) != Half && std::fabs(d) >= std::numeric_limits<float>::min())
        return false;
    if (static_cast<double>(f) == d || std::isinf(f)) return false;
    const float g = std::nextafter(f, d > f ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity());
    return std::isfinite(g) && (static_cast<double>(f) + g) / 2 == d;
}

// For a number that even extended precision cannot hold: whether it is tiny
// (its first significant digit lies after the decimal point, counting the
// exponent) rather than huge.
bool isTiny(std::string_view number) {
    size_t i = number.empty() || (number[0] != '-' && number[0] != '+') ? 0 : 1;
    long long magnitude = 0;  // the power of ten just above the first significant digit
    bool significant = false, point = false;
    for (; i < number.size(); ++i) {
        const char c = number[i];
        if (c == '.') {
            point = true;
        } else if (isDigit(c)) {
            if (!significant && c == '0') {
                if (point) --magnitude;
            } else {
                significant = true;
                if (!point) ++magnitude;
            }
        } else {
            break;
        }
    }
    long long exponent = 0;
    if (i < number.size()) {  // "e" or "E", an optional sign, digits
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
        for (; i < number.size() && isDigit(number[i]); ++i)
            if (exponent < 1000000000) exponent = exponent * 10 + (number[i] - '0');
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent <= 0;
}

// The numbers of most grids, read quickly: an optional "-", then digits with
// or without a decimal point (at most 19, at most 10 after the point) whose
// value without the point, m, lies below 2^24, and no exponent. Such a
// number m / 10^k, with k at most 10, is the quotient of
// two floats held exactly, which the division rounds correctly. Rounding it
// to extended precision first lands on the same float: it never lies within
// 2^-58 of a point halfway between two floats (or lies on one), far more
// than the 2^-64 extended precision can move it. Nothing for any other text.
std::optional<FloatText> readShortDecimal(std::string_view text) {
    static constexpr float PowerOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    // Up to 19 digits cannot overflow; leading zeros add nothing to m.
    std::uint64_t m = 0;
    const char* const first = p;
    for (unsigned d; p != end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) m = m * 10 + d;
    size_t digits = static_cast<size_t>(p - first), fraction = 0;
    if (p != end && *p == '.') {
        const char* const point = ++p;
        for (unsigned d; p != end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) m = m * 10 + d;
        fraction = static_cast<size_t>(p - point);
        digits += fraction;
    }
    if (digits == 0 || digits > 19 || m >= (std::uint64_t{1} << 24) || fraction > 10) return std::nullopt;
    if (p != end && (*p == 'e' || *p == 'E')) return std::nullopt;
    const float v = static_cast<float>(m) / PowerOfTen[fraction];
    return FloatText{FloatText::Number, negative ? -v : v, static_cast<size_t>(p - text.data())};
}

FloatText fromExtended(long double v, size_t used) {
    const float f = static_cast<float>(v);
    if (std::isinf(f) && std::isfinite(v)) return {FloatText::TooLarge, 0, used};
    return {FloatText::Number, f, used};
}

}  // namespace

std::from_chars_result fromCharsExtended(const char* first, const char* last, long double& value) {
    const std::string text(first, last);
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return {first + (stop - text.data()), error};
}

FloatText readFloat(std::string_view text) {
    if (const auto quick = readShortDecimal(text)) return *quick;
    const char* begin = text.data();
    const char* end = begin + text.size();
    double d = 0;
    const auto [stop, error] = std::from_chars(begin, end, d);
    if (error == std::errc::invalid_argument) return {};
    const size_t used = static_cast<size_t>(stop - begin);
    if (error == std::errc()) {
        if (!std::isfinite(d)) return {FloatText::Number, static_cast<float>(d), used};  // "INF", "NAN"
        const float f = static_cast<float>(d);
        if (std::isinf(f)) return {FloatText::TooLarge, 0, used};
        // The double is the decimal correctly rounded; rounding it to a float
        // gives what the extended value gives, unless it fell on a halfway point.
        if (!halfwayBetweenFloats(d, f)) return {FloatText::Number, f, used};
    }
    long double wide = 0;
    const auto [wideStop, wideError] = fromCharsExtended(begin, end, wide);
    if (wideError == std::errc()) return fromExtended(wide, static_cast<size_t>(wideStop - begin));
    if (isTiny(text.substr(0, used)))
        return {FloatText::Number, text.front() == '-' ? -0.0f : 0.0f, used};
    return {FloatText::TooLarge, 0, used};
}

FloatText readLeadingFloat(std::string_view line) { return readFloat(skipPlus(skipBlanks(line))); }

FloatText parseFloatToken(std::string_view token) {
    const std::string_view number = skipPlus(token);
    FloatText result = readFloat(number);
    if (result.status != FloatText::NoNumber && result.used != number.size()) return {};
    return result;
}

std::optional<std::int32_t> readLeadingInt(std::string_view line) {
    size_t used = 0;
    return readNumber<std::int32_t>(skipPlus(skipBlanks(line)), used);
}

std::optional<double> parseNumber(std::string_view text) { return parseWhole<double>(text); }
std::optional<std::int32_t> parseInteger(std::string_view text) { return parseWhole<std::int32_t>(text); }

namespace {

template <typename T>
std::string shortestOf(T value, auto... format) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, format...).ptr);
}

}  // namespace

std::string shortestText(float value) { return shortestOf(value); }
std::string shortestText(double value) { return shortestOf(value); }
std::string shortestText(long double value) { return shortestOf(value); }

std::string fixedText(double value, int decimals) {
    // Room for the largest double's 309 digits and the decimals.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return shortestText(value);
    std::string s(text, end);
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string plainShortestText(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude != 0 && (magnitude < 1e-5 || magnitude >= 1e15)) return shortestText(value);
    return shortestOf(value, std::chars_format::fixed);
}

}  // namespace tessel2
