#include "core/terrain/profile_sampling.h"

#include <algorithm>
#include <string>

#include "core/dataset/format_value.h"
#include "core/error.h"

namespace tessel2 {

namespace {

bool positiveFinite(double v) { return v > 0 && std::isfinite(v); }

// The cell coordinate of a place along one axis (cell c's centre at c) held
// within the centres 1..count: the first cell of the pair around it and the
// weight of the second, 0 on a centre and at the border.
struct Between {
    int first;
    double weight;
};
Between between(double km, double sizeKm, int count) {
    const double c = std::clamp(km * count / sizeKm + 0.5, 1.0, static_cast<double>(count));
    const int first = std::min(static_cast<int>(c), count);
    return {first, c - first};
}

void checkLine(const ProfileGrid& grid, std::span<const PointKm> vertices, double stepKm) {
    if (vertices.size() < 2)
        throw Error("断面図の線には頂点が 2 つ以上必要です。", "a profile line needs at least two vertices");
    for (const PointKm& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
            throw Error("断面図の線の頂点の座標が有限の数ではありません。",
                        "a vertex of the profile line is not a finite number");
    if (!positiveFinite(stepKm))
        throw Error("断面図の点の間隔には正の数を入力してください。",
                    "the step of the profile must be a positive number");
    if (!positiveFinite(grid.xSizeKm) || !positiveFinite(grid.ySizeKm)) {
        const std::string x = FormatValue(static_cast<float>(grid.xSizeKm));
        const std::string y = FormatValue(static_cast<float>(grid.ySizeKm));
        throw Error(
            "データの大きさ（" + x + " × " + y + " km）が正の有限な値ではないため、断面図を作れません。",
            "cannot take a profile of a region of " + x + " x " + y + " km: the extents must be positive and finite");
    }
}

}  // namespace

double heightAt(const ProfileGrid& grid, PointKm p) {
    if (!(p.x >= 0 && p.x <= grid.xSizeKm && p.y >= 0 && p.y <= grid.ySizeKm)) return NoHeight;
    const Between bx = between(p.x, grid.xSizeKm, grid.cells.xCount);
    const Between by = between(p.y, grid.ySizeKm, grid.cells.yCount);
    // A cell of weight 0 is replaced by its partner, which interpolates to the same.
    const int x0 = bx.first, x1 = bx.weight > 0 ? x0 + 1 : x0;
    const int y0 = by.first, y1 = by.weight > 0 ? y0 + 1 : y0;
    const int xs[] = {x0, x1, x0, x1}, ys[] = {y0, y0, y1, y1};
    double z[4];
    for (int i = 0; i < 4; ++i) {
        if (!grid.mask.takesPart(xs[i], ys[i])) return NoHeight;
        z[i] = grid.cells.at(xs[i], ys[i]);
        if (!std::isfinite(z[i])) return NoHeight;
    }
    const double north = z[0] + bx.weight * (z[1] - z[0]);
    const double south = z[2] + bx.weight * (z[3] - z[2]);
    return north + by.weight * (south - north);
}

double defaultStepKm(const ProfileGrid& grid) {
    return std::min(grid.xSizeKm / grid.cells.xCount, grid.ySizeKm / grid.cells.yCount) / 2;
}

std::vector<ProfileSample> sampleLine(const ProfileGrid& grid, std::span<const PointKm> vertices, double stepKm) {
    checkLine(grid, vertices, stepKm);
    std::vector<double> lengths(vertices.size() - 1);
    double total = 0;
    for (size_t i = 0; i + 1 < vertices.size(); ++i) {
        lengths[i] = std::hypot(vertices[i + 1].x - vertices[i].x, vertices[i + 1].y - vertices[i].y);
        total += lengths[i];
    }
    const double count = total / stepKm + static_cast<double>(vertices.size());
    if (!(count <= static_cast<double>(MaxProfileSamples)))
        throw Error("断面図の点が 1000 万を超えます。点の間隔を大きくしてください。",
                    "the profile would have more than 10 million points: take a larger step");

    std::vector<ProfileSample> samples;
    samples.reserve(static_cast<size_t>(count) + 1);
    auto add = [&](PointKm at, bool vertex) { samples.push_back({at, heightAt(grid, at), vertex}); };
    add(vertices[0], true);
    const double tolerance = stepKm * 1e-9;
    double start = 0;  // the length of the line up to segment i's first vertex
    long long k = 1;   // the next regular point lies k steps along the line
    for (size_t i = 0; i < lengths.size(); ++i) {
        if (lengths[i] == 0) continue;
        const PointKm a = vertices[i], b = vertices[i + 1];
        const double end = start + lengths[i];
        for (; k * stepKm < end - tolerance; ++k) {
            const double t = (k * stepKm - start) / lengths[i];
            add({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}, false);
        }
        if (k * stepKm <= end + tolerance) ++k;  // it falls on the vertex
        add(b, true);
        start = end;
    }
    return samples;
}

}  // namespace tessel2
