#include "core/ops/resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/error.h"
#include "core/ops/geometry.h"
#include "core/ops/neighbourhood.h"

namespace tessel2 {

namespace {

void setResultNames(AppState& s) {
    s.VariableName2 = s.VariableName;
    s.UnitName2 = s.UnitName;
}

// Halving a single column or row would leave no cell.
void halveCounts(AppState& s) {
    if (s.XCount < 2 || s.YCount < 2)
        throw Error("\"" + s.FileTitle + "\" の要素数は " + std::to_string(s.XCount) + " × " +
                        std::to_string(s.YCount) + " です。2 分の 1 にするには縦横とも 2 以上の要素数が必要です。",
                    s.FileTitle + ": the grid has " + std::to_string(s.XCount) + " x " + std::to_string(s.YCount) +
                        " cells; halving needs at least 2 along each axis");
    s.XCount2 = s.XCount / 2;
    s.YCount2 = s.YCount / 2;
    // Each new cell is a 2 by 2 block from the same corner; a dropped odd
    // column or row lies outside the result.
    s.Georef2 = s.Georef ? std::optional(scaledCells(*s.Georef, 2, 2)) : std::nullopt;
}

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

void halveQuantity(AppState& s) {
    halveCounts(s);
    const Grid& d = s.Data;
    // Column by column, as the grid lies in memory; every block stands alone.
    for (int j = 1; j <= s.XCount2; ++j)
        for (int i = 1; i <= s.YCount2; ++i) {
            const long double sum = static_cast<long double>(d[2 * j - 1][2 * i - 1]) + d[2 * j][2 * i - 1] +
                                    d[2 * j - 1][2 * i] + d[2 * j][2 * i];
            const float mean = static_cast<float>(sum / 4);
            s.WorkData[j][i] = mean > -0.001 && mean < 0.001 ? 0.0f : mean;
        }
    setResultNames(s);
}

void halveCategory(AppState& s) {
    halveCounts(s);
    const Grid& d = s.Data;
    for (int j = 1; j <= s.XCount2; ++j)
        for (int i = 1; i <= s.YCount2; ++i)
            s.WorkData[j][i] =
                vote({d[2 * j - 1][2 * i - 1], d[2 * j][2 * i - 1], d[2 * j - 1][2 * i], d[2 * j][2 * i]});
    setResultNames(s);
}

bool resampleCountsFit(const AppState& s, int xCount2, int yCount2) {
    return s.XCount <= xCount2 && xCount2 <= MaxGridCount && s.YCount <= yCount2 && yCount2 <= MaxGridCount;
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

void resampleTo(AppState& s, int xCount2, int yCount2) {
    if (!resampleCountsFit(s, xCount2, yCount2))
        throw Error("要素数が不適切です。",
                    "the new counts " + std::to_string(xCount2) + " x " + std::to_string(yCount2) +
                        " must lie between the grid's counts " + std::to_string(s.XCount) + " x " +
                        std::to_string(s.YCount) + " and 1200");
    requireNeighbourhoods(s);
    // Both the old and the new cell sizes must be positive floats.
    const auto positive = [](float extent, int count) {
        return std::isfinite(extent) && static_cast<float>(static_cast<long double>(extent) / count) > 0;
    };
    if (!positive(s.XSizeKm, std::max(s.XCount, xCount2)) || !positive(s.YSizeKm, std::max(s.YCount, yCount2)))
        throw Error("\"" + s.FileTitle + "\" の大きさが正の有限な値ではないため、リサンプルできません。",
                    s.FileTitle + ": the extent in km must be positive and finite to resample");

    s.HeaderFlag = 0;
    s.RegionName2 = s.RegionName;
    setResultNames(s);
    s.XCount2 = xCount2;
    s.YCount2 = yCount2;
    // The extent stays; the cells shrink.
    s.Georef2 = s.Georef ? std::optional(scaledCells(*s.Georef, static_cast<long double>(s.XCount) / xCount2,
                                                     static_cast<long double>(s.YCount) / yCount2))
                         : std::nullopt;
    ExtendBorders(s);

    std::array<Source, GridDim> across, down;
    sources(s.XSizeKm, s.XCount, xCount2, across);
    sources(s.YSizeKm, s.YCount, yCount2, down);
    const Grid& d = s.Data;
    // Column by column, as the grid lies in memory; every cell stands alone.
    for (int x = 1; x <= xCount2; ++x) {
        const int a = across[x].index;
        const double fx = across[x].weight;
        for (int y = 1; y <= yCount2; ++y) {
            const int b = down[y].index;
            const double fy = down[y].weight;
            s.WorkData[x][y] = static_cast<float>((1 - fx) * d[a][b] * (1 - fy) + fx * d[a + 1][b] * (1 - fy) +
                                                  (1 - fx) * d[a][b + 1] * fy + fx * d[a + 1][b + 1] * fy);
        }
    }
}

}  // namespace tessel2
