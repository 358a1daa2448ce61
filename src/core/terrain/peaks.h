#pragma once

#include <vector>

#include "core/dataset/grid_view.h"
#include "core/ops/geometry.h"

namespace tessel2 {

// The summits of a terrain, as the panorama names them.

struct Summit {
    int x = 0, y = 0;
    float height = 0;
    float prominence = 0;  // metres above the key col, or above the lowest cell for the highest summit
    bool operator==(const Summit&) const = default;
};

struct SummitParams {
    double radius = 500;        // metres: a summit is higher than every cell this near
    double minProminence = 30;  // metres
};

// The summits, highest first: cells higher than every other cell within the
// radius (centre to centre) that stand at least minProminence above their
// key col. The key col of a cell is where the best route to higher ground
// (the one that descends least) is lowest; the prominence of the highest
// cell is its height above the lowest cell it is joined to. Cells join their
// eight neighbours; cells without a height join nothing, cells outside the
// mask are ground like any other but are named no summit. Among cells of
// equal height the first in row order counts as the higher, so a flat top
// is one summit. Refuses a radius or prominence that is negative or no
// finite number, and a spacing that is not positive and finite.
std::vector<Summit> findSummits(const GridView& view, const MaskView& mask, CellSpacing spacing,
                                const SummitParams& p = {});

}  // namespace tessel2
