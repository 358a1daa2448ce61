#pragma once

#include <memory>
#include <string>

#include "core/import/import_result.h"

namespace tessel2 {

// An import's grid of `width` x `height` source cells, each block of
// `reduce` x `reduce` of them made one cell of the result; the columns and
// rows beyond the last whole block are left out. `sourceJa` / `sourceEn`
// name the source in messages ("標高モデル" / "the elevation models").
struct ReducedGrid {
    long long width = 0, height = 0;
    int reduce = 1;
    std::string sourceJa, sourceEn;

    long long xCount() const { return width / reduce; }
    long long yCount() const { return height / reduce; }
};

// The result of the reduced grid, with the given names and a mask. Throws
// Error unless the reduction is 1 or more and leaves 1..1200 cells along
// each axis.
ImportResult newReducedResult(const ReducedGrid& grid, std::string variableName, std::string unitName);

// The cells of an import laid on its grid a run of a row at a time, each
// block made one cell of the result: the mean of those that have a value, or
// no value when none has. With a reduction of 1 the cells go straight to the
// result. Cells beyond the last whole block of a row or a column are dropped.
class BlockGrid {
public:
    // `result` is the grid's (newReducedResult).
    BlockGrid(ImportResult& result, ReducedGrid grid);

    // `n` cells of row `y` from column `x` (counted from 0 in the grid before
    // the reduction); NaN is a cell without a value.
    void add(long long x, long long y, const float* values, long long n);

    // Writes the means of the blocks to the result (the sums taken in the
    // order the cells came), and a notice of the cells the reduction left
    // out at the edges. Throws Error when no cell of the result holds a
    // value: such an import would show nothing.
    void finish();

private:
    ImportResult& result_;
    ReducedGrid grid_;
    long long xCount_, yCount_;
    bool anyValue_ = false;  // with a reduction of 1: a cell got a value
    std::unique_ptr<double[]> sums_;
    std::unique_ptr<int[]> counts_;
};

}  // namespace tessel2
