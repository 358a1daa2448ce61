#pragma once

#include <string>
#include <vector>

#include "core/dataset/grid_view.h"
#include "core/error.h"
#include "core/ops/fast_normal.h"

namespace tessel2 {

// The one loop of every kernel that reads a cell's 3 by 3 neighbourhood (the
// neighbourhood operations, the relief's shading, the mask window's picture).
// It owns the order and the border: the cells beyond the grid's edges are
// linear extrapolations of the two cells inside (2a - b, computed wide and
// stored as a float; the four corners continue the diagonals), as the
// program's border rule has always made them, but made here, without
// writing the grid, so that a kernel reads a const view.
//
// The loop follows the memory (the grid is x-major: y runs along a column),
// which lets the kernels vectorise: a kernel is a call-free function
// cell(window, y) reading window.west[y - 1 .. y + 1], col[...], east[...],
// straight from the grid's columns. The vector loop runs over every row of
// a column, a whole number of vectors for the usual counts (a loop over the
// inner rows alone left a scalar tail on every column, 8 % of a smoothing);
// the first and the last row, whose windows reach into the grid's own
// border cells (there, whatever they hold, never written), are then computed
// again from windows of their own with the border made as above. The outer
// neighbours of the first and last columns are made so too. Every result
// depends on its window alone, so the order cannot be seen in the result.

// Whether the loop can make every cell's window: at least 3 cells along
// each axis, for the extrapolated border needs two cells beside every edge.
inline bool hasNeighbourhoods(const GridView& grid) { return grid.xCount >= 3 && grid.yCount >= 3; }
// Refuses (Error naming `name`, e.g. the file) a grid without them.
void requireNeighbourhoods(const GridView& grid, const std::string& name);

namespace kernel {

// 2a - b, computed wide and stored as a float.
inline float extrapolated(float a, float b) { return static_cast<float>(2.0L * a - b); }

// The columns 0 and xCount + 1 beyond the grid's west and east edges, each
// with its two corners: index y of 0 .. yCount + 1.
struct OuterColumns {
    std::vector<float> west, east;

    explicit OuterColumns(const GridView& g) : west(static_cast<size_t>(g.yCount) + 2), east(west.size()) {
        const int n = g.xCount, m = g.yCount;
        const float *c1 = g.column(1), *c2 = g.column(2), *cn = g.column(n), *cn1 = g.column(n - 1);
        for (int y = 1; y <= m; ++y) {
            west[y] = extrapolated(c1[y], c2[y]);
            east[y] = extrapolated(cn[y], cn1[y]);
        }
        west[0] = extrapolated(c1[1], c2[2]);
        east[0] = extrapolated(cn[1], cn1[2]);
        west[m + 1] = extrapolated(c1[m], c2[m - 1]);
        east[m + 1] = extrapolated(cn[m], cn1[m - 1]);
    }
};

// Cell [x][y] of 0..xCount + 1 by 0..yCount + 1, the cells beyond the edges
// made as above, for a kernel that reads beyond the edges otherwise than
// through a 3 by 3 window (the resampling).
inline float borderedCell(const GridView& g, const OuterColumns& outer, int x, int y) {
    if (x == 0) return outer.west[y];
    if (x == g.xCount + 1) return outer.east[y];
    const float* c = g.column(x);
    if (y == 0) return extrapolated(c[1], c[2]);
    if (y == g.yCount + 1) return extrapolated(c[g.yCount], c[g.yCount - 1]);
    return c[y];
}

// The window of row 1 or row yCount: three cells of each column, the border
// cell beyond the edge made as above (an outer column holds its corner).
struct EdgeWindow {
    float west[3], col[3], east[3];

    Window window() const { return {west, col, east}; }
};

inline void edgeColumn(const float* column, bool outer, int m, bool top, float (&cells)[3]) {
    if (top) {
        cells[0] = outer ? column[0] : extrapolated(column[1], column[2]);
        cells[1] = column[1];
        cells[2] = column[2];
    } else {
        cells[0] = column[m - 1];
        cells[1] = column[m];
        cells[2] = outer ? column[m + 1] : extrapolated(column[m], column[m - 1]);
    }
}

// The results of rows 1 and yCount of a column, whose windows reach the border.
template <typename Kernel, typename Out>
[[gnu::noinline]] void edgeRows(const Kernel& kernel, const float* west, bool westOuter, const float* col,
                                const float* east, bool eastOuter, int m, Out* column) {
    for (const bool top : {true, false}) {
        EdgeWindow e;
        edgeColumn(west, westOuter, m, top, e.west);
        edgeColumn(col, false, m, top, e.col);
        edgeColumn(east, eastOuter, m, top, e.east);
        column[top ? 1 : m] = kernel.cell(e.window(), 1);
    }
}

}  // namespace kernel

// Stores kernel.cell(window, y) at column[y] for y in 1..yCount of column x,
// the border made from `outer` (the grid's own). forEachWindow runs it for
// every column; a kernel whose results are wanted for some columns only
// (a picture that shows fewer columns than the grid has) runs it for those.
template <typename Kernel, typename Out>
[[gnu::always_inline]] inline void windowsOfColumn(const GridView& g, const kernel::OuterColumns& outer, int x,
                                                   const Kernel& kernel, Out* __restrict column) {
    const int n = g.xCount, m = g.yCount;
    const bool westOuter = x == 1, eastOuter = x == n;
    const float* west = westOuter ? outer.west.data() : g.column(x - 1);
    const float* col = g.column(x);
    const float* east = eastOuter ? outer.east.data() : g.column(x + 1);
    const kernel::Window w{west, col, east};
#pragma GCC ivdep
    for (int y = 1; y <= m; ++y) column[y] = kernel.cell(w, y);
    kernel::edgeRows(kernel, west, westOuter, col, east, eastOuter, m, column);
}

// Calls out(x) for the column of results of every x in 1..xCount, then
// stores kernel.cell(window, y) at out(x)[y] for y in 1..yCount. The grid
// has at least 3 cells along each axis (hasNeighbourhoods).
template <typename Kernel, typename ColumnOut>
[[gnu::always_inline]] inline void forEachWindow(const GridView& g, const Kernel& kernel, ColumnOut out) {
    const kernel::OuterColumns outer(g);
    for (int x = 1; x <= g.xCount; ++x) windowsOfColumn(g, outer, x, kernel, out(x));  // never the grid's own cells
}

}  // namespace tessel2
