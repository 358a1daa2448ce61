/*
 * Builds the surface normals of grid cells from heights. The border is extended first, so that an
 * edge cell also has four neighbours; the normals of the four triangles around a cell are then
 * summed and normalised again. Sums run in long double and are rounded to float before a length is
 * taken. FastNormal in fast_normal.h counts on equalling these floats, so a change of rounding
 * here must be matched there.
 */
#include "core/ops/geometry.h"

#include <cmath>

namespace tessel2 {

namespace {

// 2a - b, computed wide and stored as a float.
float extrapolate(float a, float b) { return static_cast<float>(2.0L * a - b); }

}  // namespace

void ExtendBorders(Grid& d, int n, int m) {
    for (int y = 1; y <= m; ++y) {
        d[0][y] = extrapolate(d[1][y], d[2][y]);
        // Heights 3 then 5 at the far edge continue as 2 x 5 - 3 = 7.
        d[n + 1][y] = extrapolate(d[n][y], d[n - 1][y]);
    }
    for (int x = 1; x <= n; ++x) {
        d[x][0] = extrapolate(d[x][1], d[x][2]);
        d[x][m + 1] = extrapolate(d[x][m], d[x][m - 1]);
    }
    // The corners read dataset cells alone, not the border just written, so they do not depend on
    // the loops above.
    d[0][0] = extrapolate(d[1][1], d[2][2]);
    d[n + 1][0] = extrapolate(d[n][1], d[n - 1][2]);
    d[0][m + 1] = extrapolate(d[1][m], d[2][m - 1]);
    d[n + 1][m + 1] = extrapolate(d[n][m], d[n - 1][m - 1]);
}

void ExtendBorders(AppState& s) { ExtendBorders(s.Data, s.XCount, s.YCount); }

TVector3 SurfaceNormal(const std::array<TVector3, 3>& p) {
    long double nx = 0, ny = 0, nz = 0;
    for (int i = 0; i < 3; ++i) {
        const TVector3& a = p[i];
        // The modulo closes the triangle: the last edge runs from p[2] back to p[0].
        const TVector3& b = p[(i + 1) % 3];
        nx += (static_cast<long double>(a.y) - b.y) * (static_cast<long double>(a.z) + b.z);
        ny += (static_cast<long double>(a.z) - b.z) * (static_cast<long double>(a.x) + b.x);
        nz += (static_cast<long double>(a.x) - b.x) * (static_cast<long double>(a.y) + b.y);
    }
    const float fx = static_cast<float>(nx), fy = static_cast<float>(ny), fz = static_cast<float>(nz);
    const float l = static_cast<float>(
        std::sqrt(static_cast<long double>(fx) * fx + static_cast<long double>(fy) * fy + static_cast<long double>(fz) * fz));
    return {fx / l, fy / l, fz / l};
}

// An extent of 80 km over 400 cells gives 200 m.
CellSpacing cellSpacingMetres(const AppState& s) {
    return {static_cast<float>(static_cast<long double>(s.XSizeKm) / s.XCount * 1000),
            static_cast<float>(static_cast<long double>(s.YSizeKm) / s.YCount * 1000)};
}

TVector3 CellNormal(const Grid& d, int x, int y, CellSpacing c) {
    return CellNormal(d[x][y], d[x][y - 1], d[x - 1][y], d[x + 1][y], d[x][y + 1], c);
}

TVector3 CellNormal(float h, float hNorth, float hWest, float hEast, float hSouth, CellSpacing c) {
    const TVector3 p0{0, 0, h};
    const TVector3 north{0, -c.dy, hNorth}, west{-c.dx, 0, hWest};
    const TVector3 east{c.dx, 0, hEast}, south{0, c.dy, hSouth};
    // Every triangle keeps the same turning sense, so each unnormalised z is -dx dy and the four
    // add up. Swapping two points would flip one normal against the rest.
    const std::array<TVector3, 4> normals{SurfaceNormal({p0, north, west}), SurfaceNormal({p0, east, north}),
                                          SurfaceNormal({p0, south, east}), SurfaceNormal({p0, west, south})};
    long double sx = 0, sy = 0, sz = 0;
    for (const TVector3& n : normals) {
        sx += n.x;
        sy += n.y;
        sz += n.z;
    }
    const float fx = static_cast<float>(sx), fy = static_cast<float>(sy), fz = static_cast<float>(sz);
    const float l = static_cast<float>(
        std::sqrt(static_cast<long double>(fx) * fx + static_cast<long double>(fy) * fy + static_cast<long double>(fz) * fz));
    if (l == 0) return {0, 0, -1};
    return {fx / l, fy / l, fz / l};
}

TVector3 CellNormal(const AppState& s, int x, int y) { return CellNormal(s.Data, x, y, cellSpacingMetres(s)); }

}  // namespace tessel2
