#include "core/text/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace tessel2 {
namespace {

// The decimal's value rounded to extended precision, then to a float.
float throughExtended(const std::string& text) { return static_cast<float>(std::strtold(text.c_str(), nullptr)); }

// Short decimals (the values most grids hold) are read by a quicker way
// than long ones; it must give the float the extended value rounds to for
// every one of them, including those that a float computation other than one
// correctly rounded division (a product with a power of ten, a rounding
// through double) gets wrong.
TEST(Numbers, ShortDecimalsReadAsTheirExtendedValueRounds) {
    std::mt19937_64 random(21);
    int wrong = 0;
    for (int i = 0; i < 300000; ++i) {
        std::string digits = std::to_string(random() % 100000000);
        digits.resize(1 + random() % std::min<size_t>(digits.size(), 8));
        const size_t point = random() % (digits.size() + 1);
        std::string text = random() % 4 == 0 ? "0.000" + digits : digits.substr(0, point) + "." + digits.substr(point);
        if (random() % 2) text = "-" + text;
        const FloatText read = readFloat(text);
        const float expected = throughExtended(text);
        wrong += read.status != FloatText::Number || read.used != text.size() || read.value != expected ||
                 std::signbit(read.value) != std::signbit(expected);
    }
    EXPECT_EQ(wrong, 0);
    // Known hard cases: 0.1 and 1.3 times powers of ten, a decimal just past
    // a float's halfway point, the largest eight-digit values.
    for (const char* text : {"0.1", "0.3", "1.3", "0.0001", "0.0001234568", "16777215", "16777216", "16777217",
                             "9999999", "99999999", "1.0000001", "3.4028235", "0.7", "2858.6"})
        EXPECT_EQ(readFloat(text).value, throughExtended(text)) << text;
}

TEST(Numbers, ReadingStopsWhereTheNumberEnds) {
    const struct {
        const char* text;
        float value;
        size_t used;
    } cases[] = {
        {"12abc", 12, 2}, {".5", 0.5f, 2},  {"5.", 5, 2},        {"-0", -0.0f, 2},       {"1e5", 100000, 3},
        {"1.5E07x", 15000000, 6}, {"0x1A", 0, 1}, {"1.5.3", 1.5f, 3}, {"007", 7, 3}, {"1.25\r", 1.25f, 4},
    };
    for (const auto& c : cases) {
        const FloatText read = readFloat(c.text);
        EXPECT_EQ(read.status, FloatText::Number) << c.text;
        EXPECT_EQ(read.value, c.value) << c.text;
        EXPECT_EQ(std::signbit(read.value), std::signbit(c.value)) << c.text;
        EXPECT_EQ(read.used, c.used) << c.text;
    }
    for (const char* text : {"", ".", "-", "-.", "e5", "abc"}) EXPECT_EQ(readFloat(text).status, FloatText::NoNumber) << text;
}

}  // namespace
}  // namespace tessel2
