#include "core/render/cell_painting.h"

#include "core/render/plane_maps.h"

namespace tessel2 {

namespace {

// The pixel edges of every column and row of cells, clipped to the picture,
// so that the drawing loop only fills.
struct CellGrid {
    std::vector<int> left, right, top, bottom;  // indexed by x or y (1-based)

    CellGrid(const AppState& s, int width, int height)
        : left(s.XCount + 1), right(s.XCount + 1), top(s.YCount + 1), bottom(s.YCount + 1) {
        for (int x = 1; x <= s.XCount; ++x) {
            const CellRectangle r = CellRect(s, x, 1);
            left[x] = std::clamp(r.left, 0, width);
            right[x] = std::clamp(r.right, 0, width);
        }
        for (int y = 1; y <= s.YCount; ++y) {
            const CellRectangle r = CellRect(s, 1, y);
            top[y] = std::clamp(r.top, 0, height);
            bottom[y] = std::clamp(r.bottom, 0, height);
        }
    }
};

}  // namespace

RgbImage paintCells(const AppState& s, const std::vector<Rgb>& colours) {
    RgbImage image(MapWidth(s.XSizeKm, s.YSizeKm), PlaneMapHeight);
    const CellGrid cells(s, image.width(), image.height());
    const Rgb* colour = colours.data();
    for (int y = 1; y <= s.YCount; ++y)
        for (int x = 1; x <= s.XCount; ++x, ++colour) {
            const int width = cells.right[x] - cells.left[x];
            for (int py = cells.top[y]; py < cells.bottom[y]; ++py) {
                Rgb* row = &image.at(0, py) + cells.left[x];
                std::fill(row, row + width, *colour);
            }
        }
    return image;
}

}  // namespace tessel2
