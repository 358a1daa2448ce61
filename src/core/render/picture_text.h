#pragma once

#include <string>

#include "core/render/rgb_image.h"

namespace tessel2 {

// A text to be drawn into a picture, as plain data: the pictures lay their
// texts out here, and the picture layer, which has the fonts, draws them
// (imageio/window_pictures.h, drawTexts).

// The size of a text in the windows' proportional font: its advance along
// the baseline and the font's height (ascent plus descent), in pixels.
struct TextSize {
    double width = 0, height = 0;
};

// Where the anchor lies on the text's box, along each axis.
enum class TextAlign { Start, Centre, End };

struct PictureText {
    std::string text;
    double x = 0, y = 0;  // the anchor, in picture coordinates (pixel (i, j) covers [i, i + 1) x [j, j + 1))
    TextAlign horizontal = TextAlign::Start;
    TextAlign vertical = TextAlign::Start;
    // The box turned about the anchor by this many radians from the x axis
    // towards the y axis (clockwise as the picture shows it).
    double angle = 0;
    int pixels = 12;  // the font's pixel size
    Rgb colour{0, 0, 0};
};

}  // namespace tessel2
