#pragma once

#include <string>

namespace tessel2 {

// Longest text FormatValue produces ("-1.234568E-45" and the like).
inline constexpr int MaxFormattedLength = 16;

// Writes FormatValue(v) at out (room for MaxFormattedLength chars) and returns
// the end of the text. For loops that write many values into one buffer.
char* formatValueTo(char* out, float v);

// The one number format of the program: the general format with at most seven
// significant digits (an exact half rounded away from zero), fixed notation for 0.0001 <= |v| < 9999999.5 and
// otherwise scientific with a two-digit exponent ("1.234568E07", "5E-05").
std::string FormatValue(float v);

// The same general format for the labels of the statistics windows and their
// dialogs: seven significant digits of an extended-precision value (an axis
// division is not rounded to a float first) and at least one exponent digit
// ("1.234568E7", "5E-5").
std::string FormatLabel(long double v);

// The float that FormatValue(v) reads back as: what a field that shows v holds.
float ShownValue(float v);

// FormatValue padded with blanks on the left to at least eight characters: the
// text of a Data View cell.
std::string FormatCell(float v);
// The same padding for a row or column number.
std::string FormatCell(int n);

}  // namespace tessel2
