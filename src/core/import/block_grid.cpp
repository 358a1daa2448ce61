/*
 * Averages square blocks of source cells into the cells of an import result. BlockGrid keeps a
 * reference to the result that newReducedResult sized, so that result must outlive it. With a
 * reduction above 1, add gathers a sum and a count for each block and finish divides them; with 1,
 * add writes straight to the result. Call finish once, after the last add, since it also decides
 * whether the import is empty.
 */
#include "core/import/block_grid.h"

#include <algorithm>
#include <cmath>

#include "core/dataset/grid.h"

namespace tessel2 {

namespace {

std::string str(long long n) { return std::to_string(n); }

// "2 columns and 1 row", "3 rows": the columns and rows a reduction leaves out.
std::string leftOutEn(long long columns, long long rows) {
    const auto count = [](long long n, const char* what) { return str(n) + " " + what + (n == 1 ? "" : "s"); };
    if (columns > 0 && rows > 0) return count(columns, "column") + " and " + count(rows, "row");
    return columns > 0 ? count(columns, "column") : count(rows, "row");
}

std::string leftOutJa(long long columns, long long rows) {
    if (columns > 0 && rows > 0) return str(columns) + " 列と " + str(rows) + " 行";
    return columns > 0 ? str(columns) + " 列" : str(rows) + " 行";
}

}  // namespace

ImportResult newReducedResult(const ReducedGrid& g, std::string variableName, std::string unitName) {
    // Checked first because xCount and yCount divide by the reduction.
    if (g.reduce < 1) throw Error("縮小率は 1 以上の整数で与えてください。", g.sourceEn + ": the reduction must be 1 or more");
    const long long nx = g.xCount(), ny = g.yCount();
    // Compared as long long, before the casts to int. For example 2500 x 1300 cells reduced by 2
    // give 1250 x 650 and are refused, while 3 gives 833 x 433 and passes.
    if (nx < 1 || ny < 1 || nx > MaxGridCount || ny > MaxGridCount)
        throw Error(g.sourceJa + "（" + str(g.width) + " × " + str(g.height) + " セル）を縮小率 " + str(g.reduce) +
                        " で縮めると " + str(nx) + " × " + str(ny) +
                        " セルになります。1～1200 × 1～1200 セルになるように与えてください。",
                    g.sourceEn + " of " + str(g.width) + " x " + str(g.height) + " cells reduced by " + str(g.reduce) +
                        " give " + str(nx) + " x " + str(ny) + " cells; the grid takes 1..1200 on each axis");
    return newImportResult(static_cast<int>(nx), static_cast<int>(ny), ImportMask::Masked, std::move(variableName),
                           std::move(unitName));
}

BlockGrid::BlockGrid(ImportResult& result, ReducedGrid grid)
    : result_(result), grid_(std::move(grid)), xCount_(result.header.XCount), yCount_(result.header.YCount) {
    if (grid_.reduce > 1) {
        const size_t n = static_cast<size_t>(xCount_) * static_cast<size_t>(yCount_);
        // make_unique sets both arrays to zero, which add relies on when it accumulates.
        sums_ = std::make_unique<double[]>(n);
        counts_ = std::make_unique<int[]>(n);
    }
}

// Clips the run to the whole blocks, so it may start left of the grid or end beyond it. With 3
// result columns, a reduction of 4, x = -2 and n = 20, first is 2 and end is min(20, 12 + 2) = 14:
// columns 0 to 11 are taken.
void BlockGrid::add(long long x, long long y, const float* values, long long n) {
    const long long k = grid_.reduce;
    if (y < 0 || y >= yCount_ * k) return;
    // The part of the run that lies on whole blocks.
    const long long first = std::max(0LL, -x), end = std::min(n, xCount_ * k - x);
    if (k == 1) {
        const ImportCells::Row row = result_.cells.row(static_cast<int>(y) + 1);
        for (long long i = first; i < end; ++i) {
            // A NaN leaves the cell as it is. A later value for the same cell replaces the earlier
            // one here, whereas in a block both count towards the mean.
            if (std::isnan(values[i])) continue;
            row.values[static_cast<size_t>(x + i)] = values[i];
            row.missing[static_cast<size_t>(x + i)] = 0;
            anyValue_ = true;
        }
        return;
    }
    const size_t block = static_cast<size_t>(y / k) * static_cast<size_t>(xCount_);
    for (long long i = first; i < end; ++i) {
        if (std::isnan(values[i])) continue;
        // With 3 result columns and a reduction of 4, row 5 and column 9 give 1 * 3 + 2 = 5.
        const size_t at = block + static_cast<size_t>((x + i) / k);
        sums_[at] += values[i];
        ++counts_[at];
    }
}

void BlockGrid::finish() {
    if (grid_.reduce > 1) {
        for (long long y = 0; y < yCount_; ++y) {
            const ImportCells::Row row = result_.cells.row(static_cast<int>(y) + 1);
            for (long long x = 0; x < xCount_; ++x) {
                const size_t at = static_cast<size_t>(y * xCount_ + x);
                // Dividing by a zero count would give NaN, so the cell keeps the state it was
                // created with.
                if (counts_[at] == 0) continue;
                row.values[static_cast<size_t>(x)] = static_cast<float>(sums_[at] / counts_[at]);
                row.missing[static_cast<size_t>(x)] = 0;
                anyValue_ = true;
            }
        }
    }
    // Less than the reduction on each axis: a width of 1003 reduced by 4 gives 250 cells and
    // leaves 3 columns.
    const long long columns = grid_.width - xCount_ * grid_.reduce, rows = grid_.height - yCount_ * grid_.reduce;
    const std::string cells = str(grid_.width) + " x " + str(grid_.height) + " cells";
    const std::string cellsJa = str(grid_.width) + " × " + str(grid_.height) + " セル";
    const std::string k = str(grid_.reduce);
    if (!anyValue_) {
        if (columns == 0 && rows == 0)
            throw Error(grid_.sourceJa + "（" + cellsJa + "）のどのセルにも値がありません。",
                        grid_.sourceEn + ": no cell of the result holds a value: none of their " + cells + " holds one");
        throw Error(grid_.sourceJa + "（" + cellsJa + "）を縮小率 " + k + " で縮めると、結果のどのセルにも値がありません（端の " +
                        leftOutJa(columns, rows) + "は使われず、残りのセルには値がありません）。",
                    grid_.sourceEn + ": no cell of the result holds a value: the reduction by " + k + " leaves out the last " +
                        leftOutEn(columns, rows) + " of their " + cells + ", and the cells it keeps hold none");
    }
    if (columns > 0 || rows > 0)
        result_.notices.push_back({grid_.sourceJa + "（" + cellsJa + "）を縮小率 " + k + " で縮めたため、端の " +
                                       leftOutJa(columns, rows) + "は使われていません。",
                                   grid_.sourceEn + ": the reduction by " + k + " leaves out the last " +
                                       leftOutEn(columns, rows) + " of their " + cells});
}

}  // namespace tessel2
