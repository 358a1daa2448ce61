#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace tessel2::testing {

// Hills, ridges and valleys over a tilted plain, as a 10 m elevation model
// of 1200 x 1200 cells shows them: heights of about 100 to 1500 m with one
// decimal (so that many cells lie exactly on the 10 m levels), smooth at the
// scale of a cell, with peaks, pits and saddles of every size. The contour
// tests compare it with GDAL, and the contour benchmark uses the same land.
class RollingTerrain {
public:
    RollingTerrain() {
        std::uint32_t seed = 20240611;
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / 16777216.0;  // 0 <= r < 1
        };
        for (Bump& b : bumps_) {
            b.x = 1200 * next();
            b.y = 1200 * next();
            b.radius = 25 + 160 * next() * next();
            b.height = (next() < 0.25 ? -1 : 1) * (40 + 360 * next());
        }
        for (Ridge& r : ridges_) {
            const double angle = 3.14159265358979 * next();
            r.nx = std::cos(angle);
            r.ny = std::sin(angle);
            r.offset = 1200 * next() * (r.nx + r.ny);
            r.width = 30 + 90 * next();
            r.height = (next() < 0.3 ? -1 : 1) * (80 + 220 * next());
            r.wave = 0.004 + 0.02 * next();
        }
    }

    // The height of cell [x][y] (1-based), in metres to one decimal.
    float operator()(int x, int y) const {
        double h = 500 + 0.35 * x - 0.2 * y;
        for (const Bump& b : bumps_) {
            const double dx = x - b.x, dy = y - b.y;
            h += b.height * std::exp(-(dx * dx + dy * dy) / (b.radius * b.radius));
        }
        for (const Ridge& r : ridges_) {
            const double across = x * r.nx + y * r.ny - r.offset;
            const double along = y * r.nx - x * r.ny;
            h += r.height * (0.7 + 0.3 * std::sin(r.wave * along)) * std::exp(-across * across / (r.width * r.width));
        }
        return static_cast<float>(std::round(h * 10) / 10);
    }

private:
    struct Bump {
        double x, y, radius, height;
    };
    struct Ridge {
        double nx, ny, offset, width, height, wave;
    };
    std::array<Bump, 60> bumps_{};
    std::array<Ridge, 8> ridges_{};
};

}  // namespace tessel2::testing
