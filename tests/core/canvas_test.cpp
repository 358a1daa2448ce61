#include "core/render/canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace tessel2 {
namespace {

const Rgb White{255, 255, 255}, Red{255, 0, 0};

// The picture as rows of '#' (red) and '.' (white).
std::string show(const RgbImage& image) {
    std::string s;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) s += image.at(x, y) == Red ? '#' : '.';
        s += '\n';
    }
    return s;
}

TEST(Canvas, FillRectExcludesTheRightAndBottomEdgesAndClips) {
    RgbImage image(6, 4);
    fillRect(image, 1, 1, 3, 3, Red);
    EXPECT_EQ(show(image), "......\n.##...\n.##...\n......\n");
    fillRect(image, 4, -5, 100, 1, Red);
    fillRect(image, 7, 0, 9, 9, Red);  // wholly outside
    fillRect(image, 2, 2, 2, 4, Red);  // empty
    EXPECT_EQ(show(image), "....##\n.##...\n.##...\n......\n");
}

TEST(Canvas, LineToLeavesOutItsEndPoint) {
    RgbImage image(6, 3);
    Pen pen(image, Red);
    pen.moveTo(0, 0);
    pen.lineTo(5, 2);
    EXPECT_EQ(show(image), "##....\n..##..\n....#.\n");
    EXPECT_EQ(image.at(5, 2), White);
    // The next line starts where the last one ended.
    pen.lineTo(5, -1);
    EXPECT_EQ(image.at(5, 2), Red);
    EXPECT_EQ(image.at(5, 0), Red);
}

TEST(Canvas, DottedPenDrawsThreeAndLeavesThree) {
    RgbImage image(14, 1);
    Pen pen(image, Red, PenStyle::Dotted);
    pen.moveTo(0, 0);
    pen.lineTo(14, 0);
    EXPECT_EQ(show(image), "###...###...##\n");
}

TEST(Canvas, LinesRoundHalfWayPixelsUpWhicheverWayTheyAreDrawn) {
    // (0, 0)-(4, 2) passes half-way between two rows at x = 1 and x = 3, and
    // (0, 0)-(2, 4) between two columns at y = 1 and y = 3.
    const struct {
        Point from, to;
        const char* picture;
    } cases[] = {
        {{0, 0}, {4, 2}, "#....\n.##..\n...##\n.....\n.....\n"},
        {{4, 2}, {0, 0}, "#....\n.##..\n...##\n.....\n.....\n"},
        {{0, 0}, {2, 4}, "#....\n.#...\n.#...\n..#..\n..#..\n"},
        {{2, 4}, {0, 0}, "#....\n.#...\n.#...\n..#..\n..#..\n"},
    };
    for (const auto& c : cases) {
        RgbImage image(5, 5);
        forEachLinePixel(c.from.x, c.from.y, c.to.x, c.to.y, true, 5, 5,
                         [&](int x, int y, int) { image.at(x, y) = Red; });
        EXPECT_EQ(show(image), c.picture) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST(Canvas, LinesFarOutsideThePictureAreClippedAndKeepTheirSlope) {
    // From far left of the picture to its right edge: only the columns inside
    // are visited, and they lie where the whole line puts them.
    RgbImage image(8, 5);
    int visited = 0;
    forEachLinePixel(-100'000, -50'000, 8, 4, true, 8, 5, [&](int x, int y, int n) {
        ++visited;
        image.at(x, y) = Red;
        EXPECT_EQ(n, x + 100'000);
    });
    EXPECT_EQ(visited, 8);
    EXPECT_EQ(show(image), "#.......\n.##.....\n...##...\n.....##.\n.......#\n");
}

TEST(Canvas, WidePenPaintsTheWidthPixelsNearestTheLine) {
    // Points in picture coordinates: the pixel (i, j) covers [i, i + 1) x [j, j + 1).
    const struct {
        double x0, y0, x1, y1;
        int width;
        const char* picture;
    } cases[] = {
        // Down column 2, then down the band of columns 1 and 2 (the pixels
        // whose centres lie nearest x = 2.1 and x = 1.9), leaving out the end.
        {2.5, 0.2, 2.5, 4.8, 1, "..#...\n..#...\n..#...\n..#...\n......\n"},
        {2.1, 0.7, 2.1, 4.8, 2, ".##...\n.##...\n.##...\n.##...\n......\n"},
        {1.9, 0.7, 1.9, 4.8, 2, ".##...\n.##...\n.##...\n.##...\n......\n"},
        // Along row 1, then along rows 0 and 1 (nearest y = 1.2).
        {0.5, 1.5, 5.5, 1.5, 1, "......\n#####.\n......\n......\n......\n"},
        {0.5, 1.2, 5.5, 1.2, 2, "#####.\n#####.\n......\n......\n......\n"},
        // Three wide along the top edge: rows -1 to 1, the band reaching in from outside.
        {0.5, 0.2, 5.5, 0.2, 3, "####..\n####..\n......\n......\n......\n"},
    };
    for (const auto& c : cases) {
        RgbImage image(6, 5);
        WidePen pen(image, Red, c.width);
        pen.moveTo(c.x0, c.y0);
        pen.lineTo(c.x1, c.y1);
        EXPECT_EQ(show(image), c.picture) << c.x0 << "," << c.y0 << " width " << c.width;
    }
}

TEST(Canvas, WidePenLeavesOutTheMaskAndPaintsTheEndOnlyOnDot) {
    RgbImage image(6, 3);
    PixelMask keepOut(6, 3);
    keepOut.add(2, 1);
    keepOut.add(3, 1);
    keepOut.add(-1, 7);  // outside: nothing
    WidePen pen(image, Red, 1, &keepOut);
    pen.moveTo(0.5, 1.5);
    pen.lineTo(5.5, 1.5);
    EXPECT_EQ(show(image), "......\n##..#.\n......\n");
    pen.dot();
    EXPECT_EQ(show(image), "......\n##..##\n......\n");
}

}  // namespace
}  // namespace tessel2
