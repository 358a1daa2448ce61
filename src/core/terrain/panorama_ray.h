#pragma once

#include <cmath>
#include <limits>
#include <numbers>

#include "core/terrain/terrain_shading.h"

namespace tessel2 {

// The terrain along a ray from the centre of the eye's cell (ex, ey) in the
// direction of an azimuth (degrees clockwise from north; north is -y), where
// the elevation angle of the ground can be greatest, nearest first:
// - every crossing with a column or a row of cell centres, where the ground
//   is the linear interpolation of the two centres beside it;
// - between two crossings, inside one square of four centres, the point
//   where the elevation angle of the bilinear surface (lowered by the
//   curvature, `drop` d²) peaks, if it peaks there: along the ray the ground
//   is a quadratic a + b d + c d² of the distance, and the tangent of the
//   elevation (a + b d + c d² - eyeZ) / d peaks where c d² = a - eyeZ, when
//   c < 0 and a < eyeZ.
// `visit(distance, height, brightness)` gets each (distance in metres, the
// height as the ground's before the curvature, the brightness interpolated
// alike) up to the greatest distance or the grid's edge, or until it
// returns false.
template <typename Visit>
void walkRay(const ShadedTerrain& t, int ex, int ey, double dx, double dy, double eyeZ, double drop,
             double azimuthDegrees, double maxDistance, Visit&& visit) {
    const double a = azimuthDegrees * std::numbers::pi / 180;
    const double east = std::sin(a), north = std::cos(a);
    const double ux = east / dx, uy = -north / dy;  // cells per metre
    const double inf = std::numeric_limits<double>::infinity();
    // Metres between crossings of columns and of rows, and where along the
    // other axis the ray lies at each (cells per crossing).
    const double columnGap = east != 0 ? dx / std::fabs(east) : inf, rowGap = north != 0 ? dy / std::fabs(north) : inf;
    const int sx = east > 0 ? 1 : -1, sy = north > 0 ? -1 : 1;
    const double yPerColumn = -north * columnGap / dy, xPerRow = east * rowGap / dx;

    // The peak inside the square the ray crosses between `from` and `to`
    // metres, whose two ends have the brightness s0 and s1.
    const auto peakBetween = [&](double from, double to, double s0, double s1) {
        const double middle = (from + to) / 2;
        const int i = static_cast<int>(std::floor(ex + ux * middle)),
                  j = static_cast<int>(std::floor(ey + uy * middle));
        if (i < 1 || j < 1 || i >= t.xCount || j >= t.yCount) return true;
        const double h00 = t.heights[i][j], h10 = t.heights[i + 1][j], h01 = t.heights[i][j + 1];
        const double twist = t.heights[i + 1][j + 1] - h10 - h01 + h00;
        const double c = twist * ux * uy - drop;
        if (!(c < 0)) return true;
        const double px = ex - i, py = ey - j;
        const double below = h00 + (h10 - h00) * px + (h01 - h00) * py + twist * px * py - eyeZ;
        // from² < below / c < to², without dividing: mostly it lies far beyond.
        if (!(below < c * from * from && below > c * to * to)) return true;
        const double d = std::sqrt(below / c);
        if (!(d <= maxDistance)) return true;
        const double a0 = below + eyeZ;
        const double b = (h10 - h00) * ux + (h01 - h00) * uy + twist * (px * uy + py * ux);
        return visit(d, a0 + b * d + c * d * d + drop * d * d, s0 + (s1 - s0) * (d - from) / (to - from));
    };

    int k = 1, l = 1;  // the next column and row crossings
    double before = 0, brightnessBefore = t.brightness[ex][ey];
    for (;;) {
        const double toColumn = k * columnGap, toRow = l * rowGap;
        // The crossing lies between the centres (x0, y0) and (x1, y1), a
        // fraction f of the way.
        double d, f;
        int x0, y0, x1, y1;
        if (toColumn <= toRow) {
            d = toColumn;
            const double y = ey + k * yPerColumn;
            x0 = x1 = ex + sx * k;
            if (x0 < 1 || x0 > t.xCount || !(y >= 1 && y <= t.yCount)) return;
            y0 = static_cast<int>(y);
            y1 = y0 + 1;
            f = y - y0;
            ++k;
        } else {
            d = toRow;
            const double x = ex + l * xPerRow;
            y0 = y1 = ey + sy * l;
            if (y0 < 1 || y0 > t.yCount || !(x >= 1 && x <= t.xCount)) return;
            x0 = static_cast<int>(x);
            x1 = x0 + 1;
            f = x - x0;
            ++l;
        }
        const auto between = [&](const Grid& g) -> double { return g[x0][y0] + f * (g[x1][y1] - g[x0][y0]); };
        const double h = between(t.heights), s = between(t.brightness);
        if (!peakBetween(before, d, brightnessBefore, s)) return;
        if (d > maxDistance || !visit(d, h, s)) return;
        before = d;
        brightnessBefore = s;
    }
}

}  // namespace tessel2
