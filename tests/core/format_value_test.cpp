#include "core/dataset/format_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <limits>

namespace tessel2 {
namespace {

struct FormatCase {
    float value;
    const char* text;
};

TEST(FormatValue, WritesTheGeneralFormatWithSevenSignificantDigits) {
    const FormatCase cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {12.5f, "12.5"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E07"},
        {0.0001f, "0.0001"},
        {0.00005f, "5E-05"},
        {-0.25f, "-0.25"},
        {1e20f, "1E20"},
        {100000000.0f, "1E08"},
        {0.00012345678f, "0.0001234568"},
        {0.000012f, "1.2E-05"},
        // Fixed notation up to 9999999.5, where rounding reaches eight digits.
        {9999999.0f, "9999999"},
        {10000000.0f, "1E07"},
        {1000000.0f, "1000000"},
        {1500000.0f, "1500000"},
        // Digits beyond the seventh are rounded, trailing zeros dropped.
        {123.4f, "123.4"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {-1234.5678f, "-1234.568"},
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-1.0f, "-1"},
        {3776.24f, "3776.24"},
        {-0.0001234f, "-0.0001234"},
        {1.5e-10f, "1.5E-10"},
        {-2.5e15f, "-2.5E15"},
        {std::numeric_limits<float>::max(), "3.402823E38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        // An exact half is rounded away from zero, in both notations.
        {100.65625f, "100.6563"},
        {12345.625f, "12345.63"},
        {0.12890625f, "0.1289063"},
        {-100.65625f, "-100.6563"},
        {-12345.625f, "-12345.63"},
        {-98765.125f, "-98765.13"},
        {12345665.0f, "1.234567E07"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatValue(c.value), c.text) << "value " << c.value;
    // Only an exact half goes up: the float just below one goes down.
    EXPECT_EQ(FormatValue(std::nextafter(100.65625f, 0.0f)), "100.6562");
}

TEST(FormatValue, NamesValuesThatAreNotNumbers) {
    EXPECT_EQ(FormatValue(std::numeric_limits<float>::infinity()), "INF");
    EXPECT_EQ(FormatValue(-std::numeric_limits<float>::infinity()), "-INF");
    EXPECT_EQ(FormatValue(std::nanf("")), "NAN");
}

TEST(FormatLabel, WritesOneExponentDigitWhereOneIsEnough) {
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {0.0L, "0"},
        {12.5L, "12.5"},
        {12345678.0L, "1.234568E7"},
        {0.00005L, "5E-5"},
        {1e20L, "1E20"},
        {-1.5e-10L, "-1.5E-10"},
        {100.0L, "100"},
        // The extended value itself is rounded to seven digits: two thirds of
        // 100 is 66.66667, while the float nearest to it, 66.666664, would
        // read 66.66666.
        {100.0L * 2 / 3, "66.66667"},
        {100.0L / 3, "33.33333"},
        // A float argument keeps its own digits.
        {0.1f, "0.1"},
        // An exact half goes away from zero here too.
        {12345.625L, "12345.63"},
        {-0.12890625L, "-0.1289063"},
        {12345665.0L, "1.234567E7"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatLabel(c.value), c.text) << static_cast<double>(c.value);
    EXPECT_EQ(FormatValue(static_cast<float>(100.0L * 2 / 3)), "66.66666");
}

TEST(FormatCell, PadsOnTheLeftToEightCharacters) {
    EXPECT_EQ(FormatCell(0.0f), "       0");
    EXPECT_EQ(FormatCell(1.5f), "     1.5");
    EXPECT_EQ(FormatCell(-0.0001234f), "-0.0001234");  // longer texts stay whole
    EXPECT_EQ(FormatCell(12345678.0f), "1.234568E07");
    EXPECT_EQ(FormatCell(3), "       3");
    EXPECT_EQ(FormatCell(1200), "    1200");
}

}  // namespace
}  // namespace tessel2

namespace tessel2 {
namespace {

// An exact half at the eighth significant digit: the exact expansion reads
// "d.dddddd5" followed by nothing but zeros.
bool isHalfAtSevenDigits(double v) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.120e", std::fabs(v));
    const std::string digits(buffer + 9, buffer + 122);
    return buffer[8] == '5' && digits.find_first_not_of('0') == std::string::npos;
}

// C's "%.7G" is the same general format, but writes the exponent with a sign
// ("E+07") and rounds an exact half to even; it serves as an independent
// reference over all magnitudes, given the double just beyond a half.
std::string referenceFormat(float v) {
    if (v == 0) return "0";
    char buffer[32];
    double d = v;
    if (isHalfAtSevenDigits(d)) d = std::nextafter(d, d > 0 ? 1e300 : -1e300);
    std::snprintf(buffer, sizeof buffer, "%.7G", d);
    std::string text = buffer;
    if (const auto plus = text.find("E+"); plus != std::string::npos) text.erase(plus + 1, 1);
    return text;
}

TEST(FormatValue, AgreesWithTheCLibraryOnRandomFloats) {
    std::mt19937 random(2026);
    int checked = 0;
    for (int i = 0; i < 300000; ++i) {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(FormatValue(v), referenceFormat(v)) << std::hexfloat << v;
        ++checked;
    }
    // Values near the rounding boundaries of data-like magnitudes.
    for (float base : {0.0001f, 0.001f, 1.0f, 9999999.0f, 9999999.5f, 1234567.5f, 0.00099999995f, 100.65f, 12345.6f}) {
        float v = base;
        for (int step = 0; step < 2000; ++step, v = std::nextafter(v, 1e30f))
            ASSERT_EQ(FormatValue(v), referenceFormat(v)) << std::hexfloat << v;
    }
    EXPECT_GT(checked, 290000);
}

}  // namespace
}  // namespace tessel2
