#include "core/terrain/profile_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "core/terrain/profile_line.h"

namespace tessel2 {
namespace {

double degrees(double rise, double run) { return std::atan(rise / run) * 180 / std::numbers::pi; }

std::vector<ProfileSample> samples(const std::vector<std::pair<double, double>>& distanceAndHeight) {
    std::vector<ProfileSample> s;
    for (auto [d, h] : distanceAndHeight) s.push_back({{}, h, false, d});
    return s;
}

TEST(ProfileSummary, SumsAndSlopesStopAtGaps) {
    // 10 -> 12 rises 2 over 10 m; 12 -> 11 falls 1 over 10 m; the gap breaks
    // 11 .. 20 (a rise of 9 that no piece shows); 20 -> 15 falls 5 over 20 m.
    // 20 m is the highest twice: the first counts.
    const ProfileSummary s = summarise(samples(
        {{0, 10}, {10, 12}, {20, 11}, {30, NoHeight}, {40, 20}, {60, 15}, {70, NoHeight}, {75, 20}, {80, NoHeight}}));
    EXPECT_EQ(s.length, 80);
    EXPECT_EQ(s.highest, (ProfilePoint{20, 40}));
    EXPECT_EQ(s.lowest, (ProfilePoint{10, 0}));
    EXPECT_EQ(s.ascent, 2);
    EXPECT_EQ(s.descent, 6);
    ASSERT_TRUE(s.steepestSlope && s.meanSlope);
    EXPECT_DOUBLE_EQ(*s.steepestSlope, degrees(5, 20));
    EXPECT_DOUBLE_EQ(*s.meanSlope, (degrees(2, 10) * 10 + degrees(1, 10) * 10 + degrees(5, 20) * 20) / 40);
}

TEST(ProfileSummary, ALineWithoutTwoSuccessiveHeightsHasNoSlope) {
    const ProfileSummary lone = summarise(samples({{0, NoHeight}, {5, 7}, {10, NoHeight}}));
    EXPECT_EQ(lone.highest, (ProfilePoint{7, 5}));
    EXPECT_EQ(lone.lowest, lone.highest);
    EXPECT_FALSE(lone.meanSlope);
    EXPECT_FALSE(lone.steepestSlope);
    EXPECT_EQ(lone.ascent + lone.descent, 0);

    const ProfileSummary none = summarise(samples({{0, NoHeight}, {5, NoHeight}}));
    EXPECT_EQ(none.length, 5);
    EXPECT_FALSE(none.highest);
    EXPECT_FALSE(none.lowest);
}

// Over the apex of a pyramid of 1 km cells, a vertex there: up 4 m and down
// 4 m whatever the step, the top at the apex. Along the diagonal the surface rises as 2 t² in a
// cell (t the share of its diagonal, 1.41 km), steepest (4 m a diagonal) as
// it reaches the next centre.
TEST(ProfileSummary, AcrossAPyramid) {
    auto cells = std::make_unique<Grid>();
    for (int x = 1; x <= 5; ++x)
        for (int y = 1; y <= 5; ++y) (*cells)[x][y] = 10.0f - 2 * std::max(std::abs(x - 3), std::abs(y - 3));
    const ProfileGrid pyramid{{cells.get(), 5, 5}, {}, 5, 5};
    const std::vector<PointKm> diagonal = {{0.5, 0.5}, {2.5, 2.5}, {4.5, 4.5}};
    const Profile p = takeProfile(pyramid, ProfileFrame(pyramid, std::nullopt), diagonal, 0.07);
    const ProfileSummary s = summarise(p.samples);
    EXPECT_DOUBLE_EQ(s.length, 4000 * std::sqrt(2.0));
    ASSERT_TRUE(s.highest && s.lowest);
    EXPECT_DOUBLE_EQ(s.highest->height, 10);
    EXPECT_NEAR(s.highest->distance, 2000 * std::sqrt(2.0), 1e-9);
    EXPECT_EQ(s.lowest, (ProfilePoint{6, 0}));
    EXPECT_NEAR(s.ascent, 4, 1e-12);
    EXPECT_NEAR(s.descent, 4, 1e-12);
    ASSERT_TRUE(s.steepestSlope);
    EXPECT_LE(*s.steepestSlope, degrees(4, 1000 * std::sqrt(2.0)));
    EXPECT_GT(*s.steepestSlope, degrees(3.8, 1000 * std::sqrt(2.0)));
}

}  // namespace
}  // namespace tessel2
