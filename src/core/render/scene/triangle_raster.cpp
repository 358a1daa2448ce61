#include "core/render/scene/triangle_raster.h"

#include <algorithm>
#include <cstdint>

namespace tessel2 {

namespace {

using i64 = std::int64_t;

i64 floorDiv(i64 a, i64 b) {  // b > 0
    const i64 q = a / b;
    return a % b < 0 ? q - 1 : q;
}
i64 ceilDiv(i64 a, i64 b) { return -floorDiv(-a, b); }

// One outline line, as its edge function E(x, y) = dx (y - y0) - dy (x - x0),
// which is zero on the exact line. Along the major axis the line covers
// [lo, hi]; across it, a pixel belongs to the line when the band value
// 2 s E (s = sign(dx) when x is the major axis, -sign(dy) otherwise) lies in
// (-D, D], D = |dx| or |dy|: that is the pixel nearest to the line, halves
// towards the larger coordinate, as forEachLinePixel rounds.
struct OutlineEdge {
    i64 x0, y0, dx, dy;
    bool xMajor;
    i64 D, s;
    i64 lo, hi;

    OutlineEdge(Point p, Point q) : x0(p.x), y0(p.y), dx(i64(q.x) - p.x), dy(i64(q.y) - p.y) {
        const i64 ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
        xMajor = ax >= ay;
        if (ax == 0 && ay == 0) {
            // A point: the horizontal line through it, one pixel long.
            dx = 1;
            D = 1;
            s = 1;
            lo = hi = x0;
            return;
        }
        D = xMajor ? ax : ay;
        s = xMajor ? (dx < 0 ? -1 : 1) : (dy < 0 ? 1 : -1);
        lo = xMajor ? std::min<i64>(p.x, q.x) : std::min<i64>(p.y, q.y);
        hi = xMajor ? std::max<i64>(p.x, q.x) : std::max<i64>(p.y, q.y);
    }

    i64 E(i64 x, i64 y) const { return dx * (y - y0) - dy * (x - x0); }

    bool covers(i64 x, i64 y) const {
        const i64 major = xMajor ? x : y;
        if (major < lo || major > hi) return false;
        return static_cast<std::uint64_t>(2 * s * E(x, y) + D - 1) < static_cast<std::uint64_t>(2 * D);
    }

    // The columns the line covers in row y: [first, last], possibly empty.
    void rowRun(i64 y, i64& first, i64& last) const {
        first = 1;
        last = 0;
        if (xMajor) {
            // -D < 2D (y - y0) - 2k (x - x0) <= D with k = s dy.
            if (y < std::min(y0, y0 + dy) || y > std::max(y0, y0 + dy)) return;
            const i64 k = s * dy, m = 2 * D * (y - y0);
            if (k == 0) {
                if (y != y0) return;
                first = lo;
                last = hi;
                return;
            }
            if (k > 0) {
                first = x0 + ceilDiv(m - D, 2 * k);
                last = x0 + ceilDiv(m + D, 2 * k) - 1;
            } else {
                first = x0 + floorDiv(-m - D, -2 * k) + 1;
                last = x0 + floorDiv(-m + D, -2 * k);
            }
            first = std::max(first, lo);
            last = std::min(last, hi);
        } else {
            if (y < lo || y > hi) return;
            // One column: x0 + floor((2 k (y - y0) + D) / 2D) with k = sign(dy) dx.
            const i64 k = (dy < 0 ? -dx : dx);
            first = last = x0 + floorDiv(2 * k * (y - y0) + D, 2 * D);
        }
    }
};

void fillSpan(RgbImage& image, i64 y, i64 first, i64 last, Rgb colour) {
    first = std::max<i64>(first, 0);
    last = std::min<i64>(last, image.width() - 1);
    if (first > last) return;
    Rgb* row = &image.at(0, static_cast<int>(y));
    std::fill(row + first, row + last + 1, colour);
}

}  // namespace

void fillTriangle(RgbImage& image, Point a, Point b, Point c, Rgb colour) {
    const int left = std::min({a.x, b.x, c.x}), right = std::max({a.x, b.x, c.x});
    const int top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
    if (right < 0 || bottom < 0 || left >= image.width() || top >= image.height()) return;

    // Within one pixel on both axes only the corners themselves are painted:
    // no other pixel centre lies inside or on an edge. Most triangles of a
    // large surface are this small.
    if (right - left <= 1 && bottom - top <= 1) {
        setPixel(image, a.x, a.y, colour);
        setPixel(image, b.x, b.y, colour);
        setPixel(image, c.x, c.y, colour);
        return;
    }

    const OutlineEdge edges[3] = {{a, b}, {b, c}, {c, a}};
    // Twice the signed area; the interior is where every edge function has its sign.
    const i64 area = (i64(b.x) - a.x) * (i64(c.y) - a.y) - (i64(b.y) - a.y) * (i64(c.x) - a.x);
    const i64 o = area > 0 ? 1 : area < 0 ? -1 : 0;

    const i64 x0 = std::max(left, 0), x1 = std::min(right, image.width() - 1);
    const i64 y0 = std::max(top, 0), y1 = std::min(bottom, image.height() - 1);

    if (i64(right - left + 1) * (bottom - top + 1) <= 64) {
        // Small: test every pixel of the box.
        for (i64 y = y0; y <= y1; ++y) {
            Rgb* row = &image.at(0, static_cast<int>(y));
            for (i64 x = x0; x <= x1; ++x) {
                const bool inside =
                    o != 0 && o * edges[0].E(x, y) >= 0 && o * edges[1].E(x, y) >= 0 && o * edges[2].E(x, y) >= 0;
                if (inside || edges[0].covers(x, y) || edges[1].covers(x, y) || edges[2].covers(x, y))
                    row[x] = colour;
            }
        }
        return;
    }

    // Large: per row, the interior span and each outline line's run.
    for (i64 y = y0; y <= y1; ++y) {
        if (o != 0) {
            i64 first = x0, last = x1;
            for (const OutlineEdge& e : edges) {
                // o E = ax x + c0 >= 0.
                const i64 ax = -o * e.dy, c0 = o * (e.dx * (y - e.y0) + e.dy * e.x0);
                if (ax > 0)
                    first = std::max(first, ceilDiv(-c0, ax));
                else if (ax < 0)
                    last = std::min(last, floorDiv(c0, -ax));
                else if (c0 < 0)
                    last = first - 1;
            }
            fillSpan(image, y, first, last, colour);
        }
        for (const OutlineEdge& e : edges) {
            i64 first, last;
            e.rowRun(y, first, last);
            fillSpan(image, y, first, last, colour);
        }
    }
}

}  // namespace tessel2
