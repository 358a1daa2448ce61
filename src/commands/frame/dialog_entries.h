#pragma once

#include <array>
#include <string>

#include "commands/ui/ui.h"

namespace tessel2 {

// What the parameter dialogs do with the texts typed into them when the user
// presses OK. A text that is not a number throws Error with the conversion
// message; the dialog shows it and stays open, and nothing is stored.

// A number typed into a field, stored as a 32-bit float (a number beyond
// the float range is refused as well).
float readFloatEntry(const std::string& text);

// The Range dialog: the lower and the upper bound.
RangeBounds readRangeEntries(const std::string& lower, const std::string& upper);

// The dividing-value dialog: seven boxes; an empty box is -99999.
DividerEntries readDividerEntries(const std::array<std::string, 7>& boxes);

}  // namespace tessel2
