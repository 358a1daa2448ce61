#include "core/ops/arithmetic.h"

namespace tessel2 {

namespace {

// Visits every cell: result = f(first, second). Each cell depends on its own
// two values alone, so the loop follows the memory (y along a column of the
// x-major grid): the order cannot be seen in the result. The result in the
// second grid's place (a second variable in WorkData) is a loop of its own,
// which reads and writes through one pointer.
template <typename F>
void forEachCell(const GridView& first, const GridView& second, Grid& result, F f) {
    const bool inPlace = second.grid == &result;
    for (int x = 1; x <= first.xCount; ++x) {
        const float* a = first.column(x);
        float* r = result[x].data();
        if (inPlace) {
            for (int y = 1; y <= first.yCount; ++y) r[y] = f(a[y], r[y]);
        } else {
            const float* b = second.column(x);
            for (int y = 1; y <= first.yCount; ++y) r[y] = f(a[y], b[y]);
        }
    }
}

}  // namespace

// The sum, difference or product of two floats rounded to a float equals the
// one computed wide and then rounded, so the float operators are exact here.
void combine(const GridView& first, const GridView& second, ArithmeticOp op, Grid& result) {
    switch (op) {
    case ArithmeticOp::Add: forEachCell(first, second, result, [](float a, float b) { return a + b; }); break;
    case ArithmeticOp::Subtract: forEachCell(first, second, result, [](float a, float b) { return a - b; }); break;
    case ArithmeticOp::Multiply: forEachCell(first, second, result, [](float a, float b) { return a * b; }); break;
    }
}

void combineWithConstant(const GridView& first, ArithmeticOp op, double constant, Grid& result) {
    const long double c = constant;
    // The second grid is the first: only its values are read.
    switch (op) {
    case ArithmeticOp::Add:
        forEachCell(first, first, result, [c](float a, float) { return static_cast<float>(a + c); });
        break;
    case ArithmeticOp::Subtract:
        forEachCell(first, first, result, [c](float a, float) { return static_cast<float>(a - c); });
        break;
    case ArithmeticOp::Multiply:
        forEachCell(first, first, result, [c](float a, float) { return static_cast<float>(a * c); });
        break;
    }
}

void divide(const GridView& first, const GridView& denominators, float threshold, Grid& result) {
    forEachCell(first, denominators, result,
                [threshold](float d, float w) { return w >= threshold && w != 0 ? d / w : 0.0f; });
}

void percent(const GridView& first, const GridView& denominators, float threshold, Grid& result) {
    forEachCell(first, denominators, result, [threshold](float d, float w) {
        return w >= threshold && w != 0 ? static_cast<float>(static_cast<long double>(d) / w * 100) : -1.0f;
    });
}

}  // namespace tessel2
