#pragma once

#include "core/dataset/grid_view.h"

namespace tessel2 {

// Cell-by-cell arithmetic of a grid with a second grid of the same counts,
// or with a constant. Each writes every cell 1..xCount by 1..yCount of
// `first` into `result`, which may be the second grid's own (each cell is
// read before it is written).

enum class ArithmeticOp { Add, Subtract, Multiply };

// first op second.
void combine(const GridView& first, const GridView& second, ArithmeticOp op, Grid& result);
// first op constant, computed wide.
void combineWithConstant(const GridView& first, ArithmeticOp op, double constant, Grid& result);

// first / denominator where the denominator is at least the threshold and not
// 0, else 0.
void divide(const GridView& first, const GridView& denominators, float threshold, Grid& result);
// first / denominator × 100 under the same test, else -1.
void percent(const GridView& first, const GridView& denominators, float threshold, Grid& result);

}  // namespace tessel2
