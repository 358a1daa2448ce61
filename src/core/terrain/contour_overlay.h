#pragma once

#include <optional>

#include "core/dataset/app_state.h"
#include "core/render/plane_maps.h"
#include "core/render/range_scan.h"
#include "core/terrain/contour_drawing.h"
#include "core/terrain/contour_levels.h"
#include "core/terrain/contour_lines.h"

namespace tessel2 {

// Contours as a view shows them: which lines, and how they are drawn.
struct ContourSettings {
    ContourSpec spec;
    ContourStyle style;
    bool operator==(const ContourSettings&) const = default;
};

// The lines a view draws over its picture, made once from the dataset when
// they are asked for: the view draws them again on every redraw of its
// picture without making them anew.
struct ContourOverlay {
    ContourSettings settings;
    ContourSet lines;
};

// The range the levels fall in: the finite values of Data inside the mask in force.
std::optional<ValueRange> contourRange(const AppState& s);

// The contour lines of Data inside the mask in force. Throws Error for a
// request contourLevels refuses, and when there is no line to draw
// (requireContourLines): nothing is shown then.
ContourSet datasetContours(const AppState& s, const ContourSpec& spec);

// The request of a batch option "--contours I[,N]": lines every I from 0,
// every N-th an index contour (5 when N is not given), the window's style.
ContourSettings contourSettings(double interval, int indexEvery = 5);

}  // namespace tessel2
