#include "core/render/cell_painting.h"

namespace tessel2 {

ShownCells::ShownCells(const MapGrid& g, int width, int height)
    : columnOf(static_cast<size_t>(std::max(width, 0))), rowOf(static_cast<size_t>(std::max(height, 0))) {
    // Each cell column over its pixel columns, left to right, and each cell
    // row over its pixel rows, top to bottom: what stays is what was painted last.
    const CellPixels pixels(g);
    for (int x = 1; x <= g.XCount; ++x) {
        const int left = pixels.left(x);
        for (int px = std::clamp(left, 0, width); px < std::clamp(left + pixels.width(), 0, width); ++px)
            columnOf[static_cast<size_t>(px)] = x;
    }
    for (int y = 1; y <= g.YCount; ++y) {
        const int top = pixels.top(y);
        for (int py = std::clamp(top, 0, height); py < std::clamp(top + pixels.height(), 0, height); ++py)
            rowOf[static_cast<size_t>(py)] = y;
    }
}

RgbImage paintCells(const MapGrid& g, const std::vector<Rgb>& colours) {
    return paintColumns(g, [&](int x, const std::vector<int>& rows, Rgb* out) {
        for (size_t i = 0; i < rows.size(); ++i) out[i] = colours[static_cast<size_t>(rows[i] - 1) * g.XCount + (x - 1)];
    });
}

}  // namespace tessel2
