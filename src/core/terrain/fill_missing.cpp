/*
 * Holds the checks and the starting copy that fills share; the checks throw on a bad request, and
 * the copy leaves both counts at 0 for the fill to raise.
 */
#include "core/terrain/fill_missing.h"

#include <algorithm>
#include <string>

#include "core/error.h"

namespace tessel2 {

bool anyCellMissing(const GridView& raw, const MaskView& mask) {
    if (!mask.inForce()) return false;
    // Only the extent of raw is used: a non-finite value inside the mask does not count as
    // missing.
    for (int x = 1; x <= raw.xCount; ++x)
        for (int y = 1; y <= raw.yCount; ++y)
            if (!mask.takesPart(x, y)) return true;
    return false;
}

void requireCellsToFill(const GridView& raw, const MaskView& mask) {
    // Tested first because anyCellMissing is also false without a mask, which would give the other
    // message.
    if (!mask.inForce())
        throw Error("マスクがありません。欠損値の補間は、マスクの外のセルを周りの値で埋めます。",
                    "no mask is in force: the fill gives the cells outside the mask values from the cells around them");
    if (anyCellMissing(raw, mask)) return;
    throw Error("マスクの外にセルがないため、補間するセルがありません。",
                "no cell lies outside the mask: there is nothing to fill");
}

void checkFillRadius(int radius) {
    if (radius < 1 || radius > MaxFillRadius)
        throw Error("探索半径 " + std::to_string(radius) + " は使えません。1～" + std::to_string(MaxFillRadius) +
                        " のセル数を入力してください。",
                    "the search radius " + std::to_string(radius) + " must lie in 1.." + std::to_string(MaxFillRadius) +
                        " cells");
}

FilledGrid startFill(const GridView& raw) {
    FilledGrid result;
    for (int x = 1; x <= raw.xCount; ++x) {
        // Rows count from 1: with yCount 3, indices 1 to 3 are copied, masked-out cells included.
        const float* column = raw.column(x);
        std::copy(column + 1, column + raw.yCount + 1, result.values[x].begin() + 1);
    }
    return result;
}

}  // namespace tessel2
