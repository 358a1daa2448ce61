/*
 * Turns the driver's size condition into an error for the user; a grid of 2 x 50 cells is refused,
 * since both axes must reach 3.
 */
#include "core/ops/neighbourhood_driver.h"

namespace tessel2 {

void requireNeighbourhoods(const GridView& grid, const std::string& name) {
    if (hasNeighbourhoods(grid)) return;
    const std::string x = std::to_string(grid.xCount), y = std::to_string(grid.yCount);
    throw Error("\"" + name + "\" の要素数は " + x + " × " + y +
                    " です。この演算には縦横とも 3 以上の要素数が必要です。何も保存していません。",
                name + ": the grid has " + x + " x " + y + " cells; this operation needs at least 3 along each axis");
}

}  // namespace tessel2
