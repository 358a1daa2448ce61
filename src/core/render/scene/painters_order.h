#pragma once

#include <array>

#include "core/geometry/normals.h"

namespace tessel2 {

// A corner of the surface: (i, j), 0 <= i <= XCount, 0 <= j <= YCount, the
// shared corner of cells (i, j) to (i + 1, j + 1).
struct Corner {
    int i = 0, j = 0;
    bool operator==(const Corner&) const = default;
};

// One triangle of cell (cx, cy), 1 <= cx <= XCount, 1 <= cy <= YCount, with
// its corners in the order in which they are passed to SurfaceNormal and drawn.
struct CellTriangle {
    int cx = 0, cy = 0;
    bool near = false;  // the cell's triangle on the eye's side, drawn after the far one
    std::array<Corner, 3> corners;
};

// The four drawing orders, by the side of the target on which the eye lies.
enum class PaintersCase {
    LowXLowY = 4,    // eye x <= target x, eye y <= target y: from cell (XCount, YCount)
    HighXLowY = 3,   // eye x > target x, eye y <= target y: from cell (1, YCount)
    LowXHighY = 2,   // eye x <= target x, eye y > target y: from cell (XCount, 1)
    HighXHighY = 1,  // eye x > target x, eye y > target y: from cell (1, 1)
};
PaintersCase paintersCase(TVector3 viewpoint, TVector3 target);

// Visits every triangle of the surface back to front: cells diagonal by
// diagonal from the one through the far corner cell to the one through the
// near corner cell; on each diagonal first the far triangle of every cell,
// then the near one, both along the diagonal in the case's own direction.
template <typename Visit>
void forEachTriangleInPaintersOrder(int xCount, int yCount, PaintersCase order, Visit visit);

// The corners of the far or the near triangle of a cell as the case draws
// them, as indices into the cell's corners {c00, c10, c01, c11}.
constexpr std::array<int, 3> triangleCorners(PaintersCase order, bool near) {
    switch (order) {
        case PaintersCase::HighXHighY: return near ? std::array{1, 3, 2} : std::array{0, 1, 2};
        case PaintersCase::LowXHighY: return near ? std::array{3, 2, 0} : std::array{1, 3, 0};
        case PaintersCase::HighXLowY: return near ? std::array{0, 1, 3} : std::array{2, 0, 3};
        case PaintersCase::LowXLowY: return near ? std::array{2, 0, 1} : std::array{3, 2, 1};
    }
    return {};
}

// The far or the near triangle of cell (cx, cy), as the case draws it.
inline CellTriangle cellTriangle(int cx, int cy, PaintersCase order, bool near) {
    const Corner cell[4] = {{cx - 1, cy - 1}, {cx, cy - 1}, {cx - 1, cy}, {cx, cy}};
    const std::array<int, 3> k = triangleCorners(order, near);
    return {cx, cy, near, {cell[k[0]], cell[k[1]], cell[k[2]]}};
}

template <typename Visit>
void forEachTriangleInPaintersOrder(int xCount, int yCount, PaintersCase order, Visit visit) {
    // Mirror the grid so that the drawing starts at cell (1, 1) of the mirrored
    // one: diagonals u + v = 2, 3, ..., xCount + yCount.
    const bool flipX = order == PaintersCase::LowXHighY || order == PaintersCase::LowXLowY;
    const bool flipY = order == PaintersCase::HighXLowY || order == PaintersCase::LowXLowY;
    // Along each diagonal u falls, except in case 3 where it rises.
    const bool uRises = order == PaintersCase::HighXLowY;
    auto cellOf = [&](int u, int v, int& cx, int& cy) {
        cx = flipX ? xCount + 1 - u : u;
        cy = flipY ? yCount + 1 - v : v;
    };
    for (int d = 2; d <= xCount + yCount; ++d) {
        const int uLow = d - yCount > 1 ? d - yCount : 1, uHigh = d - 1 < xCount ? d - 1 : xCount;
        for (int pass = 0; pass < 2; ++pass) {
            for (int k = 0; k <= uHigh - uLow; ++k) {
                const int u = uRises ? uLow + k : uHigh - k;
                int cx, cy;
                cellOf(u, d - u, cx, cy);
                visit(cellTriangle(cx, cy, order, pass == 1));
            }
        }
    }
}

}  // namespace tessel2
