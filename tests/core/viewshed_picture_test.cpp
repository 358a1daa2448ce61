#include "core/terrain/viewshed_picture.h"

#include <gtest/gtest.h>

#include "core/terrain/viewshed_params.h"

namespace tessel2 {
namespace {

TEST(ViewshedPicture, SeenCellsAreTintedOverTheShadingAndTheObserverIsMarked) {
    // 4 x 3 cells over 1 x 1 km: 600 x 600 pixels, a cell 150 x 200 (one
    // more each way, which the next cell paints over).
    const MapGrid grid{4, 3, 1, 1};
    const Rgb grey{100, 100, 100};
    const RgbImage relief(600, 600, grey);
    Grid cells;
    const float rows[3][4] = {
        {VisibleCell, HiddenCell, UnconsideredCell, VisibleCell},
        {HiddenCell, VisibleCell, VisibleCell, HiddenCell},
        {VisibleCell, VisibleCell, HiddenCell, VisibleCell},
    };
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 4; ++x) cells[x][y] = rows[y - 1][x - 1];
    const RgbImage picture = drawViewshed(relief, grid, {&cells, 4, 3}, {3, 3});
    // (100 x 160 + tint x 96 + 128) / 256 on each channel.
    const Rgb tinted{158, 136, 63};
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 4; ++x) {
            const Rgb expected = rows[y - 1][x - 1] == VisibleCell ? tinted : grey;
            EXPECT_EQ(picture.at(150 * x - 30, 200 * y - 150), expected) << x << ", " << y;
        }
    // The column a seen cell shares with the hidden one to its right shows the later cell.
    EXPECT_EQ(picture.at(149, 50), tinted);
    EXPECT_EQ(picture.at(150, 50), grey);
    // The observer at the centre of cell (3, 3), (375, 500): a red disc in a white ring.
    EXPECT_EQ(picture.at(375, 500), ObserverColour);
    EXPECT_EQ(picture.at(378, 500), ObserverColour);
    EXPECT_EQ(picture.at(379, 500), Rgb({255, 255, 255}));
    EXPECT_EQ(picture.at(375, 494), Rgb({255, 255, 255}));
    EXPECT_EQ(picture.at(382, 500), grey);
    // The relief itself is left as it was.
    EXPECT_EQ(relief.at(100, 50), grey);
}

}  // namespace
}  // namespace tessel2
