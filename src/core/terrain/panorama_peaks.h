#pragma once

#include <vector>

#include "core/terrain/panorama.h"
#include "core/terrain/peaks.h"

namespace tessel2 {

// A summit as the eye sees it in a panorama.
struct PeakInView {
    Summit summit;
    double azimuth = 0;    // degrees clockwise from north, 0..360
    double elevation = 0;  // degrees, with the curvature's lowering
    double distance = 0;   // metres
    double x = 0, y = 0;   // its place in the picture (y may lie outside it)
    bool visible = false;  // its top seen from the eye: its cell or one of the eight around it
};

// The summits that lie in the panorama's field of view and within its
// greatest distance (the eye's own cell is none of them), in the order
// given, each placed by the frame and tested for sight from the eye: seen
// when sightLineClear (target height 0) holds for its cell or one of the
// eight around it. Refusals as sightFrame.
std::vector<PeakInView> peaksInView(const GridView& view, const MaskView& mask, CellSpacing spacing,
                                    const PanoramaParams& p, const PanoramaFrame& frame,
                                    const std::vector<Summit>& summits);

}  // namespace tessel2
