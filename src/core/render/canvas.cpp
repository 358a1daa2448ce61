#include "core/render/canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace tessel2 {

void fillRect(RgbImage& image, int left, int top, int right, int bottom, Rgb colour) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image.width());
    bottom = std::min(bottom, image.height());
    if (left >= right || top >= bottom) return;
    for (int y = top; y < bottom; ++y) {
        Rgb* row = &image.at(left, y);
        std::fill(row, row + (right - left), colour);
    }
}

void setPixel(RgbImage& image, int x, int y, Rgb colour) {
    if (image.contains(x, y)) image.at(x, y) = colour;
}

namespace {

// Bresenham's line from (x0, y0) to (x1, y1); `last` says whether the end point is drawn.
template <typename Plot>
void walkLine(int x0, int y0, int x1, int y1, bool last, Plot plot) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (int n = 0;; ++n) {
        const bool end = x0 == x1 && y0 == y1;
        if (end && !last) return;
        plot(x0, y0, n);
        if (end) return;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

}  // namespace

void Pen::lineTo(int x, int y) {
    const bool dotted = style == PenStyle::Dotted;
    walkLine(x_, y_, x, y, false, [&](int px, int py, int n) {
        if (!dotted || (n / 3) % 2 == 0) setPixel(image_, px, py, colour);
    });
    x_ = x;
    y_ = y;
}

void fillTriangle(RgbImage& image, Point a, Point b, Point c, Rgb colour) {
    // Orient the triangle so that the edge functions are >= 0 inside.
    auto cross = [](Point o, Point p, Point q) {
        return std::int64_t(p.x - o.x) * (q.y - o.y) - std::int64_t(p.y - o.y) * (q.x - o.x);
    };
    if (cross(a, b, c) < 0) std::swap(b, c);
    if (cross(a, b, c) != 0) {
        const int x0 = std::max({std::min({a.x, b.x, c.x}), 0});
        const int x1 = std::min({std::max({a.x, b.x, c.x}), image.width() - 1});
        const int y0 = std::max({std::min({a.y, b.y, c.y}), 0});
        const int y1 = std::min({std::max({a.y, b.y, c.y}), image.height() - 1});
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Point p{x, y};
                if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) image.at(x, y) = colour;
            }
    }
    auto outline = [&](Point p, Point q) {
        walkLine(p.x, p.y, q.x, q.y, true, [&](int x, int y, int) { setPixel(image, x, y, colour); });
    };
    outline(a, b);
    outline(b, c);
    outline(c, a);
}

}  // namespace tessel2
