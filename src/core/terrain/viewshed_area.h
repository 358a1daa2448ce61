#pragma once

#include "core/dataset/grid_view.h"
#include "core/ops/geometry.h"

namespace tessel2 {

// How much of the ground a viewshed sees: the cells seen and the cells
// considered (seen or not, inside the mask, the greatest distance and with
// a height), the area of the seen cells in km² and their share of the
// considered ones in per cent (0 when none is considered).
struct ViewshedArea {
    long seen = 0, considered = 0;
    double squareKm = 0;
    double percent = 0;
};
ViewshedArea viewshedArea(const GridView& viewshed, CellSpacing spacing);

}  // namespace tessel2
