#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/render/picture_text.h"
#include "core/render/plane_maps.h"
#include "core/render/rgb_image.h"
#include "core/terrain/contour_lines.h"

namespace tessel2 {

// Contours over a map picture (a plane map or a relief: MapWidth x 600
// pixels over the whole grid, cell [x][y] on CellRect(x, y)).

struct ContourStyle {
    Rgb colour{110, 62, 24};  // dark brown, as topographic maps draw contours
    int width = 1;            // pixels
    int indexWidth = 2;       // the index contours'
    bool labels = true;       // the heights along the index contours
    bool operator==(const ContourStyle&) const = default;
};

// The labels' font size in pixels.
inline constexpr int ContourLabelPixels = 12;

// The text of a label: the level in FormatValue's form ("200", "0.5").
std::string contourLabelText(double level);

// A label as drawn: its text centred on its place along the line and turned
// with it, and the size of the text's box.
struct ContourLabel {
    PictureText text;
    TextSize size;
};

// What a text measures in the font it will be drawn in.
using MeasureText = std::function<TextSize(const std::string& text, int pixels)>;

// Draws the lines (points in cells, as contourLines gives them) into a map
// picture of the grid, each in the style's colour, the index contours
// indexWidth pixels wide and the others width, without antialiasing (see
// WidePen). With labels, first places the heights along the index contours
// (placeLabels: where the line is straight, upright, inside the picture,
// clear of one another) and leaves the lines out of every label's box and
// its gaps; returns the labels, for the text to be drawn over the lines.
std::vector<ContourLabel> drawContourLines(RgbImage& map, const MapGrid& grid, const ContourSet& lines,
                                           const ContourStyle& style, const MeasureText& measure);

}  // namespace tessel2
