/*
 * Fills the one-cell border around a grid in place and derives the dataset's spacing and cell
 * normals by passing its own fields to the general functions.
 */
#include "core/ops/geometry.h"

namespace tessel2 {

namespace {

// 2a - b, computed wide and stored as a float.
float extrapolate(float a, float b) { return static_cast<float>(2.0L * a - b); }

}  // namespace

void ExtendBorders(Grid& d, int n, int m) {
    for (int y = 1; y <= m; ++y) {
        d[0][y] = extrapolate(d[1][y], d[2][y]);
        d[n + 1][y] = extrapolate(d[n][y], d[n - 1][y]);
    }
    for (int x = 1; x <= n; ++x) {
        d[x][0] = extrapolate(d[x][1], d[x][2]);
        d[x][m + 1] = extrapolate(d[x][m], d[x][m - 1]);
    }
    // Each corner continues its diagonal: 5 at [1][1] and 3 at [2][2] give 7 at [0][0]. With two
    // cells or more per axis only inner cells are read, so the order is free.
    d[0][0] = extrapolate(d[1][1], d[2][2]);
    d[n + 1][0] = extrapolate(d[n][1], d[n - 1][2]);
    d[0][m + 1] = extrapolate(d[1][m], d[2][m - 1]);
    d[n + 1][m + 1] = extrapolate(d[n][m], d[n - 1][m - 1]);
}

void ExtendBorders(AppState& s) { ExtendBorders(s.Data, s.XCount, s.YCount); }

CellSpacing cellSpacingMetres(const AppState& s) {
    return cellSpacingMetres(s.XSizeKm, s.XCount, s.YSizeKm, s.YCount);
}

TVector3 CellNormal(const AppState& s, int x, int y) { return CellNormal(s.Data, x, y, cellSpacingMetres(s)); }

}  // namespace tessel2
