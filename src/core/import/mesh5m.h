#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/import/import_result.h"

namespace tessel2 {

inline constexpr int Mesh5mColumns = 400;
inline constexpr int Mesh5mRows = 300;

// Reads a 5 m elevation mesh file: 300 lines without header, in each the
// 400 five-byte values in tenths of a metre from column 11. "-9999" and
// fields that hold no number are no data (masked; the latter counted in a
// notice); every cell without a usable value (-100 m or lower) gets a value
// from its neighbours (fillFromNeighbours). The region name and the proposed
// file name are the first 7 characters of the file name; a name that begins
// with the code of a level 2500 map sheet places the grid on that sheet
// (mapSheetCells). Throws Error when the file cannot be read or has fewer or
// shorter lines than the format needs.
ImportResult readMesh5m(const std::string& path);
// The same on the bytes of a file already in memory; `path` names it.
ImportResult parseMesh5m(std::string_view bytes, const std::string& path);

// The fill: `raw` holds xCount by yCount elevations in row order; cells above
// -100 m keep their value, every other cell is filled by fillWater with the
// radius 40 and the ceiling 4000 m (0 where no usable value lies within 40
// cells). Reads only `raw`, so the order of filling does not matter.
std::vector<float> fillFromNeighbours(const std::vector<float>& raw, int xCount, int yCount);

}  // namespace tessel2
