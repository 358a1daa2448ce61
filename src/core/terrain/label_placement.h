#pragma once

#include <cstddef>
#include <vector>

#include "core/terrain/contour_lines.h"

namespace tessel2 {

// The size of a label's text box, in pixels: its width along the baseline.
struct LabelBox {
    double width = 0, height = 0;
};

// Where labels may go.
struct LabelRules {
    double pictureWidth = 0, pictureHeight = 0;  // each label lies wholly inside the picture
    // A line gets a label for each `spacing` pixels of its length, each in
    // its own share of the line and at least half that far from the next.
    double spacing = 250;
    // Under a label and its gaps the line strays at most this many text
    // heights from the label's baseline.
    double straightness = 0.25;
    // Room round each text box: labels keep this far apart, and the
    // straight stretch reaches this far beyond the text at either end.
    double gap = 2;
};

// A label: on line `line`, its box centred at (x, y) with the baseline
// turned by `angle` radians from the picture's x axis towards its y axis
// (clockwise as the picture shows it). The angle lies in [-pi/2, pi/2): the
// text reads upright, and a vertical one from the bottom up.
struct LabelPlace {
    std::size_t line = 0;
    double x = 0, y = 0;
    double angle = 0;
};

// Labels for the index contours of `lines`, whose points are in picture
// pixels (x right, y down); boxes[i] is the size of line i's text. A label
// lies along its line where the line is straight enough over the box's
// width and the gaps, wholly inside the picture and clear of every other
// label, each on the straightest stretch of its share of the line (the
// middle of it where all are as straight). Lines are served in their order,
// so the first ones get their labels when room is short; the labels come
// line by line, along each line from its start.
std::vector<LabelPlace> placeLabels(const ContourSet& lines, const std::vector<LabelBox>& boxes, const LabelRules& rules);

}  // namespace tessel2
