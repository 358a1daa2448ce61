#include "core/ops/distance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessel2 {
namespace {

TEST(Distance, FromAPointToEveryCellCentre) {
    Grid d;
    const ExtentKm extent{2, 0.9f};  // 4 x 3 cells of 0.5 km by 0.3 km
    distanceFrom(4, 3, extent, 0, 0, d);
    EXPECT_FLOAT_EQ(d[1][1], std::sqrt(0.25f * 0.25f + 0.15f * 0.15f));
    EXPECT_FLOAT_EQ(d[4][3], std::sqrt(1.75f * 1.75f + 0.75f * 0.75f));
    distanceFrom(4, 3, extent, 1.25f, 0.45f, d);  // the centre of cell [3][2]
    EXPECT_NEAR(d[3][2], 0, 1e-6);
    EXPECT_FLOAT_EQ(d[3][3], 0.3f);
    distanceFrom(4, 3, extent, 5, 0.15f, d);  // beyond the right edge
    EXPECT_FLOAT_EQ(d[4][1], 3.25f);
}

}  // namespace
}  // namespace tessel2
