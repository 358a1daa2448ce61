#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/text/cp932.h"

namespace tessel2::testing {

// Small files in the import formats, made by the tests themselves.

inline std::string cp932(const std::string& utf8) { return utf8ToCp932(utf8).value(); }

// Lines joined with CR LF, the last one ended too.
inline std::string crlfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// A text right-aligned in `width` characters.
inline std::string rightAligned(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The header record of a 50 m / 250 m / 1 km mesh: `corners` are the 28
// characters of columns 30-57, `region` the CP932 bytes of columns 59-78
// (padded with blanks), `flags` the presence flags from column 226.
inline std::string meshHeaderRecord(const std::string& corners, const std::string& region, const std::string& flags) {
    std::string record(29, 'H');
    record += corners + " ";
    record += region + std::string(20 - region.size(), ' ');
    record += std::string(225 - record.size(), ' ');
    return record + flags;
}

// 35 00 00 N 139 00 00 E to 35 40 00 N 140 00 00 E.
inline const std::string TokyoCorners = "0350000139000003540001400000";

// A data record of n five-character fields from column 10 (field(x), x = 1..n).
inline std::string meshRecord(int n, const std::function<std::string(int)>& field, int firstColumn = 10) {
    std::string record(static_cast<size_t>(firstColumn - 1), 'R');
    for (int x = 1; x <= n; ++x) record += rightAligned(field(x), 5);
    return record;
}

}  // namespace tessel2::testing
