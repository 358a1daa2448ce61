#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessel2 {

// A number of a data file, a grid or a tile as the program reads it: the
// decimal notation (optional sign, digits, fraction, exponent) or one of the
// texts "INF" and "NAN" (any case) that the writers use for values that are
// not finite. The number is read into extended precision and rounded to a
// float, so a value below the smallest float becomes 0 or the nearest
// subnormal; a finite value beyond the largest float has no float.
struct FloatText {
    enum Status { Number, NoNumber, TooLarge };
    Status status = NoNumber;
    float value = 0;
    std::size_t used = 0;  // how many characters the number took
};

// std::from_chars for long double over [first, last). The standard library
// reads a long double through a C function that looks past `last` for a NUL,
// so the text is read from a copy; `ptr` points into [first, last).
std::from_chars_result fromCharsExtended(const char* first, const char* last, long double& value);

// The number at the start of a text (nothing skipped before it).
FloatText readFloat(std::string_view text);

// Numeric lines of the text formats: leading blanks are skipped, an optional
// sign and the number are read, and anything after the number is ignored.
// Nothing is returned when no number starts the line.
FloatText readLeadingFloat(std::string_view line);
std::optional<std::int32_t> readLeadingInt(std::string_view line);

// A whole token (a field between blanks) that must be one number as above.
FloatText parseFloatToken(std::string_view token);

// Entries typed by the user (dialog fields, header fields): the whole text,
// blanks around it allowed, must be one finite number.
std::optional<double> parseNumber(std::string_view text);
std::optional<std::int32_t> parseInteger(std::string_view text);

// The shortest text that reads back as the same value ("0.1", "5e+05"); a
// float's reads back as the same float ("1.1", not "1.10000002384186").
std::string shortestText(float value);
std::string shortestText(double value);
std::string shortestText(long double value);
// A number with a fixed count of decimals ("12.300"); a value that rounds to
// zero is written without its sign.
std::string fixedText(double value, int decimals);
// The same without an exponent where a coordinate has one ("500000", not
// "5e+05"), as the GIS programs write corners: for magnitudes from 1e-5 to
// below 1e15.
std::string plainShortestText(double value);

}  // namespace tessel2
