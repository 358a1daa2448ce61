#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dataset/grid_view.h"

namespace tessel2 {

// A lookup table holds at most this many codes.
inline constexpr int MaxLookupEntries = 256;

// A lookup file: one integer per line, line k giving the new value of code k.
// Leading blanks are skipped and anything after the integer is ignored; blank
// lines at the end of the file are no entries. Throws Error naming the line
// for a line without an integer or a line beyond the 256th.
std::vector<std::int32_t> parseLookupTable(std::string_view bytes, const std::string& name);
std::vector<std::int32_t> readLookupTable(const std::string& path);

// Every cell of `grid` whose value is a code 1..n of the table (exactly that
// whole number) gets the table's value in `result`, every other cell -1.
void lookup(const GridView& grid, const std::vector<std::int32_t>& table, Grid& result);

}  // namespace tessel2
