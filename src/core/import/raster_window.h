#pragma once

#include <string>
#include <string_view>

#include "core/dataset/header.h"
#include "core/import/import_result.h"

namespace tessel2 {

// The import of a raster that GDAL opens (gis/raster_import.h reads it):
// which of its cells become the grid, and the header they get.

// The part of a raster an import takes: `width` by `height` source cells from
// column `col` and row `row` (counted from 0 at the top left), each block of
// `reduce` by `reduce` of them averaged into one cell of the grid. Columns and
// rows beyond the last whole block are not used.
struct RasterWindow {
    long long col = 0, row = 0, width = 0, height = 0;
    int reduce = 1;

    int xCount() const { return static_cast<int>(width / reduce); }
    int yCount() const { return static_cast<int>(height / reduce); }
    bool operator==(const RasterWindow&) const = default;
};

// The smallest whole reduction with which the whole raster fits 1200 x 1200.
int fittingReduction(long long rasterWidth, long long rasterHeight);

// The window the import proposes: the whole raster at the reduction that fits.
RasterWindow wholeRasterWindow(long long rasterWidth, long long rasterHeight, const std::string& path);

// As many blocks of `reduce` cells as fit 1200 and the raster along each axis,
// centred on cell (col, row) and moved inside the raster where they would
// reach beyond it. Throws OutsideDataError when the centre lies outside the
// raster, Error when the reduction is not 1 or more.
RasterWindow centredWindow(long long rasterWidth, long long rasterHeight, long long col, long long row, int reduce,
                           const std::string& path);

// Throws OutsideDataError unless the window lies in the raster, and Error
// unless the reduction is 1 or more and the grid gets 1..1200 cells along
// each axis.
void checkWindow(const RasterWindow& w, long long rasterWidth, long long rasterHeight, const std::string& path);

// How a raster's transform measures its cells.
enum class CellUnit {
    Linear,   // a projected system (or none): `toBase` converts to metres
    Angular,  // a geographic system: `toBase` converts to degrees
};

// XSizeKm and YSizeKm of xCount by yCount cells of the given size: metres
// for a linear unit; for an angular one the ground distance at the latitude
// of the window's centre (degrees), on the earth of 6370 km and rounded to
// hundredths of a km, as the elevation mesh imports compute it.
void setGroundExtents(Header& h, double cellWidth, double cellHeight, CellUnit unit, double toBase,
                      double centreLatitude);

// A text of another program made fit for a header line: control characters
// become blanks, and characters without a CP932 form (or bytes that are not
// UTF-8) become "?".
std::string headerText(std::string_view utf8);

}  // namespace tessel2
