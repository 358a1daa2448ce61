/*
 * Builds the observer's frame before checking the target's height, so a refused observer is
 * reported first.
 */
#include "core/terrain/viewshed_params.h"

namespace tessel2 {

SightFrame viewshedFrame(const GridView& view, const MaskView& mask, CellSpacing spacing, const ViewshedParams& p) {
    SightFrame frame = sightFrame(view, mask, spacing, p.observer);
    checkHeightAboveGround(p.targetHeight, "目標", "the target's");
    return frame;
}

}  // namespace tessel2
