#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dataset/data_file.h"
#include "core/dataset/grid_view.h"
#include "core/geo/georeference.h"

namespace tessel2 {

// An ESRI ASCII grid read as a dataset: the values in data-file order (rows
// north to south become y = 1, 2, ...); cells without data (equal to
// NODATA_value, or NaN whatever the header says) set to 0 and marked in
// `missing`.
struct AsciiGrid {
    DataFile file;
    Georeference frame;  // the grid's corner and spacing as its header gives them (no CRS)
    std::vector<bool> missing;  // in the order of file.values
    int missingCount = 0;
};

// Reads the header (the keywords ncols, nrows, xllcorner/xllcenter,
// yllcorner/yllcenter, cellsize or dx/dy, an optional NODATA_value, in any
// case and order; the first line that starts with another word is data),
// then nrows * ncols values. The spacing is
// taken as metres; RegionName is the file name without its extension, the
// variable and unit names are empty and HeaderFlag is 1.
AsciiGrid readAsciiGrid(const std::string& path);
// The same on the bytes of a file already in memory; `path` names it.
AsciiGrid parseAsciiGrid(std::string_view bytes, const std::string& path);

// Writes the cells 1..XCount by 1..YCount as an ESRI ASCII grid: with a
// georeference, its lower-left corner and spacing, and the CRS in the .prj
// beside it; without one, the lower left corner at 0, 0 and the spacing in
// metres, and no .prj (one an earlier export left is removed). The spacing is
// "cellsize", or "dx" and "dy" when the two differ. Values are written with
// FormatValue. With a mask in force, the cells outside it hold the grid's
// NODATA_value (exportNoDataValue). The .prj changes before the grid. Staged
// with a command's other outputs, or written alone.
void writeAsciiGrid(StagedOutputs& out, const std::string& path, const Header& header, const Grid& values,
                    const std::optional<Georeference>& georef, MaskView mask = {});
void writeAsciiGrid(const std::string& path, const Header& header, const Grid& values,
                    const std::optional<Georeference>& georef = std::nullopt, MaskView mask = {});

}  // namespace tessel2
