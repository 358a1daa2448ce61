// A profile in longitude and latitude measured on several threads gives the
// distances of one thread, to the last bit: each step's geodesic is its own,
// and they are summed in order.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/geo/georeference.h"
#include "core/terrain/profile_line.h"
#include "thread_counts.h"

namespace tessel2 {
namespace {

using testing::ParallelRun;

std::vector<double> distancesOf(const Profile& p) {
    std::vector<double> d;
    for (const ProfileSample& s : p.samples) d.push_back(s.distance);
    return d;
}

TEST(ParallelProfile, GeodesicDistancesAreThoseOfOneThread) {
    // Web Mercator tiles of zoom 14, 1024 cells a side: measured on WGS 84.
    const double cell = 2 * std::numbers::pi * 6378137 / (256 << 14);
    const auto cells = std::make_unique<Grid>();
    const ProfileGrid grid{{cells.get(), 1024, 1024}, {}, 7.96, 7.96};
    const ProfileFrame frame(grid, Georeference{std::string(WebMercatorWkt), 15556000, 4258000, cell, cell});
    ASSERT_EQ(frame.distance(), ProfileFrame::Distance::Geodesic);
    const std::vector<PointKm> line = {{0.01, 0.02}, {7.9, 7.3}, {3.3, 0.4}};
    std::vector<double> one;
    {
        const ParallelRun run(1, false);
        one = distancesOf(takeProfile(grid, frame, line));
    }
    ASSERT_GT(one.size(), 2000u);
    for (const int threads : testing::threadCountsToTry()) {
        const ParallelRun run(threads);
        EXPECT_EQ(distancesOf(takeProfile(grid, frame, line)), one) << threads << " threads";
    }
}

}  // namespace
}  // namespace tessel2
