// The round lengths of scale bars, the steps and texts of graticules, and
// where a line meets a map's frame.

#include "core/geo/map_furniture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessel2 {
namespace {

TEST(MapFurniture, ARoundLengthIsTheLongestOf1_2Or5TimesAPowerOfTenWithin) {
    const std::pair<double, double> cases[] = {
        {1, 1},       {1.99, 1},      {2, 2},       {4.999, 2},     {5, 5},          {9.99, 5},
        {10, 10},     {1000, 1000},   {999.9, 500}, {2272.5, 2000}, {8999.3, 5000},  {1e5, 1e5},
        {0.07, 0.05}, {0.002, 0.002}, {0.3, 0.2},   {123456, 1e5},  {5e12, 5e12},
    };
    for (const auto& [atMost, length] : cases) EXPECT_EQ(roundLength(atMost), length) << atMost;
}

TEST(MapFurniture, LengthsAreSaidInMetresAndFromAKilometreInKilometres) {
    const std::pair<double, const char*> cases[] = {
        {1, "1 m"}, {500, "500 m"}, {1000, "1 km"}, {2000, "2 km"}, {500000, "500 km"}, {0.05, "0.05 m"},
    };
    for (const auto& [metres, text] : cases) EXPECT_EQ(lengthText(metres), text) << metres;
}

TEST(MapFurniture, AScaleBarIsAsLongAsItsLengthInPixelsAndNoLongerThanAsked) {
    const ScaleBar bar = scaleBar(15.146, 150);  // 2272 m at most
    EXPECT_EQ(bar.metres, 2000);
    EXPECT_DOUBLE_EQ(bar.pixels, 2000 / 15.146);
    EXPECT_EQ(bar.text, "2 km");
    EXPECT_EQ(scaleBar(10, 100).pixels, 100);  // exactly 1 km fits
    EXPECT_EQ(scaleBar(0, 150).text, "");      // no ground to measure
}

TEST(MapFurniture, AGraticuleStepIsTheFinestWithFewEnoughLinesEachWay) {
    struct Case {
        double lonSpan, latSpan;
        int maxLines, step;
    };
    const Case cases[] = {
        {7.5 / 60, 5.0 / 60, 4, 120},  // the survey's second mesh: 2'
        {7.5 / 60, 5.0 / 60, 8, 60},   // 1'
        {0.45, 0.33, 5, 600},          // 10': 5' would give 5.4 meridians
        {1.5, 1, 6, 900},              // 15'
        {2, 1.5, 2, 3600},             // 1°
        {45, 40, 5, 36000},            // 10°
        {360, 180, 4, 108000},         // 30°, the coarsest, even with more lines
        {0.0005, 0.0005, 5, 1},        // 1"
    };
    for (const Case& c : cases)
        EXPECT_EQ(graticuleStepSeconds(c.lonSpan, c.latSpan, c.maxLines), c.step) << c.lonSpan << " x " << c.latSpan;
}

TEST(MapFurniture, AnglesAreSaidInDegreesMinutesAndSecondsAsNeeded) {
    struct Case {
        double degrees;
        bool latitude;
        const char* text;
    };
    const Case cases[] = {
        {35.25, true, "35°15′"},
        {35, true, "35°"},
        {35 + 5 / 60.0, true, "35°05′"},
        {139 + 45 / 60.0 + 30 / 3600.0, false, "139°45′30″"},
        {35 + 30 / 3600.0, true, "35°00′30″"},
        {-(36 + 52 / 60.0), true, "36°52′S"},
        {-0.5, false, "0°30′W"},
        {0, false, "0°"},
        {35.99999999, true, "36°"},  // to the nearest second
    };
    for (const Case& c : cases) EXPECT_EQ(angleText(c.degrees, c.latitude), c.text) << c.degrees;
}

TEST(MapFurniture, ALineMeetsAnEdgeWhereItCrossesItOnce) {
    const MapRect frame{0, 0, 10, 10};
    // Slanting across the bottom edge and back, through a vertex on it (once),
    // and across its line again beyond its end.
    const std::vector<MapPoint> line = {{1, -1}, {3, 1}, {5, -3}, {7, 0}, {9, 2}, {11, -1}};
    EXPECT_EQ(edgeCrossings(line, frame, FrameEdge::Bottom), (std::vector<MapPoint>{{2, 0}, {3.5, 0}, {7, 0}}));
    EXPECT_TRUE(edgeCrossings(line, frame, FrameEdge::Top).empty());
    // Beyond the edge's ends it is no crossing of the frame.
    EXPECT_EQ(edgeCrossings(std::vector<MapPoint>{{-2, 5}, {12, 5}}, frame, FrameEdge::Left),
              (std::vector<MapPoint>{{0, 5}}));
    EXPECT_TRUE(edgeCrossings(std::vector<MapPoint>{{-2, 12}, {12, 12}}, frame, FrameEdge::Left).empty());
}

TEST(MapFurniture, MeridiansAreLabelledAtTopAndBottomParallelsAtTheSides) {
    const MapRect frame{0, 0, 10, 10};
    Graticule g;
    g.lines = {{true, 139.5, {{4, -1}, {6, 11}}}, {false, 35.25, {{-1, 5}, {11, 5}}}};
    labelAtFrame(g, frame);
    ASSERT_EQ(g.labels.size(), 4u);
    EXPECT_EQ(g.labels[0].text, "139°30′");
    EXPECT_EQ(g.labels[0].edge, FrameEdge::Top);
    EXPECT_EQ(g.labels[0].at, (MapPoint{5 + 5.0 / 6, 10}));
    EXPECT_EQ(g.labels[1].edge, FrameEdge::Bottom);
    EXPECT_EQ(g.labels[2].text, "35°15′");
    EXPECT_EQ(g.labels[2].edge, FrameEdge::Left);
    EXPECT_EQ(g.labels[3].edge, FrameEdge::Right);
}

}  // namespace
}  // namespace tessel2
