#include "core/terrain/profile_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/error.h"

namespace tessel2 {
namespace {

using G = ProfileGraph;

// A profile with a point every `step` metres from 0 to `length`, heights
// from height(d) (NoHeight for none), the first and last points and those
// at `vertices` marked as vertices.
Profile profileOf(double length, double step, const std::function<double(double)>& height,
                  const std::vector<double>& vertices = {}) {
    Profile p;
    const int n = static_cast<int>(std::lround(length / step));
    for (int i = 0; i <= n; ++i) {
        ProfileSample s;
        s.distance = i * step;
        s.height = height(s.distance);
        s.vertex = i == 0 || i == n;
        for (const double v : vertices) s.vertex = s.vertex || std::abs(v - s.distance) < step / 2;
        p.samples.push_back(s);
    }
    return p;
}

ProfileGraphParams exaggerated(std::optional<double> n) {
    ProfileGraphParams p;
    p.exaggeration = n;
    return p;
}

TEST(ProfileGraph, ScalesKeepTheExaggerationAndRoundTicks) {
    const Profile wide = profileOf(10000, 10, [](double d) { return 100 + 200 * d / 10000; });
    const Profile steep = profileOf(100, 1, [](double d) { return 2 * d; });
    const struct {
        const char* name;
        const Profile& profile;
        std::optional<double> exaggeration;
        double xScale, yScale, lowest, heightStep, distanceStep;
    } cases[] = {
        // 100..300 m padded by 5 % to 90..310, 50 m ticks from 50 to 350 over 372 pixels.
        {"10 km, fit", wide, std::nullopt, 880.0 / 10000, 372.0 / 300, 50, 50, 1000},
        // At true scale the 4227 m of height on the foot at 0, ticks every 500 m.
        {"10 km, x 1", wide, 1, 880.0 / 10000, 880.0 / 10000, 0, 500, 1000},
        {"10 km, x 2.5", wide, 2.5, 880.0 / 10000, 2.5 * 880.0 / 10000, 0, 200, 1000},
        // 200 m of height over 100 m: at true scale the heights -10..210 fill
        // the plot's height, and the distance takes 220 of its 372 pixels.
        {"100 m, x 1", steep, 1, 372.0 / 220, 372.0 / 220, -10, 50, 50},
    };
    for (const auto& c : cases) {
        const ProfileGraph g = profileGraph(c.profile, exaggerated(c.exaggeration));
        EXPECT_DOUBLE_EQ(g.xScale, c.xScale) << c.name;
        EXPECT_DOUBLE_EQ(g.yScale, c.yScale) << c.name;
        EXPECT_DOUBLE_EQ(g.exaggeration, c.yScale / c.xScale) << c.name;
        EXPECT_NEAR(g.lowest, c.lowest, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(g.heightStep, c.heightStep) << c.name;
        EXPECT_DOUBLE_EQ(g.distanceStep, c.distanceStep) << c.name;
        // The line lies inside the plot.
        for (const ProfileSample& s : c.profile.samples) {
            EXPECT_GE(g.x(s.distance), G::Left) << c.name;
            EXPECT_LE(g.x(s.distance), G::Right) << c.name;
            EXPECT_GE(g.y(s.height), G::Top) << c.name;
            EXPECT_LE(g.y(s.height), G::Bottom) << c.name;
        }
    }
}

TEST(ProfileGraph, AnExaggerationThatIsNoPositiveNumberIsRefused) {
    const Profile p = profileOf(100, 1, [](double d) { return d; });
    for (const double n :
         {0.0, -1.0, 1e6, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        try {
            profileGraph(p, exaggerated(n));
            ADD_FAILURE() << n;
        } catch (const Error& e) {
            EXPECT_NE(e.english().find("the vertical exaggeration must be a number from 0.001 to 100000"),
                      std::string::npos)
                << e.english();
        }
    }
}

// Whether a column of the plot shows the ground or the line anywhere.
bool showsGround(const RgbImage& image, int column) {
    for (int y = G::Top; y < G::Bottom; ++y) {
        const Rgb c = image.at(column, y);
        if (c == ProfileGroundColour || c == ProfileLineColour) return true;
    }
    return false;
}

TEST(ProfileGraph, AGapIsLeftOpenAndVerticesAreMarkedUnderTheAxis) {
    // No height from 40 m to 60 m (a masked cell on the line).
    const Profile p = profileOf(100, 1, [](double d) { return d > 39.5 && d < 60.5 ? NoHeight : 100 + d / 10; }, {30});
    const ProfileGraphParams params;
    const ProfileGraph g = profileGraph(p, params);
    const RgbImage image = drawProfileGraphLines(p, g, params);
    for (const double d : {5.0, 38.0, 62.0, 95.0}) EXPECT_TRUE(showsGround(image, static_cast<int>(g.x(d)))) << d;
    // From the last point before the gap (39 m) to the first after (61 m):
    // nothing, a line's width clear of either.
    for (double d = 40.5; d <= 59.5; d += 0.5) EXPECT_FALSE(showsGround(image, static_cast<int>(g.x(d)))) << d;
    // The vertices at 0, 30 and 100 m: a red tip just under the axis.
    std::vector<int> marked;
    for (int x = 0; x < image.width(); ++x)
        if (image.at(x, G::Bottom + 1) == ProfileVertexColour) marked.push_back(x);
    EXPECT_EQ(marked,
              (std::vector<int>{static_cast<int>(g.x(0)), static_cast<int>(g.x(30)), static_cast<int>(g.x(100))}));
}

TEST(ProfileGraph, TheMarkerShowsWhereItIsAndNothingInAGap) {
    const Profile p = profileOf(100, 1, [](double d) { return d > 39.5 && d < 60.5 ? NoHeight : 100 + d / 10; });
    EXPECT_NEAR(*profileHeightAt(p, 20.3), 102.03, 1e-9);
    EXPECT_FALSE(profileHeightAt(p, 50));
    EXPECT_FALSE(profileHeightAt(p, 39.5));  // between a point with a height and one without
    EXPECT_FALSE(profileHeightAt(p, 100.5));
    for (const double at : {20.3, 50.0}) {
        ProfileGraphParams params;
        params.marker = at;
        const ProfileGraph g = profileGraph(p, params);
        const RgbImage image = drawProfileGraphLines(p, g, params);
        const int column = static_cast<int>(g.x(at));
        for (int y = G::Top; y < G::Bottom; y += 37) EXPECT_EQ(image.at(column, y), ProfileVertexColour) << at;
        const auto texts = profileGraphTexts(p, g, params);
        EXPECT_EQ(texts.back().text, at == 50 ? "50.0 m" : "20.3 m　102.0 m") << at;
    }
}

// The texts of a graph, and those of its distance and height ticks.
struct GraphTexts {
    std::vector<std::string> all, distanceTicks, heightTicks;
    bool has(const std::string& text) const { return std::find(all.begin(), all.end(), text) != all.end(); }
};
GraphTexts textsOf(const Profile& p, const ProfileGraphParams& params) {
    GraphTexts t;
    for (const PictureText& text : profileGraphTexts(p, profileGraph(p, params), params)) {
        t.all.push_back(text.text);
        if (text.y == G::Bottom + 10) t.distanceTicks.push_back(text.text);
        if (text.x == G::Left - 8) t.heightTicks.push_back(text.text);
    }
    return t;
}

TEST(ProfileGraph, TextsGiveTheTicksTheExaggerationAndTheSummary) {
    // Up 10 m over 50 m, down 5 m over the next 50 m; at x 2.5 the heights
    // 98..114.9 m over the plot, ticks every 2 m and every 10 m of distance.
    const Profile p = profileOf(100, 50, [](double d) { return d == 50 ? 110 : 100 + d / 20; });
    const GraphTexts t = textsOf(p, exaggerated(2.5));
    EXPECT_TRUE(t.has("垂直倍率 ×2.5"));
    EXPECT_TRUE(t.has("標高 (m)"));
    EXPECT_TRUE(t.has("距離 (m)"));
    EXPECT_EQ(t.distanceTicks,
              (std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
    EXPECT_EQ(t.heightTicks, (std::vector<std::string>{"98", "100", "102", "104", "106", "108", "110", "112", "114"}));
    // Slopes atan(10 / 50) = 11.31 and atan(5 / 50) = 5.71 degrees, their mean 8.51.
    EXPECT_TRUE(
        t.has("全長 100.0 m　最高 110.0 m（50.0 m）　最低 100.0 m（0.0 m）　上り 10.0 m　下り 5.0 m"
              "　平均傾斜 8.5°　最大傾斜 11.3°"))
        << ::testing::PrintToString(t.all);

    // Fitted, the exaggeration to three digits: 100..200 m padded to 95..205,
    // 20 m ticks from 80 to 220, 372 / 140 pixels a metre against 880 / 3000;
    // a line of 1 km or more in km.
    const GraphTexts fitted = textsOf(profileOf(3000, 10, [](double d) { return 100 + d / 30; }), {});
    EXPECT_TRUE(fitted.has("垂直倍率 ×9.06")) << ::testing::PrintToString(fitted.all);
    EXPECT_TRUE(fitted.has("距離 (km)"));
    EXPECT_EQ(fitted.distanceTicks, (std::vector<std::string>{"0", "0.5", "1", "1.5", "2", "2.5", "3"}));
    EXPECT_TRUE(
        fitted.has("全長 3.000 km　最高 200.0 m（3.000 km）　最低 100.0 m（0.000 km）　上り 100.0 m"
                   "　下り 0.0 m　平均傾斜 1.9°　最大傾斜 1.9°"))
        << ::testing::PrintToString(fitted.all);

    const GraphTexts none = textsOf(profileOf(100, 1, [](double) { return NoHeight; }), {});
    EXPECT_TRUE(none.has("全長 100.0 m　値のある点がありません")) << ::testing::PrintToString(none.all);
}

}  // namespace
}  // namespace tessel2
