/*
 * Scales vectors to unit length and computes the normals of triangles and of grid cells. Sums and
 * square roots are taken in long double and rounded to float at fixed steps. A cell's normal sums
 * the SurfaceNormal of four triangles around it, and the Grid overload only gathers the five
 * heights for that.
 */
#include "core/geometry/normals.h"

#include <cmath>

namespace tessel2 {

namespace {

using LD = long double;

float lengthOf(float x, float y, float z) { return static_cast<float>(std::sqrt(LD(x) * x + LD(y) * y + LD(z) * z)); }

}  // namespace

// The components are divided by the length, so v must not be the zero vector.
TVector3 normalised(TVector3 v) {
    const LD l = std::sqrt(LD(v.x) * v.x + LD(v.y) * v.y + LD(v.z) * v.z);
    return {static_cast<float>(v.x / l), static_cast<float>(v.y / l), static_cast<float>(v.z / l)};
}

TVector3 unitVector(LD x, LD y, LD z) {
    const LD length = std::sqrt(x * x + y * y + z * z);
    return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
}

TVector3 SurfaceNormal(const std::array<TVector3, 3>& p) {
    // Newell's method: each component the sum over the edges of the
    // triangle's projection on the plane across it.
    LD nx = 0, ny = 0, nz = 0;
    for (int i = 0; i < 3; ++i) {
        const TVector3& a = p[i];
        const TVector3& b = p[(i + 1) % 3];
        // For (0,0,0), (1,0,0), (0,1,0) the three edges add 0, 1 and 0 to nz and nothing to nx and
        // ny, which gives the normal (0, 0, 1).
        nx += (LD(a.y) - b.y) * (LD(a.z) + b.z);
        ny += (LD(a.z) - b.z) * (LD(a.x) + b.x);
        nz += (LD(a.x) - b.x) * (LD(a.y) + b.y);
    }
    // The sums are rounded to float before the length is taken from them; rounding later could
    // change the last bits of the normals.
    const float fx = static_cast<float>(nx), fy = static_cast<float>(ny), fz = static_cast<float>(nz);
    const float l = lengthOf(fx, fy, fz);
    return {fx / l, fy / l, fz / l};
}

// The counts must not be 0. For example, 50 km over 500 cells gives 100 m.
CellSpacing cellSpacingMetres(float xSizeKm, int xCount, float ySizeKm, int yCount) {
    return {static_cast<float>(LD(xSizeKm) / xCount * 1000), static_cast<float>(LD(ySizeKm) / yCount * 1000)};
}

TVector3 CellNormal(float h, float hNorth, float hWest, float hEast, float hSouth, CellSpacing c) {
    // Gouraud's vertex normal over the four triangles around the cell, each
    // normal by Newell's method.
    const TVector3 p0{0, 0, h};
    // The cell's centre is the origin and heights go on z, so they must be in metres like the
    // spacing.
    const TVector3 north{0, -c.dy, hNorth}, west{-c.dx, 0, hWest};
    const TVector3 east{c.dx, 0, hEast}, south{0, c.dy, hSouth};
    // Each triangle starts at p0 and runs the same way round, so the four normals lie on the same
    // side of the surface. Swapping two points in one of them would make it work against the
    // others.
    const std::array<TVector3, 4> normals{SurfaceNormal({p0, north, west}), SurfaceNormal({p0, east, north}),
                                          SurfaceNormal({p0, south, east}), SurfaceNormal({p0, west, south})};
    LD sx = 0, sy = 0, sz = 0;
    for (const TVector3& n : normals) {
        sx += n.x;
        sy += n.y;
        sz += n.z;
    }
    const float fx = static_cast<float>(sx), fy = static_cast<float>(sy), fz = static_cast<float>(sz);
    const float l = lengthOf(fx, fy, fz);
    if (l == 0) return {0, 0, -1};
    return {fx / l, fy / l, fz / l};
}

TVector3 CellNormal(const Grid& d, int x, int y, CellSpacing c) {
    // The grid is indexed by column first, then row, so north and south change the second index.
    return CellNormal(d[x][y], d[x][y - 1], d[x - 1][y], d[x + 1][y], d[x][y + 1], c);
}

}  // namespace tessel2
