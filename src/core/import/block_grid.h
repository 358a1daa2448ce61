#pragma once

#include <memory>
#include <string>

#include "core/import/import_result.h"

namespace tessel2 {

// The cells of an import laid on its grid a run of a row at a time, each
// block of `reduce` x `reduce` of them made one cell of the result: the mean
// of those that have a value, or no value when none has. With a reduction of
// 1 the cells go straight to the result. Cells beyond the last whole block of
// a row or a column are dropped.
// A result of `width` x `height` cells reduced by `reduce`, named by the
// source in messages ("標高モデル" / "elevation models"), with the given names
// and a mask. Throws Error unless the reduction is 1 or more and leaves
// 1..1200 cells along each axis.
ImportResult newReducedResult(long long width, long long height, int reduce, const std::string& sourceJa,
                              const std::string& sourceEn, std::string variableName, std::string unitName);

class BlockGrid {
public:
    // `result` has the reduced grid's counts and a mask.
    BlockGrid(ImportResult& result, int reduce);

    // `n` cells of row `y` from column `x` (counted from 0 in the grid before
    // the reduction); NaN is a cell without a value.
    void add(long long x, long long y, const float* values, long long n);

    // Writes the means of the blocks to the result (nothing to do without a
    // reduction). The sums are taken in the order the cells came.
    void finish();

private:
    ImportCells& cells_;
    int reduce_;
    long long xCount_, yCount_;
    std::unique_ptr<double[]> sums_;
    std::unique_ptr<int[]> counts_;
};

}  // namespace tessel2
