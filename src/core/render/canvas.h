#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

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

// The pixels of a line from (x0, y0) to (x1, y1): one pixel for every step
// along the longer axis (along x when both are equal), and across it the
// pixel nearest to the exact line; where the line passes exactly half-way
// between two pixels, the one with the larger coordinate. A line and its
// reverse paint the same pixels, so an edge shared by two polygons looks the
// same whichever draws it. `plot`(x, y, n) gets the pixels inside a width x
// height picture, n counting the steps from (x0, y0); the end point only
// when `last`.
template <typename Plot>
void forEachLinePixel(int x0, int y0, int x1, int y1, bool last, int width, int height, Plot plot);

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
    bool operator==(const Point&) const = default;
};

// Pixels of a picture that a drawing leaves alone (the room of a text).
class PixelMask {
public:
    PixelMask(int width, int height)
        : width_(width), height_(height), flags_(static_cast<std::size_t>(width) * height, 0) {}
    bool has(int x, int y) const { return flags_[static_cast<std::size_t>(y) * width_ + x] != 0; }
    // Nothing happens outside the picture.
    void add(int x, int y) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) flags_[static_cast<std::size_t>(y) * width_ + x] = 1;
    }

private:
    int width_, height_;
    std::vector<std::uint8_t> flags_;
};

// A pen for lines `width` pixels wide between points in picture coordinates,
// where pixel (i, j) covers [i, i + 1) x [j, j + 1). A line through a point
// p covers, across it, the `width` pixels whose centres lie nearest p: each
// point is taken to the first of them, floor(p - width / 2 + 0.5) on each
// axis, the pixels between two points follow forEachLinePixel, and at each
// the pen paints `width` pixels across the longer axis of the line (down or
// to the right). A 1-pixel line through a point thus paints the pixel that
// holds it. Lines are drawn without antialiasing: the pixels are the line's
// colour or keep theirs. lineTo leaves out its end point, which the next
// line starts from; dot() paints it (the end of an open line). Pixels of
// `keepOut` are left alone; the mask must be the picture's size.
class WidePen {
public:
    WidePen(RgbImage& image, Rgb colour, int width, const PixelMask* keepOut = nullptr)
        : image_(image), colour_(colour), width_(std::max(width, 1)), keepOut_(keepOut) {}

    void moveTo(double x, double y) { at_ = pixelOf(x, y); }
    void lineTo(double x, double y);
    void dot();

private:
    Point pixelOf(double x, double y) const;
    void stamp(int x, int y, bool acrossY);

    RgbImage& image_;
    Rgb colour_;
    int width_;
    const PixelMask* keepOut_;
    Point at_;
};

// --- Implementation of forEachLinePixel ---

template <typename Plot>
void forEachLinePixel(int x0, int y0, int x1, int y1, bool last, int width, int height, Plot plot) {
    const long long dx = static_cast<long long>(x1) - x0, dy = static_cast<long long>(y1) - y0;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    // Along the major axis from a0 in n steps of sa; across it from b0 by db in all.
    const long long a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    const long long da = xMajor ? dx : dy, db = xMajor ? dy : dx;
    const long long majorSize = xMajor ? width : height, minorSize = xMajor ? height : width;
    const long long n = da < 0 ? -da : da;
    const long long sa = da < 0 ? -1 : 1;
    const long long lastStep = last ? n : n - 1;
    // Only the steps whose major coordinate lies inside the picture.
    const long long first = std::max(0LL, sa > 0 ? -a0 : a0 - (majorSize - 1));
    const long long end = std::min(lastStep, sa > 0 ? majorSize - 1 - a0 : a0);
    if (first > end) return;
    auto put = [&](long long a, long long b, long long t) {
        if (b < 0 || b >= minorSize) return;
        if (xMajor)
            plot(static_cast<int>(a), static_cast<int>(b), static_cast<int>(t));
        else
            plot(static_cast<int>(b), static_cast<int>(a), static_cast<int>(t));
    };
    if (n == 0) return put(a0, b0, 0);  // a single point
    // The minor coordinate at step t is b0 + floor((2 t db + n) / 2n): the
    // exact line rounded to the nearest pixel, halves upwards. Kept as a
    // quotient and a remainder 0 <= r < 2n, so each step adds without dividing.
    const long long twoN = 2 * n;
    // From the first point (as most lines start) the quotient is 0 and the
    // remainder n, without a division, which short lines would pay for most.
    long long q = 0, r = n;
    if (first != 0) {
        const __int128 start = static_cast<__int128>(2) * first * db + n;
        q = static_cast<long long>(start / twoN);
        r = static_cast<long long>(start % twoN);
        if (r < 0) {
            r += twoN;
            --q;
        }
    }
    for (long long t = first; t <= end; ++t) {
        put(a0 + sa * t, b0 + q, t);
        r += 2 * db;
        if (r >= twoN) {
            r -= twoN;
            ++q;
        } else if (r < 0) {
            r += twoN;
            --q;
        }
    }
}

}  // namespace tessel2
