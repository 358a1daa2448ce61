#pragma once

#include "core/terrain/sight_frame.h"

namespace tessel2 {

// What a viewshed asks: the observer (cell, eye height above the ground,
// greatest distance, curvature) and the target's height above the ground.
struct ViewshedParams {
    Eye observer;
    double targetHeight = 0;
};

// The cells of a viewshed: seen from the observer, not seen, and not
// considered (masked, beyond the greatest distance, or without a height).
inline constexpr float VisibleCell = 1;
inline constexpr float HiddenCell = 0;
inline constexpr float UnconsideredCell = -1;

// The frame of the observer, after the refusals of sightFrame and of a
// target height that is negative or no finite number.
SightFrame viewshedFrame(const GridView& view, const MaskView& mask, CellSpacing spacing, const ViewshedParams& p);

}  // namespace tessel2
