#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "core/dataset/grid_view.h"
#include "core/render/plane_maps.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// The pictures drawn cell by cell (plane maps, shaded relief): every cell of
// the dataset fills its CellRect with one colour in a MapWidth x 600 picture,
// rows from the top and cells from the left, a later cell painting over the
// overlap. A cell's rectangle is its column's pixel columns by its row's
// pixel rows, so a pixel ends up with the colour of the last cell column
// over it in the last cell row over it: only those cells' colours are ever
// seen. With more cells than pixels (a 1200 x 1200 grid in 600 x 600
// pixels) most cells are painted over entirely, and their colours need not
// be known at all.

// Which cells a picture of width x height shows: for every pixel column the
// cell column painted last over it, for every pixel row the cell row (0: no
// cell, the pixel keeps the background).
struct ShownCells {
    std::vector<int> columnOf, rowOf;
    ShownCells(const MapGrid& g, int width, int height);
    // Those of a picture that places its cells otherwise (the mask picture).
    ShownCells(std::vector<int> columns, std::vector<int> rows) : columnOf(std::move(columns)), rowOf(std::move(rows)) {}
};

// A grid's values and a mask as a colour rule reads them, a column of cells
// at a time: straight from the column's cells, so that nothing is fetched
// again for every cell (the colours written may alias any memory, and a
// compiler then reloads whatever it reached through memory).
class CellColumns {
public:
    CellColumns(const GridView& values, const MaskView& mask)
        : values_(values.grid ? &values.grid->array() : nullptr), mask_(mask.grid ? &mask.grid->array() : nullptr) {}

    struct Column {
        const float* values;
        const float* mask;  // nullptr: every cell inside
        float value(int y) const { return values[y]; }
        bool inside(int y) const { return !mask || mask[y] >= 0; }
    };
    Column operator()(int x) const {
        return {values_ ? (*values_)[x].data() : nullptr, mask_ ? (*mask_)[x].data() : nullptr};
    }

private:
    const TGridArray* values_;
    const TGridArray* mask_;
};

// A value of every cell, row by row (index (y - 1) * XCount + x - 1), from a
// function that does not depend on the order of the cells. The grids are
// stored column by column, so the cells are visited in strips of a few
// columns, rows from the top within each strip: both the grid and the
// values are then read and written close together.
template <typename T, typename ValueOf>
std::vector<T> cellValues(const MapGrid& g, ValueOf valueOf) {
    constexpr int Strip = 16;
    std::vector<T> values(static_cast<size_t>(g.XCount) * g.YCount);
    for (int x0 = 1; x0 <= g.XCount; x0 += Strip) {
        const int x1 = std::min(x0 + Strip - 1, g.XCount);
        for (int y = 1; y <= g.YCount; ++y) {
            T* row = values.data() + static_cast<size_t>(y - 1) * g.XCount - 1;
            for (int x = x0; x <= x1; ++x) row[x] = valueOf(x, y);
        }
    }
    return values;
}

// A picture painted a column of cells at a time: for every cell column x the
// picture shows, left to right, column(x, rows, colours) puts the colours of
// the cells (x, rows[i]) into colours[i], where rows are the cell rows the
// picture shows, top to bottom; each pixel then gets its cell's colour. The
// pixels of no cell keep theirs.
template <typename Column>
void paintShownColumns(RgbImage& image, const ShownCells& shown, Column column) {
    std::vector<int> rows, rowIndex(static_cast<size_t>(image.height()), -1);
    for (int py = 0; py < image.height(); ++py) {
        const int y = shown.rowOf[static_cast<size_t>(py)];
        if (y == 0) continue;
        if (rows.empty() || rows.back() != y) rows.push_back(y);
        rowIndex[static_cast<size_t>(py)] = static_cast<int>(rows.size()) - 1;
    }
    std::vector<Rgb> colours(rows.size());
    int done = 0;
    for (int px = 0; px < image.width(); ++px) {
        const int x = shown.columnOf[static_cast<size_t>(px)];
        if (x == 0) continue;
        if (x != done) {
            column(x, rows, colours.data());
            done = x;
        }
        for (int py = 0; py < image.height(); ++py)
            if (const int i = rowIndex[static_cast<size_t>(py)]; i >= 0) image.at(px, py) = colours[static_cast<size_t>(i)];
    }
}

// The MapWidth x 600 picture of the grid's cells, painted so.
template <typename Column>
RgbImage paintColumns(const MapGrid& g, Column column) {
    RgbImage image(MapWidth(g.XSizeKm, g.YSizeKm), PlaneMapHeight);
    paintShownColumns(image, ShownCells(g, image.width(), image.height()), column);
    return image;
}

// The picture of the cells coloured by colourOf(x, y), which must not depend
// on the order of the cells: it is asked once for each cell the picture
// shows, and only for those.
template <typename ColourOf>
RgbImage paintCells(const MapGrid& g, ColourOf colourOf) {
    return paintColumns(g, [&](int x, const std::vector<int>& rows, Rgb* colours) {
        for (size_t i = 0; i < rows.size(); ++i) colours[i] = colourOf(x, rows[i]);
    });
}

// The picture of every cell's colour, given row by row in cellValues' order.
RgbImage paintCells(const MapGrid& g, const std::vector<Rgb>& colours);

}  // namespace tessel2
