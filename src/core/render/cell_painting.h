#pragma once

#include <algorithm>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// The pictures drawn cell by cell (plane maps, shaded relief): every cell of
// the dataset fills its CellRect with one colour in a MapWidth x 600 picture.

// The colour of every cell, row by row (index (y - 1) * XCount + x - 1), of a
// colouring that does not depend on the order of the cells. The grids are
// stored column by column, so the cells are visited in strips of a few
// columns, rows from the top within each strip: both the grid and the
// colours are then read and written close together.
template <typename ColourOf>
std::vector<Rgb> cellColours(const AppState& s, ColourOf colourOf) {
    constexpr int Strip = 16;
    std::vector<Rgb> colours(static_cast<size_t>(s.XCount) * s.YCount);
    for (int x0 = 1; x0 <= s.XCount; x0 += Strip) {
        const int x1 = std::min(x0 + Strip - 1, s.XCount);
        for (int y = 1; y <= s.YCount; ++y) {
            Rgb* row = colours.data() + static_cast<size_t>(y - 1) * s.XCount - 1;
            for (int x = x0; x <= x1; ++x) row[x] = colourOf(x, y);
        }
    }
    return colours;
}

// The picture: every cell, rows from the top and cells from the left, fills
// its rectangle with its colour (from cellColours' order of indices); a
// later cell paints over the overlap.
RgbImage paintCells(const AppState& s, const std::vector<Rgb>& colours);

}  // namespace tessel2
