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

TEST(Canvas, FilledTriangleCoversItsInsideAndOutline) {
    RgbImage image(7, 5);
    fillTriangle(image, {1, 0}, {5, 4}, {1, 4}, Red);
    EXPECT_EQ(show(image), ".#.....\n.##....\n.###...\n.####..\n.#####.\n");
    RgbImage flat(5, 2);
    fillTriangle(flat, {0, 1}, {2, 1}, {4, 1}, Red);  // degenerate: its outline only
    EXPECT_EQ(show(flat), ".....\n#####\n");
    fillTriangle(flat, {-10, -10}, {20, -10}, {-10, 20}, Red);  // clipped
    EXPECT_EQ(show(flat), "#####\n#####\n");
}

}  // namespace
}  // namespace tessel2
