/*
 * Turns the texts typed into the parameter dialogs into floats, or throws before the caller has a
 * result to store. Both multi-value readers go through readFloatEntry, which makes an Error of a
 * failed parse. The divider reader wraps that Error in an EntryError with the zero-based index of
 * the box, so that the dialog knows where to put the focus.
 */
#include "commands/frame/dialog_entries.h"

#include "commands/dataview/data_view_commands.h"
#include "core/dataset/format_value.h"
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
    int previous = -1;  // the last box that holds a value
    for (int k = 0; k < static_cast<int>(boxes.size()); ++k) {
        const std::string& text = boxes[static_cast<size_t>(k)];
        float& value = values[static_cast<size_t>(k)];
        if (text.find_first_not_of(" \t") == std::string::npos) {
            value = NoDivider;
            continue;
        }
        try {
            value = readFloatEntry(text);
        } catch (const Error& e) {
            throw EntryError(e, k);
        }
        // The comparison is with the last filled box, not the neighbour: 10, empty, 5 fails at k =
        // 2 and names boxes 3 and 1. Equal values are refused too.
        if (previous >= 0 && !(value > values[static_cast<size_t>(previous)])) {
            const std::string box = std::to_string(k + 1), before = std::to_string(previous + 1);
            const std::string shown = FormatValue(values[static_cast<size_t>(previous)]);
            throw EntryError(Error("区分値 " + box + " には区分値 " + before + "（" + shown + "）より大きい数を入力してください。",
                                   "dividing value " + box + " (" + FormatValue(value) +
                                       ") must be greater than dividing value " + before + " (" + shown + ")"),
                             k);
        }
        previous = k;
    }
    return values;
}

}  // namespace tessel2
