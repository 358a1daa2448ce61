#pragma once

#include <array>
#include <string>

#include "commands/ui/ui.h"
#include "core/error.h"

namespace tessel2 {

// What the parameter dialogs do with the texts typed into them when the user
// presses OK. A text that is not a number throws Error with the conversion
// message; the dialog shows it and stays open, and nothing is stored.

// A number typed into a field, stored as a 32-bit float (a number beyond
// the float range is refused as well).
float readFloatEntry(const std::string& text);

// The Range dialog: the lower and the upper bound.
RangeBounds readRangeEntries(const std::string& lower, const std::string& upper);

// What a dialog refuses in one of its boxes: the message and the box (0 for
// the first), which gets the focus.
class EntryError : public Error {
public:
    EntryError(const Error& error, int box) : Error(error), box_(box) {}
    int box() const { return box_; }

private:
    int box_;
};

// The dividing-value dialog: seven boxes; an empty box is -99999. The values
// must rise from box to box (empty boxes between them do not count): a value
// not above the one before it is refused, naming both boxes. Throws EntryError.
DividerEntries readDividerEntries(const std::array<std::string, 7>& boxes);

}  // namespace tessel2
