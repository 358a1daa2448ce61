/*
 * Checks grid arithmetic that combines a dataset with a second variable, with a constant or with a
 * divisor grid. Input goes in through Data and WorkData, and the result is read back from
 * WorkData, so an operation overwrites its own second operand. The names and units in
 * VariableName2 and UnitName2 are checked along with the numbers, except where a grid is divided
 * by itself.
 */
#include "core/ops/arithmetic.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"

namespace tessel2 {
namespace {

using testing::fillDataset;

// The dataset "標高" in m and a second variable "人口" in km, as LoadSecondFile leaves it.
void withSecond(AppState& s, std::initializer_list<float> data, std::initializer_list<float> second) {
    // Grid coordinates start at 1 while the initializer list starts at 0, hence the x - 1.
    fillDataset(s, static_cast<int>(data.size()), 1, [&](int x, int) { return data.begin()[x - 1]; });
    for (int x = 1; x <= static_cast<int>(second.size()); ++x) s.WorkData[x][1] = second.begin()[x - 1];
    s.VariableName2 = "人口";
    s.UnitName2 = "km";
}

TEST(Arithmetic, WithASecondVariable) {
    struct Case {
        ArithmeticOp op;
        float expected;
        const char* variable;
        const char* unit;
    };
    // These operands and results are exact in binary, so the test can compare floats with
    // EXPECT_EQ.
    const Case cases[] = {
        {ArithmeticOp::Add, 7.5f, "標高+人口", "m"},
        {ArithmeticOp::Subtract, 2.5f, "標高-人口", "m"},
        {ArithmeticOp::Multiply, 12.5f, "標高×人口", "m・km"},
    };
    for (const Case& c : cases) {
        AppState s;
        withSecond(s, {5}, {2.5f});
        combineWithSecond(s, c.op);
        EXPECT_EQ(s.WorkData[1][1], c.expected);
        EXPECT_EQ(s.VariableName2, c.variable);
        EXPECT_EQ(s.UnitName2, c.unit);
    }
}

TEST(Arithmetic, WithAConstant) {
    struct Case {
        ArithmeticOp op;
        double constant;
        float expected;
    };
    const Case cases[] = {
        {ArithmeticOp::Add, 0, 3776.24f},
        {ArithmeticOp::Add, 0.1, 3776.34f},
        {ArithmeticOp::Subtract, 1e-9, 3776.24f},
        {ArithmeticOp::Multiply, 1, 3776.24f},
        {ArithmeticOp::Multiply, 0.001, 3.77624f},
    };
    for (const Case& c : cases) {
        AppState s;
        // The 99 and the second variable's name must leave no trace: adding 0 gives 3776.24, not
        // 99, and the name and unit return to those of the dataset.
        withSecond(s, {3776.24f}, {99});
        combineWithConstant(s, c.op, c.constant);
        EXPECT_FLOAT_EQ(s.WorkData[1][1], c.expected) << c.constant;
        EXPECT_EQ(s.VariableName2, "標高");
        EXPECT_EQ(s.UnitName2, "m");
    }
}

TEST(Arithmetic, DivideAndPercentHonourTheThreshold) {
    struct Case {
        float d, w, threshold, quotient, percentage;
    };
    // A divisor below the threshold gives quotient 0 and percentage -1; one equal to it still
    // divides, as 0.5 / 0.5 at threshold 0.5 shows.
    const Case cases[] = {
        {3, 1, 1, 3, 300},
        {3, 0.5f, 1, 0, -1},
        {3, -2, 1, 0, -1},       // the signed value is compared
        {3, -2, -10, -1.5f, -150},
        {3, 0, -10, 0, -1},      // never by zero
        {0.5f, 0.5f, 0.5f, 1, 100},
        {1, 4, 0, 0.25f, 25},
    };
    for (const Case& c : cases) {
        AppState s;
        withSecond(s, {c.d}, {c.w});
        divide(s, c.threshold);
        EXPECT_EQ(s.WorkData[1][1], c.quotient) << c.d << "/" << c.w << " threshold " << c.threshold;
        EXPECT_EQ(s.VariableName2, "標高／人口");
        EXPECT_EQ(s.UnitName2, "m／km");
        // divide has replaced the divisor in WorkData, so percent needs the input set up again.
        withSecond(s, {c.d}, {c.w});
        percent(s, c.threshold);
        EXPECT_EQ(s.WorkData[1][1], c.percentage) << c.d << "/" << c.w << " threshold " << c.threshold;
        EXPECT_EQ(s.VariableName2, "標高率");
        EXPECT_EQ(s.UnitName2, "％");
    }
}

TEST(Arithmetic, DividingAGridByItself) {
    AppState s;
    fillDataset(s, 4, 1, [](int x, int) { return std::array{0.5f, 1.0f, 7.0f, -3.0f}[x - 1]; });
    for (int x = 1; x <= 4; ++x) s.WorkData[x][1] = s.Data[x][1];
    // With threshold 1, the cells 0.5 and -3 fall below it and give 0, while 1 and 7 give 1.
    divide(s, 1);
    EXPECT_EQ(s.WorkData[1][1], 0);
    EXPECT_EQ(s.WorkData[2][1], 1);
    EXPECT_EQ(s.WorkData[3][1], 1);
    EXPECT_EQ(s.WorkData[4][1], 0);
}

}  // namespace
}  // namespace tessel2
