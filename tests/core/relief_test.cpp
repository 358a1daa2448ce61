#include "core/render/relief.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/ops/geometry.h"
#include "core/render/plane_maps.h"
#include "core/render/scene/viewpoint_window.h"
#include "support/fixtures.h"
#include "support/state_pictures.h"

namespace tessel2 {
namespace {

// A dataset of value(x, y) metres over xKm by yKm, lit by the relief's light
// from a click at (X, Y) of the light-source window.
void prepare(AppState& s, int xCount, int yCount, const std::function<float(int, int)>& value, float magnification,
             int X, int Y, float xKm = 10, float yKm = 10) {
    testing::fillDataset(s, xCount, yCount, value, xKm, yKm);
    s.Magnification = magnification;
    s.LightVector = normalised(ReliefLightFromClick(X, Y, s.YSizeKm));
}

// The shade levels cell by cell, the reference of the column kernel: the
// level of cell (x, y) is Trunc(255 N . L) clamped to 0..255 in extended
// precision, N the CellNormal of the heights x Magnification, the border
// written by ExtendBorders and then magnified.
class ReferenceShade {
public:
    explicit ReferenceShade(const AppState& s) : s_(s) {
        for (int x = 1; x <= s.XCount; ++x)
            for (int y = 1; y <= s.YCount; ++y) bordered_[x][y] = s.Data[x][y];
        ExtendBorders(bordered_, s.XCount, s.YCount);
    }
    int operator()(int x, int y) const {
        const TVector3 n = CellNormal(magnified(x, y), magnified(x, y - 1), magnified(x - 1, y), magnified(x + 1, y),
                                      magnified(x, y + 1), cellSpacingMetres(s_));
        const TVector3 L = s_.LightVector;
        const long double v = 255 * (static_cast<long double>(n.x) * L.x + static_cast<long double>(n.y) * L.y +
                                     static_cast<long double>(n.z) * L.z);
        return v > 0 ? (v >= 255 ? 255 : static_cast<int>(v)) : 0;
    }

private:
    float magnified(int x, int y) const {
        return static_cast<float>(static_cast<long double>(bordered_[x][y]) * s_.Magnification);
    }
    const AppState& s_;
    Grid bordered_;
};

TEST(ReliefShade, AnalyticCases) {
    const auto flat = [](int, int) { return 100.0f; };
    const auto slopeUpEast = [](int x, int) { return 50.0f * x; };  // 1:2 on 100 m cells (10 km / 100)
    const struct {
        const char* name;
        std::function<float(int, int)> value;
        float magnification;
        int X, Y;
        int shade;
    } cases[] = {
        // Light from the west, 45 degrees up: flat ground gets 255 cos 45.
        {"flat", flat, 1, 100, 200, 180},
        {"flat, magnified", flat, 5, 100, 200, 180},
        // Magnification 0 flattens every slope.
        {"slope, magnification 0", slopeUpEast, 0, 100, 200, 180},
        // A slope facing west: lit from the west it faces the light more than flat ground...
        {"slope lit from the west", slopeUpEast, 1, 100, 200, 241},
        // ...and from the east, less.
        {"slope lit from the east", slopeUpEast, 1, 300, 200, 80},
        // Doubled, the slope turns farther away from an eastern light.
        {"slope magnified, lit from the east", slopeUpEast, 2, 300, 200, 0},
    };
    for (const auto& c : cases) {
        AppState s;
        prepare(s, 100, 100, c.value, c.magnification, c.X, c.Y);
        const testing::ReliefLevels shade(s);
        const ReferenceShade reference(s);
        for (const auto& [x, y] : {std::pair{1, 1}, {50, 50}, {100, 37}}) {
            EXPECT_EQ(reference(x, y), c.shade) << c.name << " at " << x << "," << y;
            EXPECT_EQ(shade(x, y), c.shade) << c.name << " at " << x << "," << y;
        }
    }
}

TEST(ReliefShade, ColumnKernelEqualsTheCellNormalOfEveryCell) {
    // Rough terrain with values of one decimal, as the meshes hold, under
    // lights from every side and a range of magnifications.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> noise(-30, 30);
    for (const auto& [magnification, X, Y] : {std::tuple{1.0f, 100, 200}, {2.5f, 310, 40}, {0.3f, 220, 395},
                                              {7.0f, 5, 5}, {1.0f, 399, 260}}) {
        AppState s;
        testing::fillDataset(s, 37, 53, [&](int x, int y) {
            return std::round((500 + 3.0f * x * y / 10 + noise(random)) * 10) / 10;
        }, 1.85f, 2.65f);
        s.Magnification = magnification;
        s.LightVector = normalised(ReliefLightFromClick(X, Y, s.YSizeKm));
        const testing::ReliefLevels shade(s);
        const ReferenceShade reference(s);
        for (int x = 1; x <= s.XCount; ++x)
            for (int y = 1; y <= s.YCount; ++y)
                ASSERT_EQ(shade(x, y), reference(x, y)) << x << "," << y << " magnification " << magnification;
    }
}

TEST(ReliefPicture, PlainColoursAndWindowSize) {
    EXPECT_EQ(plainReliefColour(200, true), (Rgb{200, 200, 200}));
    EXPECT_EQ(plainReliefColour(200, false), (Rgb{100, 100, 163}));

    AppState s;
    prepare(s, 20, 10, [](int, int) { return 0.0f; }, 1, 100, 200, 20, 10);
    s.MaskData[3][4] = -1;
    const ReliefPicture p = testing::plainReliefOf(s);
    EXPECT_EQ(p.relief.width(), 1200);
    EXPECT_EQ(p.relief.height(), 600);
    EXPECT_EQ(p.clientWidth, 1216);
    EXPECT_EQ(p.clientHeight, 616);
    const CellRectangle masked = CellRect(mapGridOf(s), 3, 4);
    EXPECT_EQ(p.relief.at(masked.left + 1, masked.top + 1), (Rgb{90, 90, 153}));
    EXPECT_EQ(p.relief.at(masked.right + 1, masked.top + 1), (Rgb{180, 180, 180}));
    EXPECT_TRUE(p.strip.width() == 0 && p.minText.empty() && p.legend.boxes.empty());
}

TEST(ReliefSmallMap, SamplesEveryStepthCellInGrey) {
    // 60 rows: every cell; 120 rows: every second one, in 2 x 2 blocks.
    for (const int count : {60, 120}) {
        AppState s;
        testing::fillDataset(s, count, count, [](int x, int y) { return float(x + y); });
        s.RangeMin = 2;
        s.RangeMax = 2.0f * count;
        const RgbImage map = ReliefSmallMap(dataCells(s), s.RangeMin, s.RangeMax);
        ASSERT_EQ(map.width(), 100);
        ASSERT_EQ(map.height(), 100);
        // The pixel at the middle shows the cell of the block that holds it.
        const int step = count / 60, x = (50 * count / 100) / step * step + 1;
        const auto g = static_cast<std::uint8_t>(ScaleIndex(float(2 * x), s.RangeMin, s.RangeMax));
        EXPECT_EQ(map.at(50, 50), (Rgb{g, g, g})) << count;
    }
    // Constant data: equal bounds, grey 0.
    AppState s;
    testing::fillDataset(s, 10, 10, [](int, int) { return 7.0f; }, 20, 10);
    s.RangeMin = s.RangeMax = 7;
    const RgbImage map = ReliefSmallMap(dataCells(s), s.RangeMin, s.RangeMax);
    EXPECT_EQ(map.width(), 200);
    EXPECT_EQ(map.at(199, 99), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace tessel2
