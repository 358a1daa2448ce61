#include "core/terrain/peaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/terrain/panorama_labels.h"
#include "core/terrain/panorama_peaks.h"

namespace tessel2 {
namespace {

void fill(Grid& g, int nx, int ny, const std::function<float(int, int)>& value) {
    for (int x = 1; x <= nx; ++x)
        for (int y = 1; y <= ny; ++y) g[x][y] = value(x, y);
}

std::string describe(const std::vector<Summit>& summits) {
    std::string text;
    for (const Summit& s : summits)
        text += "(" + std::to_string(s.x) + "," + std::to_string(s.y) + ") " + std::to_string(std::lround(s.height)) +
                " m +" + std::to_string(std::lround(s.prominence)) + "; ";
    return text;
}

// A profile along x, the same in all three rows: tops of 100 m (x = 2),
// 95 m (x = 4, 35 m above its col at 60 m) and 88 m (x = 6, 18 m above the
// col at 70 m). A flat top of three equal cells is one summit, its first in
// row order.
TEST(Summits, AreHigherThanTheirSurroundingsAndStandAboveTheirCol) {
    const float profile[] = {10, 100, 60, 95, 70, 88, 20};
    Grid heights;
    fill(heights, 7, 3, [&](int x, int) { return profile[x - 1]; });
    const GridView view{&heights, 7, 3};
    struct Row {
        SummitParams params;
        const char* expected;
    };
    const Row table[] = {
        {{150, 30}, "(2,1) 100 m +90; (4,1) 95 m +35; "},
        {{150, 36}, "(2,1) 100 m +90; "},
        {{150, 10}, "(2,1) 100 m +90; (4,1) 95 m +35; (6,1) 88 m +18; "},
        {{250, 30}, "(2,1) 100 m +90; "},  // 100 m lies 200 m from the 95 m top
        {{0, 0}, "(2,1) 100 m +90; (4,1) 95 m +35; (6,1) 88 m +18; "},
        {{1e300, 30}, "(2,1) 100 m +90; "},
    };
    for (const Row& row : table)
        EXPECT_EQ(describe(findSummits(view, {}, {100, 100}, row.params)), row.expected)
            << "radius " << row.params.radius << ", prominence " << row.params.minProminence;
}

// The key col is the lowest point of the route that descends least: from
// the 80 m top the way round the north (down to 65 m) beats the direct way
// (down to 30 m).
TEST(Summits, KeyColIsOnTheRouteThatDescendsLeast) {
    const char* rows[] = {
        "30 30 30 30 30 30 30",
        "30 70 70 65 70 70 30",  // the northern ridge, its col 65 m
        "30 70 30 30 30 70 30",
        "30 90 30 30 30 80 30",  // the tops
        "30 30 30 30 30 30 30",  // the direct way goes down to 30 m
        "30 30 30 30 30 30 30",
    };
    Grid heights;
    for (int y = 1; y <= 6; ++y) {
        std::istringstream row(rows[y - 1]);
        for (int x = 1; x <= 7; ++x) row >> heights[x][y];
    }
    const std::vector<Summit> s = findSummits({&heights, 7, 6}, {}, {10, 10}, {10, 10});
    EXPECT_EQ(describe(s), "(2,4) 90 m +60; (6,4) 80 m +15; ");
}

TEST(Summits, MaskedTopsAreNoSummitsAndCellsWithoutHeightJoinNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float profile[] = {10, 100, 60, 95, nan, 88, 20};
    Grid heights, mask;
    fill(heights, 7, 1, [&](int x, int) { return profile[x - 1]; });
    fill(mask, 7, 1, [](int x, int) { return x == 4 ? -1.0f : 0.0f; });
    const GridView view{&heights, 7, 1};
    // Cut off by the cell without a height, the 88 m top stands 68 m above
    // the lowest cell of its own part.
    EXPECT_EQ(describe(findSummits(view, {}, {100, 100}, {150, 30})),
              "(2,1) 100 m +90; (4,1) 95 m +35; (6,1) 88 m +68; ");
    EXPECT_EQ(describe(findSummits(view, {&mask}, {100, 100}, {150, 30})), "(2,1) 100 m +90; (6,1) 88 m +68; ");
}

TEST(Summits, RefuseARadiusOrProminenceTheyCannotUse) {
    Grid heights;
    fill(heights, 3, 3, [](int, int) { return 1.0f; });
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        SummitParams params;
        CellSpacing spacing;
        const char* english;
    };
    const Row table[] = {
        {{-1, 30}, {10, 10}, "the summits' radius must be a number of 0 or more"},
        {{nan, 30}, {10, 10}, "the summits' radius must be a number of 0 or more"},
        {{500, -5}, {10, 10}, "the summits' prominence must be a number of 0 or more"},
        {{500, 30}, {0, 10}, "cannot find summits on cells whose spacing is not positive and finite"},
    };
    for (const Row& row : table) {
        try {
            findSummits({&heights, 3, 3}, {}, row.spacing, row.params);
            ADD_FAILURE() << row.english;
        } catch (const Error& e) {
            EXPECT_EQ(e.english(), row.english);
            EXPECT_FALSE(e.japanese().empty());
        }
    }
}

// Seen from the south: a cone of 200 m due north, and behind it, farther
// north and lower, a cone of 150 m hidden by it; a third cone of 120 m to
// the east, in the open.
TEST(PeaksInView, ArePlacedByTheFrameAndTestedForSight) {
    static Grid heights;
    const auto cone = [](int x, int y, int cx, int cy, double top) {
        return std::max(0.0, top - 10 * std::hypot(x - cx, y - cy));
    };
    fill(heights, 101, 101, [&](int x, int y) {
        return static_cast<float>(
            std::max({cone(x, y, 50, 50, 200), cone(x, y, 50, 20, 150), cone(x, y, 85, 80, 120)}));
    });
    const GridView view{&heights, 101, 101};
    PanoramaParams p;
    p.eye.x = 50;
    p.eye.y = 95;
    const Panorama pan = drawPanorama(view, {}, {10, 10}, p);
    const std::vector<Summit> summits = findSummits(view, {}, {10, 10}, {100, 30});
    ASSERT_EQ(summits.size(), 3u);
    const std::vector<PeakInView> peaks = peaksInView(view, {}, {10, 10}, p, pan.frame, summits);
    ASSERT_EQ(peaks.size(), 3u);
    EXPECT_EQ(peaks[0].summit.height, 200);
    EXPECT_TRUE(peaks[0].visible);
    EXPECT_NEAR(peaks[0].azimuth, 0, 1e-9);
    EXPECT_NEAR(peaks[0].x, 900, 1e-6);
    // The highest summit in view tops the skyline in its column.
    EXPECT_NEAR(peaks[0].elevation, pan.skyline[900], 0.2);
    EXPECT_FALSE(peaks[1].visible);  // 150 m, behind
    EXPECT_TRUE(peaks[2].visible);   // 120 m, to the east
    EXPECT_NEAR(peaks[2].azimuth, std::atan2(35, 15) * 180 / std::numbers::pi, 1e-9);

    // A field of view towards the west leaves the eastern cone out.
    p.azimuth = -60;
    p.fieldOfView = 130;
    const Panorama west = drawPanorama(view, {}, {10, 10}, p);
    EXPECT_EQ(peaksInView(view, {}, {10, 10}, p, west.frame, summits).size(), 2u);
}

// A summit is seen when its top is: a cone on a plain, seen from its foot
// from every side, whose apex lies on a cell centre, between two or among
// four (where the cells of the top are equally high and the nearer one
// lies on the line to the summit's own cell). A second, lower cone
// between the eye and the first hides it.
TEST(PeaksInView, SummitSeenFromTheFootOfItsOwnSlope) {
    static Grid heights;
    struct Row {
        double cx, cy;
        bool screened;
    };
    const Row table[] = {{50, 50, false}, {50.5, 50, false}, {50.5, 50.5, false}, {50.5, 50.5, true}};
    const std::pair<int, int> eyes[] = {{50, 88}, {88, 50}, {50, 12}, {12, 50}, {80, 80}, {20, 14}};
    for (const Row& row : table)
        for (const auto& [ex, ey] : eyes) {
            fill(heights, 101, 101, [&](int x, int y) {
                const double top = std::max(0.0, 300 - 10 * std::hypot(x - row.cx, y - row.cy));
                const double screen = row.screened
                                          ? std::max(0.0, 250 - 10 * std::hypot(x - (ex + row.cx) / 2, y - (ey + row.cy) / 2))
                                          : 0;
                return static_cast<float>(std::max(top, screen));
            });
            const GridView view{&heights, 101, 101};
            PanoramaParams p;
            p.eye.x = ex;
            p.eye.y = ey;
            const Panorama pan = drawPanorama(view, {}, {10, 10}, p);
            const std::vector<Summit> summits = findSummits(view, {}, {10, 10}, {100, 30});
            ASSERT_FALSE(summits.empty());
            const std::vector<PeakInView> peaks = peaksInView(view, {}, {10, 10}, p, pan.frame, {summits[0]});
            ASSERT_EQ(peaks.size(), 1u);
            EXPECT_EQ(peaks[0].visible, !row.screened)
                << "apex at " << row.cx << ", " << row.cy << " seen from " << ex << ", " << ey;
        }
}

PeakInView peakAt(double x, double y, float height, bool visible = true) {
    PeakInView p;
    p.summit.height = height;
    p.x = x;
    p.y = y;
    p.visible = visible;
    return p;
}

std::string placements(const std::vector<PeakLabel>& labels) {
    std::string text;
    for (const PeakLabel& l : labels)
        text += std::to_string(l.peak) + "@" + std::to_string(l.x) + "," + std::to_string(l.y) + " ";
    return text;
}

// Labels of 60 x 14 pixels: the first tier's boxes span rows 70..83, the
// next 54..67, and so on up to rows 6..19.
TEST(PeakLabels, NeverOverlapAndTheLowerSummitGivesWay) {
    struct Case {
        const char* name;
        std::vector<PeakInView> peaks;
        const char* expected;
    };
    const Case cases[] = {
        {"apart: each centred over its peak", {peakAt(300.5, 200, 100), peakAt(900.5, 150, 90)}, "0@270,70 1@870,70 "},
        // Centred, the lower's box would meet the higher's: it moves right
        // of its line.
        {"near: pushed aside", {peakAt(500.5, 200, 100), peakAt(540.5, 220, 90)}, "0@470,70 1@540,70 "},
        {"near on the left: pushed left", {peakAt(500.5, 200, 100), peakAt(460.5, 220, 90)}, "0@470,70 1@401,70 "},
        // Under the higher's box the lower's line would cross it whatever
        // the tier: no label.
        {"under another label: gives way", {peakAt(500.5, 200, 90), peakAt(515.5, 180, 100)}, "1@485,70 "},
        {"hidden: no label", {peakAt(300.5, 200, 100, false), peakAt(900.5, 150, 90)}, "1@870,70 "},
        // Boxes meet on both sides: the third goes a tier up.
        {"a tier up",
         {peakAt(500.5, 200, 100), peakAt(560.5, 200, 95), peakAt(530.5, 230, 90)},
         "0@470,70 1@560,70 2@500,54 "},
        {"at the picture's edges: inside", {peakAt(3.5, 200, 100), peakAt(1798.5, 200, 90)}, "0@0,70 1@1740,70 "},
    };
    for (const Case& c : cases) {
        const std::vector<LabelSize> sizes(c.peaks.size(), {60, 14});
        const std::vector<PeakLabel> labels = placePeakLabels(c.peaks, sizes);
        EXPECT_EQ(placements(labels), c.expected) << c.name;
        for (const PeakLabel& l : labels) {
            EXPECT_EQ(l.lineX, static_cast<int>(c.peaks[l.peak].x)) << c.name;
            EXPECT_EQ(l.lineTop, l.y + l.height) << c.name;
            EXPECT_EQ(l.lineBottom, static_cast<int>(c.peaks[l.peak].y) - LabelGap) << c.name;
        }
    }
}

// Many peaks along a skyline: however they crowd, no two boxes meet, no
// line crosses a box, and every box lies in the picture.
TEST(PeakLabels, CrowdedSkylineKeepsEveryLabelClear) {
    std::vector<PeakInView> peaks;
    std::vector<LabelSize> sizes;
    std::uint32_t random = 12345;
    for (int i = 0; i < 300; ++i) {
        random = random * 1664525u + 1013904223u;
        const double x = (random >> 8) % 18000 / 10.0;
        peaks.push_back(peakAt(x, 100 + (random >> 4) % 200, static_cast<float>((random >> 12) % 3000)));
        sizes.push_back({30 + static_cast<int>(random % 50), 12 + static_cast<int>((random >> 20) % 5)});
    }
    const std::vector<PeakLabel> labels = placePeakLabels(peaks, sizes);
    ASSERT_GT(labels.size(), 20u);
    for (std::size_t a = 0; a < labels.size(); ++a) {
        const PeakLabel& p = labels[a];
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.width <= PanoramaWidth && p.y + p.height <= PanoramaHeight);
        for (std::size_t b = 0; b < labels.size(); ++b) {
            if (a == b) continue;
            const PeakLabel& q = labels[b];
            const bool boxesMeet =
                p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
            const bool lineCrosses =
                q.lineX >= p.x && q.lineX < p.x + p.width && q.lineTop < p.y + p.height && p.y <= q.lineBottom;
            EXPECT_FALSE(boxesMeet) << a << " and " << b;
            EXPECT_FALSE(lineCrosses) << "the line of " << b << " crosses " << a;
        }
    }
}

}  // namespace
}  // namespace tessel2
