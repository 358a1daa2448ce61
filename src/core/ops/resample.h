#pragma once

#include <optional>
#include <string>

#include "core/dataset/grid_view.h"
#include "core/geo/georeference.h"

namespace tessel2 {

// Resampling keeps the extent in km and writes the grid at other counts into
// the cells 1.. of `result` (a grid of its own, not the one viewed). The
// checks refuse with an Error naming `name` (the dataset's file); the
// kernels take what they refuse as given.

// Halving needs 2 cells or more along each axis: a single column or row
// would leave no cell.
void requireHalving(const GridView& grid, const std::string& name);
// Half, quantity: xCount / 2 by yCount / 2 cells, the mean of each 2 by 2
// block (an odd last column or row is dropped); means strictly between
// -0.001 and 0.001 become 0.
void halveQuantity(const GridView& grid, Grid& result);
// Half, category: each 2 by 2 block votes with its codes (values cut towards
// zero, -100..100); the most frequent code wins, the smallest among equals.
// Codes outside -100..100 do not vote; a block without any code in range
// keeps the code of its first (top left) cell.
void halveCategory(const GridView& grid, Grid& result);
// Where a halved result's cells lie: each a 2 by 2 block from the same corner.
std::optional<Georeference> halvedGeoreference(const std::optional<Georeference>& georef);

// Arbitrary resampling keeps or enlarges the grid: xCount <= xCount2 <= 1200
// and the same along y.
bool resampleCountsFit(const GridView& grid, int xCount2, int yCount2);
// Refuses counts that do not fit: "要素数が不適切です。".
void requireResampleCounts(const GridView& grid, int xCount2, int yCount2);
// Refuses counts that do not fit, a grid with fewer than 3 cells along an
// axis and an extent that is not positive.
void requireResampling(const GridView& grid, ExtentKm extent, int xCount2, int yCount2, const std::string& name);
// Bilinear interpolation to xCount2 by yCount2 cells over the same extent,
// each old value placed at the far (right, lower) edge of its cell; the
// first new cells read the border beyond the grid's edges, made by the
// neighbourhood driver's border rule.
void resampleTo(const GridView& grid, ExtentKm extent, int xCount2, int yCount2, Grid& result);
// Where a resampled result's cells lie: the same extent in more cells.
std::optional<Georeference> resampledGeoreference(const std::optional<Georeference>& georef, const GridView& grid,
                                                  int xCount2, int yCount2);

}  // namespace tessel2
