#pragma once

#include "core/dataset/app_state.h"

namespace tessel2 {

// Cell-by-cell arithmetic of Data with a second variable (WorkData and the
// second header, as LoadSecondFile leaves them) or with a constant. Each
// writes every cell of the dataset into WorkData and sets VariableName2 and
// UnitName2.

enum class ArithmeticOp { Add, Subtract, Multiply };

// Data op WorkData. Names: VariableName + "+" / "-" / "×" + VariableName2;
// unit UnitName, or UnitName + "・" + UnitName2 for a product.
void combineWithSecond(AppState& s, ArithmeticOp op);
// Data op constant, computed wide. Names: VariableName, UnitName.
void combineWithConstant(AppState& s, ArithmeticOp op, double constant);

// Data / WorkData where the denominator is at least the threshold and not 0,
// else 0. Names: VariableName + "／" + VariableName2, UnitName + "／" + UnitName2.
void divide(AppState& s, float threshold);
// Data / WorkData × 100 under the same test, else -1. Names:
// VariableName + "率", "％".
void percent(AppState& s, float threshold);

}  // namespace tessel2
