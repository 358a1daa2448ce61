#pragma once

#include <string>
#include <string_view>

#include "core/import/import_result.h"

namespace tessel2 {

// Both land-use imports are unmasked and clear the mask: a mask left from a
// dataset whose Data View was closed does not fit the new grid and would
// otherwise still hide cells of its maps.

// The land-use 100 m mesh: records of one primary mesh (800 x 800 cells of
// 100 m, 16 classes), each with the secondary and tertiary mesh digits at
// columns 5-8 and the 10 x 10 two-byte class fields of its tertiary mesh from
// column 9, southern row first. Cells no record covers are 15. The region name
// is the primary mesh code, the first 4 characters of the file name, whose
// first two digits give the latitude for the east-west extent; a name of four
// digits places the grid (Tokyo datum, row 1 the northern row). Records whose
// digits address no cell of the primary mesh are skipped, and class fields
// that hold no number read as 0; both are counted in notices. Throws Error
// when the file cannot be read, the file name does not begin with two digits,
// or a record is shorter than the format needs.
ImportResult readLandUse100m(const std::string& path);
// The same on the bytes of a file already in memory; `path` names it.
ImportResult parseLandUse100m(std::string_view bytes, const std::string& path);

// The detailed digital land-use information: 300 lines of 400 two-byte class
// fields from column 8 (18 classes, 4 km x 3 km). The region name is the first
// 8 characters of the file name; a name that begins with the code of a level
// 5000 map sheet places the grid on that sheet (mapSheetCells). Fields that
// hold no number read as 0 and are counted in a notice. Throws Error when the
// file cannot be read or has fewer or shorter lines than the format needs.
ImportResult readDetailedLandUse(const std::string& path);
ImportResult parseDetailedLandUse(std::string_view bytes, const std::string& path);

}  // namespace tessel2
