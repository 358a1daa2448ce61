#include "commands/frame/dialog_entries.h"

#include "commands/dataview/data_view_commands.h"
#include "core/error.h"
#include "core/render/class_division.h"

namespace tessel2 {

float readFloatEntry(const std::string& text) {
    std::string message;
    if (const auto v = parseValueEntry(text, &message)) return *v;
    throw Error(message, "'" + text + "' is not a number a float holds");
}

RangeBounds readRangeEntries(const std::string& lower, const std::string& upper) {
    // Both are read before either is stored.
    return {readFloatEntry(lower), readFloatEntry(upper)};
}

DividerEntries readDividerEntries(const std::array<std::string, 7>& boxes) {
    DividerEntries values;
    for (size_t k = 0; k < boxes.size(); ++k)
        values[k] = boxes[k].find_first_not_of(" \t") == std::string::npos ? NoDivider : readFloatEntry(boxes[k]);
    return values;
}

}  // namespace tessel2
