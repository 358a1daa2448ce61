#include "core/ops/resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "core/error.h"
#include "core/ops/neighbourhood_driver.h"

namespace tessel2 {

namespace {

constexpr int LowestCode = -100;
constexpr int HighestCode = 100;

// The code of a value cut towards zero, when it lies in -100..100.
bool codeOf(float v, int& code) {
    if (!(v > LowestCode - 1 && v < HighestCode + 1)) return false;
    code = static_cast<int>(v);
    return true;
}

// The code with the most votes among four, the smallest among equals.
float vote(const std::array<float, 4>& values) {
    std::array<int, 4> codes{};
    std::array<bool, 4> valid{};
    for (int k = 0; k < 4; ++k) valid[k] = codeOf(values[k], codes[k]);
    int best = 0, bestCount = 0;
    for (int k = 0; k < 4; ++k) {
        if (!valid[k]) continue;
        int count = 0;
        for (int l = 0; l < 4; ++l) count += valid[l] && codes[l] == codes[k];
        if (count > bestCount || (count == bestCount && codes[k] < best)) {
            best = codes[k];
            bestCount = count;
        }
    }
    return bestCount > 0 ? static_cast<float>(best) : std::trunc(values[0]);
}

}  // namespace

void requireHalving(const GridView& grid, const std::string& name) {
    if (grid.xCount >= 2 && grid.yCount >= 2) return;
    const std::string x = std::to_string(grid.xCount), y = std::to_string(grid.yCount);
    throw Error("\"" + name + "\" の要素数は " + x + " × " + y + " です。2 分の 1 にするには縦横とも 2 以上の要素数が必要です。",
                name + ": the grid has " + x + " x " + y + " cells; halving needs at least 2 along each axis");
}

void halveQuantity(const GridView& grid, Grid& result) {
    const Grid& d = *grid.grid;
    // Column by column, as the grid lies in memory; every block stands alone.
    for (int j = 1; j <= grid.xCount / 2; ++j)
        for (int i = 1; i <= grid.yCount / 2; ++i) {
            const long double sum = static_cast<long double>(d[2 * j - 1][2 * i - 1]) + d[2 * j][2 * i - 1] +
                                    d[2 * j - 1][2 * i] + d[2 * j][2 * i];
            const float mean = static_cast<float>(sum / 4);
            result[j][i] = mean > -0.001 && mean < 0.001 ? 0.0f : mean;
        }
}

void halveCategory(const GridView& grid, Grid& result) {
    const Grid& d = *grid.grid;
    for (int j = 1; j <= grid.xCount / 2; ++j)
        for (int i = 1; i <= grid.yCount / 2; ++i)
            result[j][i] = vote({d[2 * j - 1][2 * i - 1], d[2 * j][2 * i - 1], d[2 * j - 1][2 * i], d[2 * j][2 * i]});
}

std::optional<Georeference> halvedGeoreference(const std::optional<Georeference>& georef) {
    // A dropped odd column or row lies outside the result.
    return georef ? std::optional(scaledCells(*georef, 2, 2)) : std::nullopt;
}

bool resampleCountsFit(const GridView& grid, int xCount2, int yCount2) {
    return grid.xCount <= xCount2 && xCount2 <= MaxGridCount && grid.yCount <= yCount2 && yCount2 <= MaxGridCount;
}

namespace {

// Where a new cell's centre falls among the old cells: the old index A
// (0 is the extrapolated border) and the weight f of A + 1.
struct Source {
    int index;
    float weight;
};

// For new cells 1..newCount of size newSize over old cells of size oldSize.
void sources(float extent, int oldCount, int newCount, std::array<Source, GridDim>& out) {
    const float oldSize = static_cast<float>(static_cast<long double>(extent) / oldCount);
    const float newSize = static_cast<float>(static_cast<long double>(extent) / newCount);
    for (int i = 1; i <= newCount; ++i) {
        // The index comes from the position rounded to a float; the weight is
        // computed afresh from the unrounded position.
        const long double exact = i * static_cast<long double>(newSize) - newSize / 2.0L;
        const long double ratio = static_cast<float>(exact) / static_cast<long double>(oldSize);
        const int a = std::clamp(static_cast<int>(ratio), 0, oldCount);
        out[i] = {a, static_cast<float>(exact / oldSize - a)};
    }
}

}  // namespace

void requireResampleCounts(const GridView& grid, int xCount2, int yCount2) {
    if (!resampleCountsFit(grid, xCount2, yCount2))
        throw Error("要素数が不適切です。",
                    "the new counts " + std::to_string(xCount2) + " x " + std::to_string(yCount2) +
                        " must lie between the grid's counts " + std::to_string(grid.xCount) + " x " +
                        std::to_string(grid.yCount) + " and 1200");
}

void requireResampling(const GridView& grid, ExtentKm extent, int xCount2, int yCount2, const std::string& name) {
    requireResampleCounts(grid, xCount2, yCount2);
    requireNeighbourhoods(grid, name);
    // Both the old and the new cell sizes must be positive floats.
    const auto positive = [](float size, int count) {
        return std::isfinite(size) && static_cast<float>(static_cast<long double>(size) / count) > 0;
    };
    if (!positive(extent.x, std::max(grid.xCount, xCount2)) || !positive(extent.y, std::max(grid.yCount, yCount2)))
        throw Error("\"" + name + "\" の大きさが正の有限な値ではないため、リサンプルできません。",
                    name + ": the extent in km must be positive and finite to resample");
}

void resampleTo(const GridView& grid, ExtentKm extent, int xCount2, int yCount2, Grid& result) {
    if (!resampleCountsFit(grid, xCount2, yCount2) || grid.xCount < 3 || grid.yCount < 3 || grid.grid == &result)
        throw std::invalid_argument("resampling needs counts that fit, 3 x 3 cells or more and a grid of its own");
    std::array<Source, GridDim> across, down;
    sources(extent.x, grid.xCount, xCount2, across);
    sources(extent.y, grid.yCount, yCount2, down);
    const int n = grid.xCount, m = grid.yCount;
    const kernel::OuterColumns outer(grid);
    // The new rows from `first` to `last` read old rows 1..m alone; the few
    // before and after them reach rows 0 or m + 1, beyond the grid's edges.
    int first = 1, last = yCount2;
    while (first <= last && down[first].index == 0) ++first;
    while (last >= first && down[last].index + 1 > m) --last;
    const auto interpolated = [&down](double fx, float l0, float r0, float l1, float r1, int y) {
        const double fy = down[y].weight;
        return static_cast<float>((1 - fx) * l0 * (1 - fy) + fx * r0 * (1 - fy) + (1 - fx) * l1 * fy + fx * r1 * fy);
    };
    // Column by column, as the grid lies in memory; every cell stands alone.
    for (int x = 1; x <= xCount2; ++x) {
        const int a = across[x].index;
        const double fx = across[x].weight;
        const float* left = a == 0 ? outer.west.data() : grid.column(a);
        const float* right = a + 1 == n + 1 ? outer.east.data() : grid.column(a + 1);
        float* out = result[x].data();
        for (int y = first; y <= last; ++y) {
            const int b = down[y].index;
            out[y] = interpolated(fx, left[b], right[b], left[b + 1], right[b + 1], y);
        }
        const auto edgeRow = [&](int y) {
            const int b = down[y].index;
            const auto cell = [&](int i, int j) { return kernel::borderedCell(grid, outer, i, j); };
            out[y] = interpolated(fx, cell(a, b), cell(a + 1, b), cell(a, b + 1), cell(a + 1, b + 1), y);
        };
        for (int y = 1; y < first; ++y) edgeRow(y);
        for (int y = last + 1; y <= yCount2; ++y) edgeRow(y);
    }
}

std::optional<Georeference> resampledGeoreference(const std::optional<Georeference>& georef, const GridView& grid,
                                                  int xCount2, int yCount2) {
    // The extent stays; the cells shrink.
    if (!georef) return std::nullopt;
    return scaledCells(*georef, static_cast<long double>(grid.xCount) / xCount2,
                       static_cast<long double>(grid.yCount) / yCount2);
}

}  // namespace tessel2
