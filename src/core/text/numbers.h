#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessel2 {

// Numeric lines of the text formats: leading blanks are skipped, an optional
// sign and the number are read, and anything after the number is ignored.
// Nothing is returned when no number starts the line.
std::optional<float> readLeadingFloat(std::string_view line);
std::optional<std::int32_t> readLeadingInt(std::string_view line);

// Entries typed by the user (dialog fields, header fields): the whole text,
// blanks around it allowed, must be one number.
std::optional<double> parseNumber(std::string_view text);
std::optional<std::int32_t> parseInteger(std::string_view text);

}  // namespace tessel2
