#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/io/files.h"

namespace tessel2 {

// Where the values of the value lines go: values first .. first + n - 1 of
// file order (from 0). Called from several threads at once, with ranges that
// never overlap.
class ValueSink {
public:
    virtual ~ValueSink() = default;
    virtual void store(size_t first, const float* values, size_t n) = 0;
};

// What reading the value lines found.
struct ValueLines {
    size_t read = 0;  // the values read: all asked for, or those before the end or
                      // the bad line
    // The first line in file order that holds no float: its value's index
    // and the line as the file holds it, without its line end.
    std::optional<size_t> badIndex;
    std::string badLine;
};

// Reads `count` numeric lines, a value each as readLeadingFloat reads it,
// from byte `offset` of `source` on, to `sink`; lines after them are not
// read. Lines end in LF or CR LF, or in a CR alone when `crOnly` (an LF right
// after it is part of the line end); the last line may lack its line end,
// and a 0x1A that ends the source is no part of the text. `rowLength` is
// the number of values a row of the grid holds (the sink is handed a few
// rows at a time).
//
// The text is read in rounds, in pieces of at most 256 KB for each thread of
// the parallel loops, all in one buffer: the threads read their pieces at
// once, then each parses the lines that start in its piece (it knows their
// place from the line ends counted in the pieces before it). A bad line
// stops only the lines after it; the first in file order is reported.
ValueLines readValueLines(const ByteSource& source, std::uint64_t offset, bool crOnly, size_t count, size_t rowLength,
                          ValueSink& sink);

}  // namespace tessel2
