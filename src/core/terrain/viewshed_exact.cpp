/*
 * Tests each considered cell on its own, with one frame shared by all the sight lines.
 */
#include "core/terrain/viewshed_exact.h"

#include "core/terrain/sight_line.h"

namespace tessel2 {

Grid exactViewshed(const GridView& view, const MaskView& mask, CellSpacing spacing, const ViewshedParams& p) {
    const SightFrame f = viewshedFrame(view, mask, spacing, p);
    Grid result;
    for (int x = 1; x <= view.xCount; ++x)
        for (int y = 1; y <= view.yCount; ++y) {
            float cell = UnconsideredCell;
            if (f.considers(x, y)) cell = sightLineClear(f, x, y, p.targetHeight) ? VisibleCell : HiddenCell;
            result[x][y] = cell;
        }
    // Set after the loop, so that the observer's cell is seen even where the mask excludes it.
    result[f.x][f.y] = VisibleCell;
    return result;
}

}  // namespace tessel2
