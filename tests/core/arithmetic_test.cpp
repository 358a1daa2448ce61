/*
 * Checks cell by cell arithmetic on one-row grids: a dataset combined with a second variable or a
 * constant, and division and percentage under a threshold. The second variable lies in WorkData,
 * which also receives the result, so those calls overwrite the operand they read.
 */
#include "core/ops/arithmetic.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"

namespace tessel2 {
namespace {

using testing::fillDataset;

// A one-row dataset and a second variable in WorkData, as LoadSecondFile leaves it.
void withSecond(AppState& s, std::initializer_list<float> data, std::initializer_list<float> second) {
    // Grid columns count from 1, the list from 0.
    fillDataset(s, static_cast<int>(data.size()), 1, [&](int x, int) { return data.begin()[x - 1]; });
    for (int x = 1; x <= static_cast<int>(second.size()); ++x) s.WorkData[x][1] = second.begin()[x - 1];
}

// The second variable's cells, which the result then overwrites.
GridView secondOf(const AppState& s) { return {&s.WorkData, s.XCount, s.YCount}; }

TEST(Arithmetic, WithASecondVariable) {
    struct Case {
        ArithmeticOp op;
        float expected;
    };
    const Case cases[] = {
        {ArithmeticOp::Add, 7.5f},
        {ArithmeticOp::Subtract, 2.5f},
        {ArithmeticOp::Multiply, 12.5f},
    };
    for (const Case& c : cases) {
        AppState s;
        withSecond(s, {5}, {2.5f});
        combine(s.dataView(), secondOf(s), c.op, s.WorkData);
        EXPECT_EQ(s.WorkData[1][1], c.expected);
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
        // The 99 in WorkData must not enter the result; only the constant is the second operand.
        withSecond(s, {3776.24f}, {99});
        combineWithConstant(s.dataView(), c.op, c.constant, s.WorkData);
        // Compared within a few units in the last place, as constants such as 0.1 have no exact
        // binary value.
        EXPECT_FLOAT_EQ(s.WorkData[1][1], c.expected) << c.constant;
    }
}

TEST(Arithmetic, DivideAndPercentHonourTheThreshold) {
    struct Case {
        float d, w, threshold, quotient, percentage;
    };
    // A divisor below the threshold gives 0 as quotient and -1 as percentage; one equal to it
    // still divides, as 3 / 1 with threshold 1 shows.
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
        divide(s.dataView(), secondOf(s), c.threshold, s.WorkData);
        EXPECT_EQ(s.WorkData[1][1], c.quotient) << c.d << "/" << c.w << " threshold " << c.threshold;
        // The quotient has replaced the divisor in WorkData, so the operands are set again.
        withSecond(s, {c.d}, {c.w});
        percent(s.dataView(), secondOf(s), c.threshold, s.WorkData);
        EXPECT_EQ(s.WorkData[1][1], c.percentage) << c.d << "/" << c.w << " threshold " << c.threshold;
    }
}

TEST(Arithmetic, DividingAGridByItself) {
    AppState s;
    // With threshold 1, 0.5 and -3 lie below it and give 0, while 1 and 7 give 1.
    fillDataset(s, 4, 1, [](int x, int) { return std::array{0.5f, 1.0f, 7.0f, -3.0f}[x - 1]; });
    divide(s.dataView(), s.dataView(), 1, s.WorkData);
    EXPECT_EQ(s.WorkData[1][1], 0);
    EXPECT_EQ(s.WorkData[2][1], 1);
    EXPECT_EQ(s.WorkData[3][1], 1);
    EXPECT_EQ(s.WorkData[4][1], 0);
}

}  // namespace
}  // namespace tessel2
