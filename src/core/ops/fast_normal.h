#pragma once

// The cell normal of the neighbourhood operations and the relief, written out
// for speed in kernels that run over whole columns of a grid.

#include <cmath>

#include "core/ops/geometry.h"

// The kernels come in versions for the vector units of the processor at hand
// (chosen once at start-up); the arithmetic is the same IEEE arithmetic in
// every version, so each gives the same bytes.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define TESSEL2_VECTOR_VERSIONS \
    __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "arch=x86-64-v2", "default")))
#else
#define TESSEL2_VECTOR_VERSIONS
#endif

namespace tessel2::kernel {

// The 3 by 3 window of a cell: columns x - 1, x and x + 1 of the grid, each
// contiguous along y, so a kernel reads west[y], col[y - 1 .. y + 1], east[y].
struct Window {
    const float* __restrict west;
    const float* __restrict col;
    const float* __restrict east;
};

// A value rounded to a float, kept in a double. The kernels below compute in
// double throughout (so that every select compares doubles and the loop
// vectorises) and round where CellNormal stores a float. A float division,
// sum or square root rounded from double equals the float operation.
inline double single(double v) { return static_cast<float>(v); }

struct Normal {
    double x, y, z;  // each a float value
};

// CellNormal for a window, written out for speed: the Newell sums of the four
// triangles reduce to the products below, which are exact in double, so
// every component equals the float CellNormal stores.
struct FastNormal {
    double dx, dy;
    double nz;  // the z component of every triangle's unnormalised normal: -dx dy

    explicit FastNormal(CellSpacing c) : dx(c.dx), dy(c.dy), nz(single(-dx * dy)) {}

    static double length(double a, double b, double c) { return single(std::sqrt(a * a + b * b + c * c)); }

    Normal operator()(const Window& w, int y) const {
        const double h = w.col[y];
        const double pw = single(dy * (h - w.west[y]));
        const double pe = single(dy * (w.east[y] - h));
        const double pn = single(dx * (h - w.col[y - 1]));
        const double ps = single(dx * (w.col[y + 1] - h));
        // Triangles 1..4: (north, west), (east, north), (south, east), (west, south).
        // Each normal component is the float quotient p / L: p times the
        // double reciprocal of L rounds to the same float, since the error
        // of the product (2^-52) is below the least distance of a quotient
        // of two floats from a rounding boundary (2^-49).
        const double r1 = 1 / length(pw, pn, nz), r2 = 1 / length(pe, pn, nz);
        const double r3 = 1 / length(pe, ps, nz), r4 = 1 / length(pw, ps, nz);
        const double sx = single(single(pw * r1) + single(pe * r2) + single(pe * r3) + single(pw * r4));
        const double sy = single(single(pn * r1) + single(pn * r2) + single(ps * r3) + single(ps * r4));
        const double sz = single(single(nz * r1) + single(nz * r2) + single(nz * r3) + single(nz * r4));
        const double l = length(sx, sy, sz);
        // A zero length gives NaNs that the select drops.
        const double r = 1 / l;
        const double ux = single(sx * r), uy = single(sy * r), uz = single(sz * r);
        const bool flat = l == 0;
        return {flat ? 0.0 : ux, flat ? 0.0 : uy, flat ? -1.0 : uz};
    }
};

}  // namespace tessel2::kernel
