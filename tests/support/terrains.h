#pragma once

// Synthetic elevation models of the largest size for the terrain kernels'
// tests and their agreement tool: rough ground, rolling hills and sharp
// ridges with V-shaped valleys, made from value noise of several octaves.
// Heights in metres with one decimal (so that a text grid holds them
// exactly), deterministic on every machine.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/dataset/grid.h"
#include "core/dataset/grid_view.h"
#include "core/ops/geometry.h"

namespace tessel2::testing {

// A value in -1..1 for the lattice point (i, j), from a hash of the point.
inline double latticeValue(int i, int j, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(i) * 374761393u + static_cast<std::uint32_t>(j) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return h / 2147483647.5 - 1;
}

// The lattice values smoothly interpolated at (u, v).
inline double valueNoise(double u, double v, std::uint32_t seed) {
    const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
    const double fu = u - i, fv = v - j;
    const double su = fu * fu * (3 - 2 * fu), sv = fv * fv * (3 - 2 * fv);
    const double top = latticeValue(i, j, seed) + su * (latticeValue(i + 1, j, seed) - latticeValue(i, j, seed));
    const double bottom =
        latticeValue(i, j + 1, seed) + su * (latticeValue(i + 1, j + 1, seed) - latticeValue(i, j + 1, seed));
    return top + sv * (bottom - top);
}

enum class TerrainKind { Rough, Hilly, Ridges };

struct TerrainCase {
    TerrainKind kind;
    const char* name;
    float spacing;  // metres
};
inline constexpr TerrainCase TerrainCases[] = {
    {TerrainKind::Rough, "rough", 10}, {TerrainKind::Hilly, "hilly", 20}, {TerrainKind::Ridges, "ridges", 50}};

// The height at cell (x, y) of a terrain of the kind.
inline float terrainHeight(TerrainKind kind, int x, int y) {
    double h = 0;
    if (kind == TerrainKind::Rough) {
        // Seven octaves down to two cells: ground rough at every scale.
        double amplitude = 250, scale = 150;
        for (int k = 0; k < 7; ++k, amplitude *= 0.65, scale /= 2)
            h += amplitude * valueNoise(x / scale, y / scale, 11 + k);
        h += 600;
    } else if (kind == TerrainKind::Hilly) {
        double amplitude = 200, scale = 300;
        for (int k = 0; k < 4; ++k, amplitude *= 0.45, scale /= 2)
            h += amplitude * valueNoise(x / scale, y / scale, 31 + k);
        h += 300;
    } else {
        // Ridged noise: 1 - |noise| peaks along the noise's zero lines.
        double amplitude = 1, scale = 250, sum = 0;
        for (int k = 0; k < 5; ++k, amplitude *= 0.5, scale /= 2) {
            const double ridge = 1 - std::fabs(valueNoise(x / scale, y / scale, 51 + k));
            h += amplitude * ridge * ridge;
            sum += amplitude;
        }
        h = 200 + 1800 * h / sum;
    }
    return static_cast<float>(std::round(h * 10) / 10);
}

inline void makeTerrain(Grid& grid, TerrainKind kind, int count = MaxGridCount) {
    for (int x = 1; x <= count; ++x)
        for (int y = 1; y <= count; ++y) grid[x][y] = terrainHeight(kind, x, y);
}

// Observers on the terrain, looked for at least an eighth of the grid from
// its edges so that they see land all round: the highest cell, the lowest
// cell, and the cell on the steepest slope (the largest difference across
// it).
struct Spot {
    const char* name;
    int x, y;
};
inline Spot summitSpot(const GridView& v) {
    Spot s{"summit", v.xCount / 2, v.yCount / 2};
    for (int x = v.xCount / 8; x <= v.xCount * 7 / 8; ++x)
        for (int y = v.yCount / 8; y <= v.yCount * 7 / 8; ++y)
            if (v.at(x, y) > v.at(s.x, s.y)) s.x = x, s.y = y;
    return s;
}
inline Spot valleySpot(const GridView& v) {
    Spot s{"valley", v.xCount / 2, v.yCount / 2};
    for (int x = v.xCount / 8; x <= v.xCount * 7 / 8; ++x)
        for (int y = v.yCount / 8; y <= v.yCount * 7 / 8; ++y)
            if (v.at(x, y) < v.at(s.x, s.y)) s.x = x, s.y = y;
    return s;
}
inline Spot slopeSpot(const GridView& v) {
    Spot s{"slope", v.xCount / 2, v.yCount / 2};
    double steepest = -1;
    for (int x = std::max(v.xCount / 8, 2); x <= std::min(v.xCount * 7 / 8, v.xCount - 1); ++x)
        for (int y = std::max(v.yCount / 8, 2); y <= std::min(v.yCount * 7 / 8, v.yCount - 1); ++y) {
            const double gx = v.at(x + 1, y) - v.at(x - 1, y), gy = v.at(x, y + 1) - v.at(x, y - 1);
            if (gx * gx + gy * gy > steepest) steepest = gx * gx + gy * gy, s.x = x, s.y = y;
        }
    return s;
}

}  // namespace tessel2::testing
