#include "core/ops/distance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/fixtures.h"

namespace tessel2 {
namespace {

TEST(Distance, FromAPointToEveryCellCentre) {
    AppState s;
    testing::fillDataset(s, 4, 3, testing::cellCode, 2, 0.9f);  // cells of 0.5 km by 0.3 km
    distanceFrom(s, 0, 0);
    EXPECT_FLOAT_EQ(s.WorkData[1][1], std::sqrt(0.25f * 0.25f + 0.15f * 0.15f));
    EXPECT_FLOAT_EQ(s.WorkData[4][3], std::sqrt(1.75f * 1.75f + 0.75f * 0.75f));
    EXPECT_EQ(s.VariableName2, "距離");
    EXPECT_EQ(s.UnitName2, "km");
    distanceFrom(s, 1.25f, 0.45f);  // the centre of cell [3][2]
    EXPECT_NEAR(s.WorkData[3][2], 0, 1e-6);
    EXPECT_FLOAT_EQ(s.WorkData[3][3], 0.3f);
    distanceFrom(s, 5, 0.15f);  // beyond the right edge
    EXPECT_FLOAT_EQ(s.WorkData[4][1], 3.25f);
}

}  // namespace
}  // namespace tessel2
