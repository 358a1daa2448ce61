#pragma once

#include "core/render/rgb_image.h"

namespace tessel2 {

// Drawing on an RgbImage the way the pictures of the program are drawn: every
// operation is clipped to the image, so callers may draw partly or wholly
// outside it.

// Fills the rectangle from (left, top) to (right, bottom); the left and top
// edges belong to it, the right and bottom edges do not.
void fillRect(RgbImage& image, int left, int top, int right, int bottom, Rgb colour);

// Sets one pixel; nothing happens outside the image.
void setPixel(RgbImage& image, int x, int y, Rgb colour);

enum class PenStyle { Solid, Dotted };

// A pen with a current position: moveTo sets it, lineTo draws from it to the
// given point, leaving out that end point (which becomes the new position),
// so that joined lines do not paint their shared corner twice. A dotted pen
// draws three pixels, leaves three, and so on from the start of each line.
class Pen {
public:
    explicit Pen(RgbImage& image, Rgb colour = {0, 0, 0}, PenStyle style = PenStyle::Solid)
        : colour(colour), style(style), image_(image) {}

    void moveTo(int x, int y) {
        x_ = x;
        y_ = y;
    }
    void lineTo(int x, int y);

    Rgb colour;
    PenStyle style;

private:
    RgbImage& image_;
    int x_ = 0, y_ = 0;
};

struct Point {
    int x = 0, y = 0;
};

// A triangle filled and outlined in one colour: every pixel whose centre lies
// inside it or on its edges, and the pixels of its three outline lines (end
// points included).
void fillTriangle(RgbImage& image, Point a, Point b, Point c, Rgb colour);

}  // namespace tessel2
