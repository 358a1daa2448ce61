#include "core/ops/arithmetic.h"

namespace tessel2 {

namespace {

// Visits every cell of the dataset: w = f(Data, WorkData). Each cell depends
// on its own two values alone, so the loop follows the memory (y along a
// column of the x-major grid): the order cannot be seen in the result.
template <typename F>
void forEachCell(AppState& s, F f) {
    for (int x = 1; x <= s.XCount; ++x) {
        const float* d = s.Data[x].data();
        float* w = s.WorkData[x].data();
        for (int y = 1; y <= s.YCount; ++y) w[y] = f(d[y], w[y]);
    }
}

}  // namespace

// The sum, difference or product of two floats rounded to a float equals the
// one computed wide and then rounded, so the float operators are exact here.
void combineWithSecond(AppState& s, ArithmeticOp op) {
    switch (op) {
    case ArithmeticOp::Add:
        forEachCell(s, [](float d, float w) { return d + w; });
        s.VariableName2 = s.VariableName + "+" + s.VariableName2;
        s.UnitName2 = s.UnitName;
        break;
    case ArithmeticOp::Subtract:
        forEachCell(s, [](float d, float w) { return d - w; });
        s.VariableName2 = s.VariableName + "-" + s.VariableName2;
        s.UnitName2 = s.UnitName;
        break;
    case ArithmeticOp::Multiply:
        forEachCell(s, [](float d, float w) { return d * w; });
        s.VariableName2 = s.VariableName + "×" + s.VariableName2;
        s.UnitName2 = s.UnitName + "・" + s.UnitName2;
        break;
    }
}

void combineWithConstant(AppState& s, ArithmeticOp op, double constant) {
    const long double c = constant;
    switch (op) {
    case ArithmeticOp::Add:
        forEachCell(s, [c](float d, float) { return static_cast<float>(d + c); });
        break;
    case ArithmeticOp::Subtract:
        forEachCell(s, [c](float d, float) { return static_cast<float>(d - c); });
        break;
    case ArithmeticOp::Multiply:
        forEachCell(s, [c](float d, float) { return static_cast<float>(d * c); });
        break;
    }
    s.VariableName2 = s.VariableName;
    s.UnitName2 = s.UnitName;
}

void divide(AppState& s, float threshold) {
    forEachCell(s, [threshold](float d, float w) { return w >= threshold && w != 0 ? d / w : 0.0f; });
    s.VariableName2 = s.VariableName + "／" + s.VariableName2;
    s.UnitName2 = s.UnitName + "／" + s.UnitName2;
}

void percent(AppState& s, float threshold) {
    forEachCell(s, [threshold](float d, float w) {
        return w >= threshold && w != 0 ? static_cast<float>(static_cast<long double>(d) / w * 100) : -1.0f;
    });
    s.VariableName2 = s.VariableName + "率";
    s.UnitName2 = "％";
}

}  // namespace tessel2
