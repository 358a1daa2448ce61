#pragma once

#include "core/dataset/app_state.h"

namespace tessel2 {

// Resampling keeps the extent in km and writes a result of XCount2 by
// YCount2 cells into WorkData, named VariableName and UnitName (into
// VariableName2, UnitName2), with the georeference of its cells in Georef2.
// Refusals throw Error before anything changes.

// Half, quantity: the mean of each 2 by 2 block (an odd last column or row
// is dropped); means strictly between -0.001 and 0.001 become 0.
void halveQuantity(AppState& s);
// Half, category: each 2 by 2 block votes with its codes (values cut towards
// zero, -100..100); the most frequent code wins, the smallest among equals.
// Codes outside -100..100 do not vote; a block without any code in range
// keeps the code of its first (top left) cell.
void halveCategory(AppState& s);

// Arbitrary resampling keeps or enlarges the grid: XCount <= xCount2 <= 1200
// and the same along y.
bool resampleCountsFit(const AppState& s, int xCount2, int yCount2);
// Bilinear interpolation to xCount2 by yCount2 cells, each old value placed
// at the far (right, lower) edge of its cell. Extends the border of Data and
// sets HeaderFlag to 0, the flag of the result file. Refuses counts that do
// not fit ("要素数が不適切です。"), a grid with fewer than 3 cells along an
// axis and extents that are not positive.
void resampleTo(AppState& s, int xCount2, int yCount2);

}  // namespace tessel2
