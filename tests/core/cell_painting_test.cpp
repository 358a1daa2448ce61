#include "core/render/cell_painting.h"

#include <gtest/gtest.h>

#include "core/render/canvas.h"
#include "core/render/plane_maps.h"

namespace tessel2 {
namespace {

Rgb colourOfCell(int x, int y) {
    return {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 13 + x / 3), static_cast<std::uint8_t>(x ^ y)};
}

// Every cell's rectangle filled in painting order, rows from the top and
// cells from the left, a later cell over an earlier one.
RgbImage paintedCellByCell(const MapGrid& g) {
    RgbImage image(MapWidth(g.XSizeKm, g.YSizeKm), PlaneMapHeight);
    for (int y = 1; y <= g.YCount; ++y)
        for (int x = 1; x <= g.XCount; ++x) {
            const CellRectangle r = CellRect(g, x, y);
            fillRect(image, r.left, r.top, r.right, r.bottom, colourOfCell(x, y));
        }
    return image;
}

// A picture asks for the colours of the cells it shows only, and shows the
// same pixels as painting every cell's rectangle in order: more cells than
// pixels, fewer, pitches that are not whole pixels, a region wider than high.
TEST(CellPainting, ShowsTheCellsPaintedLastAndAsksForNoOther) {
    const struct {
        int xCount, yCount;
        float xKm, yKm;
    } grids[] = {{1200, 1200, 60, 60}, {61, 87, 3.05f, 4.35f}, {7, 5, 2, 1}, {997, 601, 13.7f, 9.1f}, {3, 1200, 0.2f, 60},
                 {1200, 3, 60, 0.2f}};
    for (const auto& g : grids) {
        const MapGrid grid{g.xCount, g.yCount, g.xKm, g.yKm};
        long asked = 0;
        const RgbImage picture = paintCells(grid, [&](int x, int y) {
            ++asked;
            return colourOfCell(x, y);
        });
        EXPECT_EQ(picture, paintedCellByCell(grid)) << g.xCount << " x " << g.yCount;
        EXPECT_LE(asked, static_cast<long>(picture.width()) * picture.height()) << g.xCount << " x " << g.yCount;
        EXPECT_LE(asked, static_cast<long>(g.xCount) * g.yCount) << g.xCount << " x " << g.yCount;
    }
}

}  // namespace
}  // namespace tessel2
