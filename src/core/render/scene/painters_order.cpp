/*
 * Compares eye and target on the ground axes alone; a tie on either axis counts as the low side.
 */
#include "core/render/scene/painters_order.h"

namespace tessel2 {

PaintersCase paintersCase(TVector3 viewpoint, TVector3 target) {
    const bool highX = viewpoint.x > target.x, highY = viewpoint.y > target.y;
    if (highY) return highX ? PaintersCase::HighXHighY : PaintersCase::LowXHighY;
    return highX ? PaintersCase::HighXLowY : PaintersCase::LowXLowY;
}

}  // namespace tessel2
