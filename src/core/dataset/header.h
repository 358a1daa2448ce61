#pragma once

#include <bit>
#include <cstdint>
#include <string>

namespace tessel2 {

// The nine header lines of a data file, minus the separator. Texts are UTF-8
// in memory; the data file holds them as CP932.
struct Header {
    std::string RegionName;
    std::string VariableName;
    std::string UnitName;
    std::int32_t HeaderFlag = 0;
    std::int32_t XCount = 0;
    std::int32_t YCount = 0;
    float XSizeKm = 0;
    float YSizeKm = 0;

    bool operator==(const Header&) const = default;
};

// Two headers alike to the bit: the sizes 0 and -0 differ, a NaN equals itself.
inline bool sameBits(const Header& a, const Header& b) {
    return a.RegionName == b.RegionName && a.VariableName == b.VariableName && a.UnitName == b.UnitName &&
           a.HeaderFlag == b.HeaderFlag && a.XCount == b.XCount && a.YCount == b.YCount &&
           std::bit_cast<std::uint32_t>(a.XSizeKm) == std::bit_cast<std::uint32_t>(b.XSizeKm) &&
           std::bit_cast<std::uint32_t>(a.YSizeKm) == std::bit_cast<std::uint32_t>(b.YSizeKm);
}

}  // namespace tessel2
