#pragma once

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

}  // namespace tessel2
