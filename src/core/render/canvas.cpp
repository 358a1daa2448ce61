#include "core/render/canvas.h"

#include <algorithm>
#include <cmath>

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

Point WidePen::pixelOf(double x, double y) const {
    // Far outside any picture a point stays far outside, and stays an int;
    // within that reach the floor is a truncation of a positive number.
    constexpr double Far = 1 << 24;
    const double shift = width_ / 2.0 - 0.5;
    const auto pixel = [&](double v) {
        const double clamped = v - shift >= -Far ? std::min(v - shift, Far) : -Far;  // NaN goes to -Far
        return static_cast<int>(static_cast<long long>(clamped + 2 * Far) - static_cast<long long>(2 * Far));
    };
    return {pixel(x), pixel(y)};
}

void WidePen::stamp(int x, int y, bool acrossY) {
    for (int k = 0; k < width_; ++k) {
        const int px = acrossY ? x : x + k, py = acrossY ? y + k : y;
        if (!image_.contains(px, py) || (keepOut_ && keepOut_->has(px, py))) continue;
        image_.at(px, py) = colour_;
    }
}

void WidePen::lineTo(double x, double y) {
    const Point to = pixelOf(x, y);
    if (to == at_) return;
    const long long dx = std::abs(static_cast<long long>(to.x) - at_.x),
                    dy = std::abs(static_cast<long long>(to.y) - at_.y);
    const bool xMajor = dx >= dy;
    if (dx <= 1 && dy <= 1) {
        // To a neighbour (most steps of a dense line): the start alone.
        stamp(at_.x, at_.y, xMajor);
        at_ = to;
        return;
    }
    // A pixel up to width - 1 before the picture's left or top edge still
    // paints into it: the line is walked over a picture that much larger.
    const int margin = width_ - 1;
    forEachLinePixel(at_.x + margin, at_.y + margin, to.x + margin, to.y + margin, false, image_.width() + margin,
                     image_.height() + margin, [&](int px, int py, int) { stamp(px - margin, py - margin, xMajor); });
    at_ = to;
}

void WidePen::dot() { stamp(at_.x, at_.y, true); }

}  // namespace tessel2
