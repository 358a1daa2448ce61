/*
 * Converts the texts of dialog boxes to floats, with readFloatEntry throwing Error at the first
 * one it refuses, so a caller gets a complete set of values or none.
 */
#include "commands/dialog_entries.h"

#include <cmath>

#include "core/error.h"
#include "core/render/class_division.h"
#include "core/text/numbers.h"

namespace tessel2 {

float readFloatEntry(const std::string& text) {
    if (const auto v = parseNumber(text)) {
        const float f = static_cast<float>(*v);
        if (std::isfinite(f)) return f;
    }
    throw Error("\"" + text + "\" は正しい数値ではありません。", "\"" + text + "\" is not a valid number");
}

RangeBounds readRangeEntries(const std::string& lower, const std::string& upper) {
    // Both are read before either is stored.
    return {readFloatEntry(lower), readFloatEntry(upper)};
}

DividerEntries readDividerEntries(const std::array<std::string, 7>& boxes) {
    DividerEntries values;
    // An empty box, or one of only spaces and tabs, means no divider here rather than an error.
    for (size_t k = 0; k < boxes.size(); ++k)
        values[k] = boxes[k].find_first_not_of(" \t") == std::string::npos ? NoDivider : readFloatEntry(boxes[k]);
    return values;
}

}  // namespace tessel2
