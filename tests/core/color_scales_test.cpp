/*
 * Checks how a value becomes a colour. A continuous scale has 256 entries, and ScaleIndex or the
 * faster ScaleIndexer picks the entry for a value between two bounds. Class division instead sorts
 * values into a few classes by dividing values and takes the class colours from such a scale. The
 * dimming and shading functions and the conversion between colours and integer codes are checked
 * by examples.
 */
#include "core/render/color_scales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/render/class_division.h"

namespace tessel2 {
namespace {

struct Entry {
    const char* scale;
    int index;
    Rgb colour;
};

// The entries sit mostly on both sides of the places where a scale changes from one ramp to the
// next, such as 63 and 64 or 127 and 128 in the spectral scale, where a shift by one entry would
// show. Within a ramp the steps are even: spectral green climbs by 3 per entry, from 0 to 189 at
// entry 63.
TEST(ColorScales, EntriesAsTabled) {
    const TColorTable gray = GrayScale(), spectral = SpectralScale(), ring = SpectralRingScale(),
                      newAge = NewAgeScale(), drape = NewAgeDrapeScale(), light = LightSpectralScale();
    const std::pair<const char*, const TColorTable*> scales[] = {
        {"gray", &gray}, {"spectral", &spectral}, {"ring", &ring}, {"newage", &newAge}, {"drape", &drape}, {"light", &light}};
    const Entry entries[] = {
        {"gray", 0, {0, 0, 0}},           {"gray", 128, {128, 128, 128}},   {"gray", 255, {255, 255, 255}},
        {"spectral", 0, {63, 0, 253}},    {"spectral", 63, {63, 189, 253}}, {"spectral", 64, {63, 189, 253}},
        {"spectral", 127, {63, 189, 64}}, {"spectral", 128, {63, 189, 63}}, {"spectral", 191, {252, 189, 63}},
        {"spectral", 192, {253, 189, 63}}, {"spectral", 255, {253, 0, 63}},
        {"ring", 0, {59, 0, 253}},        {"ring", 42, {59, 168, 253}},     {"ring", 43, {60, 168, 253}},
        {"ring", 85, {60, 168, 85}},      {"ring", 86, {61, 168, 85}},      {"ring", 127, {225, 168, 85}},
        {"ring", 128, {226, 168, 85}},    {"ring", 169, {226, 4, 85}},      {"ring", 170, {227, 4, 85}},
        {"ring", 212, {227, 4, 253}},     {"ring", 213, {227, 4, 253}},     {"ring", 255, {59, 4, 253}},
        {"newage", 0, {0, 0, 0}},         {"newage", 63, {0, 0, 252}},      {"newage", 64, {0, 0, 252}},
        {"newage", 127, {252, 0, 126}},   {"newage", 128, {252, 0, 128}},   {"newage", 191, {252, 252, 2}},
        {"newage", 192, {252, 252, 0}},   {"newage", 254, {252, 252, 248}}, {"newage", 255, {252, 252, 252}},
        {"drape", 0, {0, 0, 63}},         {"drape", 63, {0, 0, 252}},       {"drape", 64, {0, 0, 252}},
        {"drape", 255, {252, 252, 252}},
        {"light", 0, {63, 63, 253}},      {"light", 63, {63, 252, 253}},    {"light", 64, {63, 253, 253}},
        {"light", 127, {63, 253, 64}},    {"light", 128, {63, 253, 63}},    {"light", 255, {253, 64, 63}},
    };
    for (const Entry& e : entries) {
        const TColorTable* table = nullptr;
        for (const auto& [name, t] : scales)
            if (std::string(name) == e.scale) table = t;
        // A scale name in the entries that matches none of the scales ends the test here, before
        // the null pointer is used.
        ASSERT_NE(table, nullptr);
        const Rgb c = (*table)[e.index];
        // The int casts make the stream print numbers; 8-bit components would come out as
        // characters.
        EXPECT_EQ(c, e.colour) << e.scale << " entry " << e.index << " is (" << int(c.r) << ", " << int(c.g) << ", "
                               << int(c.b) << ")";
    }
}

// The index is (v - lower) * 256 / (upper - lower), rounded down and held to 0..255. For 50 in
// 0..100 that is 128; 100 gives 256 and is held to 255. With inverted bounds both differences
// change sign together: 75 in 100..0 gives -25 * 256 / -100 = 64. NaN gives entry 0.
TEST(ScaleIndex, MapsTheRangeOntoTheEntriesAndClampsBeyond) {
    struct Case {
        float v, lower, upper;
        int index;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0, 0, 100, 0},       {100, 0, 100, 255},    {50, 0, 100, 128},     {-1, 0, 100, 0},
        {101, 0, 100, 255},   {1e30f, 0, 100, 255},  {-1e30f, 0, 100, 0},   {99.99f, 0, 100, 255},
        {0.390625f, 0, 100, 1},  // 100 / 256: exactly on the first boundary
        {0.390624f, 0, 100, 0},
        {0, 100, 0, 255},     {100, 100, 0, 0},      {75, 100, 0, 64},      // inverted bounds run backwards
        {5, 5, 5, 0},         {-3, 5, 5, 0},         {7, 5, 5, 0},          // equal bounds: entry 0, no crash
        {inf, 0, 100, 255},   {-inf, 0, 100, 0},     {std::nanf(""), 0, 100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleIndex(c.v, c.lower, c.upper), c.index) << c.v << " in " << c.lower << ".." << c.upper;
        // Both implementations must meet the same table, including NaN, infinities and equal
        // bounds.
        EXPECT_EQ(ScaleIndexer(c.lower, c.upper)(c.v), c.index) << c.v << " in " << c.lower << ".." << c.upper;
    }
}

// The fast indexer must agree with the extended-precision rule everywhere,
// above all next to the boundaries between entries.
TEST(ScaleIndex, FastIndexerAgreesWithTheExactRule) {
    // The fixed seed makes a failure repeatable from run to run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> bound(-5000, 5000);
    const std::pair<float, float> fixed[] = {{0, 1}, {0, 100}, {-1, 1}, {0.1f, 0.3f}, {3, 2999}, {1e-30f, 3e-30f},
                                             {-1e30f, 1e30f}, {100, 0}, {0, 255}, {0, 3}};
    for (int b = 0; b < 200; ++b) {
        // The first ten rounds take the fixed bounds, the others random ones. Random bounds are
        // not sorted, so inverted ranges occur as well.
        float lower = b < 10 ? fixed[b].first : bound(random);
        float upper = b < 10 ? fixed[b].second : bound(random);
        const ScaleIndexer fast(lower, upper);
        // Widened before subtracting, so that the difference is not rounded to a float and the
        // boundaries computed from it stay as close as possible.
        const long double range = static_cast<long double>(upper) - lower;
        for (int k = 0; k <= 256; ++k) {
            // The float nearest to the boundary between entries k - 1 and k; k = 0 and k = 256 are
            // the two bounds themselves.
            float v = static_cast<float>(lower + range * k / 256);
            for (int step = 0; step < 5; ++step) {
                // ASSERT stops at the first mismatch; the loops make 200 x 257 x 10 = 514,000
                // comparisons, too many to report one by one.
                ASSERT_EQ(fast(v), ScaleIndex(v, lower, upper)) << v << " in " << lower << ".." << upper;
                v = std::nextafter(v, std::numeric_limits<float>::infinity());
            }
            for (int step = 0; step < 5; ++step) {
                v = std::nextafter(v, -std::numeric_limits<float>::infinity());
                ASSERT_EQ(fast(v), ScaleIndex(v, lower, upper)) << v << " in " << lower << ".." << upper;
            }
        }
    }
}

TEST(MaskedAndShadedColours, Examples) {
    EXPECT_EQ(DimMaskedColor({0, 0, 0}), (Rgb{63, 63, 63}));
    EXPECT_EQ(DimMaskedColor({252, 252, 252}), (Rgb{126, 126, 126}));
    // Components are halved, rounding down, and blue gains 63: 255 becomes 127, and 127 + 63 = 190
    // for blue.
    EXPECT_EQ(HalfMaskedColor({255, 255, 255}), (Rgb{127, 127, 190}));
    EXPECT_EQ(HalfMaskedColor({10, 21, 0}), (Rgb{5, 10, 63}));
    EXPECT_EQ(ShadeColor({10, 200, 255}, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(ShadeColor({255, 255, 255}, 255), (Rgb{254, 254, 254}));
    EXPECT_EQ(ShadeColor({0, 0, 0}, 200), (Rgb{100, 100, 100}));
    // The masked variant tints towards blue: from grey input, blue comes out 31 above red and
    // green, 189 against 158 and 31 against 0.
    EXPECT_EQ(ShadeMaskedColor({255, 255, 255}, 255), (Rgb{158, 158, 189}));
    EXPECT_EQ(ShadeMaskedColor({0, 0, 0}, 0), (Rgb{0, 0, 31}));
}

TEST(ColorCodes, RedInTheLowByte) {
    EXPECT_EQ(colorFromCode(255), (Rgb{255, 0, 0}));
    EXPECT_EQ(colorFromCode(65280), (Rgb{0, 255, 0}));
    // The lowest byte 0x56 is red, 0x34 is green and 0x12 is blue, the reverse of the usual RRGGBB
    // notation.
    EXPECT_EQ(colorFromCode(0x123456), (Rgb{0x56, 0x34, 0x12}));
    EXPECT_EQ(colorCode({0x56, 0x34, 0x12}), 0x123456u);
}

TEST(ClassDivision, ClassesBetweenDividingValues) {
    // NoDivider stands for an empty box. Two dividing values make three classes, and a value equal
    // to a divider belongs to the class above it, so 10 is in class 2.
    const ClassDivision d = divideClasses({10, 20, NoDivider, NoDivider, NoDivider, NoDivider, NoDivider}, NewAgeScale());
    ASSERT_EQ(d.n(), 3);
    const std::pair<float, int> members[] = {{9.99f, 1}, {10, 2}, {19.99f, 2}, {20, 3}, {-1e30f, 1}, {1e30f, 3}};
    for (const auto& [v, k] : members) EXPECT_EQ(d.classOf(v), k) << v;
    // Three classes take the entries 0, 127 and 254 of the scale; the last class does not reach
    // entry 255.
    EXPECT_EQ(d.ClassColors, (std::vector<Rgb>{{0, 0, 0}, {252, 0, 126}, {252, 252, 248}}));
}

TEST(ClassDivision, EmptyBoxesAreSkippedAndValuesTakenAsTheyCome) {
    const ClassDivision d = divideClasses({NoDivider, 5, NoDivider, 1, NoDivider, NoDivider, NoDivider}, SpectralScale());
    // The dividers stay in the order of the boxes and are not sorted. With 5 before 1, class 2
    // would need a value of at least 5 and below 1, so no value falls into it.
    EXPECT_EQ(d.D, (std::vector<float>{5, 1}));
    EXPECT_EQ(d.classOf(3), 1);  // below the first value: the search stops there
    EXPECT_EQ(d.classOf(6), 3);
}

TEST(ClassDivision, ClassColoursSpreadOverTheScale) {
    const TColorTable scale = SpectralScale();
    // The entries are multiples of 255 / (n - 1) in whole numbers. For 5 classes the step is 63,
    // giving 0, 63, 126, 189, 252; for 8 classes it is 36, ending at 252.
    const std::vector<std::vector<int>> indices = {
        {0, 255}, {0, 127, 254}, {0, 85, 170, 255}, {0, 63, 126, 189, 252}, {0, 51, 102, 153, 204, 255},
        {0, 42, 84, 126, 168, 210, 252}, {0, 36, 72, 108, 144, 180, 216, 252}};
    for (const auto& expected : indices) {
        TDividerValues values;
        values.fill(NoDivider);
        // n classes need n - 1 dividers, and the longest list, with 8 classes, fills all seven
        // boxes. The remaining boxes keep NoDivider.
        for (size_t k = 0; k + 1 < expected.size(); ++k) values[k] = static_cast<float>(k);
        const ClassDivision d = divideClasses(values, scale);
        // A wrong class count must stop the test before ClassColors is indexed below.
        ASSERT_EQ(d.n(), static_cast<int>(expected.size()));
        for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(d.ClassColors[k], scale[expected[k]]) << "n " << d.n();
    }
    TDividerValues none;
    none.fill(NoDivider);
    const ClassDivision one = divideClasses(none, scale);
    // With no dividers there is one class, and it is black whatever the scale: entry 0 of the
    // spectral scale would be (63, 0, 253). The step 255 / (n - 1) does not exist for n = 1, so
    // this case stands apart.
    EXPECT_EQ(one.ClassColors, (std::vector<Rgb>{{0, 0, 0}}));
    EXPECT_EQ(one.classOf(1e30f), 1);
}

}  // namespace
}  // namespace tessel2
