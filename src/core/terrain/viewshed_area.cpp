/*
 * Counts the cells of a finished viewshed in one pass and derives area and share from the counts.
 */
#include "core/terrain/viewshed_area.h"

#include "core/terrain/viewshed_params.h"

namespace tessel2 {

ViewshedArea viewshedArea(const GridView& viewshed, CellSpacing spacing) {
    ViewshedArea a;
    for (int x = 1; x <= viewshed.xCount; ++x)
        for (int y = 1; y <= viewshed.yCount; ++y) {
            const float cell = viewshed.at(x, y);
            a.seen += cell == VisibleCell;
            // Hidden cells count here too: 30 seen, 10 hidden and 60 unconsidered cells give 75
            // per cent.
            a.considered += cell != UnconsideredCell;
        }
    a.squareKm = static_cast<double>(a.seen) * spacing.dx * spacing.dy / 1e6;
    a.percent = a.considered > 0 ? 100.0 * static_cast<double>(a.seen) / static_cast<double>(a.considered) : 0;
    return a;
}

}  // namespace tessel2
