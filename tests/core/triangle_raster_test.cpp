#include "core/render/scene/triangle_raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace tessel2 {
namespace {

const Rgb Red{255, 0, 0};

std::string show(const RgbImage& image) {
    std::string s;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) s += image.at(x, y) == Red ? '#' : '.';
        s += '\n';
    }
    return s;
}

using i64 = std::int64_t;

i64 floorDivision(i64 a, i64 b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Pixel (x, y) on the line p-q by its definition: along the longer axis
// between the ends, across it the nearest pixel to the exact line, rounded
// half up: floor(y0 + t dy / dx + 1/2) with t = x - x0.
bool onLine(Point p, Point q, i64 x, i64 y) {
    const i64 dx = i64(q.x) - p.x, dy = i64(q.y) - p.y;
    if (dx == 0 && dy == 0) return x == p.x && y == p.y;
    if (std::abs(dx) >= std::abs(dy)) {
        if (x < std::min(p.x, q.x) || x > std::max(p.x, q.x)) return false;
        const i64 n = dx > 0 ? 2 * (x - p.x) * dy + dx : 2 * (p.x - x) * dy - dx;  // over 2 |dx|
        return y == p.y + floorDivision(n, 2 * std::abs(dx));
    }
    if (y < std::min(p.y, q.y) || y > std::max(p.y, q.y)) return false;
    const i64 n = dy > 0 ? 2 * (y - p.y) * dx + dy : 2 * (p.y - y) * dx - dy;
    return x == p.x + floorDivision(n, 2 * std::abs(dy));
}

// The whole picture, pixel by pixel: the centre inside the closed triangle
// (all three cross products of one sign, none for a triangle without area),
// or the pixel on one of the three lines.
RgbImage reference(int width, int height, Point a, Point b, Point c) {
    RgbImage image(width, height);
    auto cross = [](Point o, Point p, i64 x, i64 y) { return (i64(p.x) - o.x) * (y - o.y) - (i64(p.y) - o.y) * (x - o.x); };
    const i64 area = cross(a, b, c.x, c.y);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const i64 e1 = cross(a, b, x, y), e2 = cross(b, c, x, y), e3 = cross(c, a, x, y);
            const bool inside = (area > 0 && e1 >= 0 && e2 >= 0 && e3 >= 0) || (area < 0 && e1 <= 0 && e2 <= 0 && e3 <= 0);
            if (inside || onLine(a, b, x, y) || onLine(b, c, x, y) || onLine(c, a, x, y)) image.at(x, y) = Red;
        }
    return image;
}

TEST(TriangleRaster, PaintsItsInsideAndOutline) {
    RgbImage image(7, 5);
    fillTriangle(image, {1, 0}, {5, 4}, {1, 4}, Red);
    EXPECT_EQ(show(image), ".#.....\n.##....\n.###...\n.####..\n.#####.\n");
    RgbImage flat(5, 2);
    fillTriangle(flat, {0, 1}, {2, 1}, {4, 1}, Red);  // without area: its outline only
    EXPECT_EQ(show(flat), ".....\n#####\n");
    fillTriangle(flat, {-10, -10}, {20, -10}, {-10, 20}, Red);  // clipped
    EXPECT_EQ(show(flat), "#####\n#####\n");
    // A long thin triangle, mostly outline.
    RgbImage thin(11, 4);
    fillTriangle(thin, {0, 0}, {10, 2}, {10, 3}, Red);
    EXPECT_EQ(show(thin), "###........\n..######...\n.....######\n.........##\n");
}

TEST(TriangleRaster, MatchesThePixelByPixelDefinitionOnRandomTriangles) {
    // Scales from sub-pixel triangles (most of a large surface) to triangles
    // far larger than the picture, and corners at the coordinate limit.
    const int W = 48, H = 40;
    const struct {
        int lo, hi;
    } scales[] = {{10, 13}, {8, 16}, {-4, 52}, {-200, 250}, {-ScreenCoordinateLimit, ScreenCoordinateLimit}};
    std::mt19937 random(2024);
    for (const auto& scale : scales) {
        std::uniform_int_distribution<int> coordinate(scale.lo, scale.hi);
        for (int n = 0; n < 400; ++n) {
            const Point a{coordinate(random), coordinate(random)}, b{coordinate(random), coordinate(random)};
            // Every tenth triangle without area: two corners alike or all in a row.
            Point c{coordinate(random), coordinate(random)};
            if (n % 20 == 0) c = a;
            if (n % 20 == 10) c = {a.x + 2 * (b.x - a.x), a.y + 2 * (b.y - a.y)};
            if (std::abs(i64(c.x)) > ScreenCoordinateLimit || std::abs(i64(c.y)) > ScreenCoordinateLimit) c = b;
            RgbImage image(W, H);
            fillTriangle(image, a, b, c, Red);
            ASSERT_EQ(show(image), show(reference(W, H, a, b, c)))
                << "(" << a.x << "," << a.y << ") (" << b.x << "," << b.y << ") (" << c.x << "," << c.y << ")";
        }
    }
}

TEST(TriangleRaster, TheOutlineIsTheCanvasPensLine) {
    // The outline of a triangle is what the pen draws along its edges, end
    // points included, in either direction.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-20, 60);
    for (int n = 0; n < 200; ++n) {
        const Point a{coordinate(random), coordinate(random)}, b{coordinate(random), coordinate(random)};
        RgbImage line(40, 40), triangle(40, 40);
        Pen pen(line, Red);
        pen.moveTo(b.x, b.y);
        pen.lineTo(a.x, a.y);
        setPixel(line, a.x, a.y, Red);
        fillTriangle(triangle, a, b, a, Red);
        ASSERT_EQ(show(triangle), show(line)) << a.x << "," << a.y << " " << b.x << "," << b.y;
    }
}

}  // namespace
}  // namespace tessel2
