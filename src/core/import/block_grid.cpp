/*
 * Averages square blocks of source cells into the cells of an import result. newReducedResult
 * sizes the result, add() collects runs in any order, and finish() must follow the last add() when
 * there is a reduction, because until then the values exist only as sums and counts. BlockGrid
 * keeps a reference to the result's cells, so the result must outlive it.
 */
#include "core/import/block_grid.h"

#include <algorithm>
#include <cmath>

#include "core/dataset/grid.h"

namespace tessel2 {

ImportResult newReducedResult(long long width, long long height, int reduce, const std::string& sourceJa,
                              const std::string& sourceEn, std::string variableName, std::string unitName) {
    const auto str = [](long long n) { return std::to_string(n); };
    // Checked before the divisions below, which a reduction of 0 would break.
    if (reduce < 1) throw Error("縮小率は 1 以上の整数で与えてください。", sourceEn + ": the reduction must be 1 or more");
    // Integer division drops the incomplete block: 10 columns reduced by 3 give 3, and the tenth
    // is left out.
    const long long nx = width / reduce, ny = height / reduce;
    if (nx < 1 || ny < 1 || nx > MaxGridCount || ny > MaxGridCount)
        throw Error(sourceJa + "（" + str(width) + " × " + str(height) + " セル）を縮小率 " + str(reduce) + " で縮めると " +
                        str(nx) + " × " + str(ny) + " セルになります。1～1200 × 1～1200 セルになるように与えてください。",
                    sourceEn + " of " + str(width) + " x " + str(height) + " cells reduced by " + str(reduce) + " give " +
                        str(nx) + " x " + str(ny) + " cells; the grid takes 1..1200 on each axis");
    return newImportResult(static_cast<int>(nx), static_cast<int>(ny), ImportMask::Masked, std::move(variableName),
                           std::move(unitName));
}

BlockGrid::BlockGrid(ImportResult& result, int reduce)
    : cells_(result.cells), reduce_(reduce), xCount_(result.header.XCount), yCount_(result.header.YCount) {
    // make_unique sets both arrays to zero, which add() relies on. With a reduction of 1 they stay
    // null, and neither add() nor finish() reaches them.
    if (reduce_ > 1) {
        const size_t n = static_cast<size_t>(xCount_) * static_cast<size_t>(yCount_);
        sums_ = std::make_unique<double[]>(n);
        counts_ = std::make_unique<int[]>(n);
    }
}

void BlockGrid::add(long long x, long long y, const float* values, long long n) {
    const long long k = reduce_;
    if (y < 0 || y >= yCount_ * k) return;
    // The part of the run that lies on whole blocks.
    const long long first = std::max(0LL, -x), end = std::min(n, xCount_ * k - x);
    if (reduce_ == 1) {
        // row() counts from 1, while the values within a row are indexed from 0.
        const ImportCells::Row row = cells_.row(static_cast<int>(y) + 1);
        for (long long i = first; i < end; ++i) {
            if (std::isnan(values[i])) continue;
            row.values[static_cast<size_t>(x + i)] = values[i];
            row.missing[static_cast<size_t>(x + i)] = 0;
        }
        return;
    }
    const size_t block = static_cast<size_t>(y / k) * static_cast<size_t>(xCount_);
    // With 3 result columns, k = 2 and 10 cells from x = -1, i runs from 1 to 6 and x + i from 0
    // to 5. A run wholly outside leaves nothing to loop over.
    for (long long i = first; i < end; ++i) {
        if (std::isnan(values[i])) continue;
        const size_t at = block + static_cast<size_t>((x + i) / k);
        sums_[at] += values[i];
        ++counts_[at];
    }
}

void BlockGrid::finish() {
    if (reduce_ == 1) return;
    for (long long y = 0; y < yCount_; ++y) {
        const ImportCells::Row row = cells_.row(static_cast<int>(y) + 1);
        for (long long x = 0; x < xCount_; ++x) {
            const size_t at = static_cast<size_t>(y * xCount_ + x);
            // Skipping an empty block avoids dividing by zero and leaves the cell as the result
            // was created.
            if (counts_[at] == 0) continue;
            row.values[static_cast<size_t>(x)] = static_cast<float>(sums_[at] / counts_[at]);
            row.missing[static_cast<size_t>(x)] = 0;
        }
    }
}

}  // namespace tessel2
