/*
 * Cuts rectangles, single pixels and pen lines to the picture before a pixel is addressed.
 */
#include "core/render/canvas.h"

#include <algorithm>

namespace tessel2 {

void fillRect(RgbImage& image, int left, int top, int right, int bottom, Rgb colour) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image.width());
    bottom = std::min(bottom, image.height());
    // Also catches swapped edges, which would give the fill below a negative length.
    if (left >= right || top >= bottom) return;
    for (int y = top; y < bottom; ++y) {
        Rgb* row = &image.at(left, y);
        std::fill(row, row + (right - left), colour);
    }
}

void setPixel(RgbImage& image, int x, int y, Rgb colour) {
    if (image.contains(x, y)) image.at(x, y) = colour;
}

void Pen::lineTo(int x, int y) {
    const bool dotted = style == PenStyle::Dotted;
    forEachLinePixel(x_, y_, x, y, false, image_.width(), image_.height(), [&](int px, int py, int n) {
        // n counts from the line's true start even when its first pixels are clipped, so steps 0
        // to 2 paint and 3 to 5 stay blank wherever the line enters the picture.
        if (!dotted || (n / 3) % 2 == 0) image_.at(px, py) = colour;
    });
    x_ = x;
    y_ = y;
}

}  // namespace tessel2
