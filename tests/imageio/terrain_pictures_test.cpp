#include "imageio/terrain_pictures.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/dataset/data_file.h"
#include "core/render/range_scan.h"
#include "imageio/window_pictures.h"

namespace tessel2 {
namespace {

const Rgb White{255, 255, 255};

// A GUI application for the test's run, as the window has one.
std::unique_ptr<QGuiApplication> guiApplication() {
    static int argc = 1;
    static char name[] = "tessel2";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

using Pixels = std::set<std::pair<int, int>>;

// The pixels a text alone turns from white in a picture of the size.
Pixels inkOf(const PictureText& text, int width, int height) {
    RgbImage picture(width, height, White);
    drawTexts(picture, {text});
    Pixels ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (picture.at(x, y) != White) ink.insert({x, y});
    return ink;
}

// Whether pixel (x, y) lies in the label's box (text size, turned with it), one pixel of antialiasing round it.
bool inBox(const ContourLabel& l, int x, int y) {
    const double dx = x + 0.5 - l.text.x, dy = y + 0.5 - l.text.y;
    const double u = std::cos(l.text.angle), v = std::sin(l.text.angle);
    return std::abs(dx * u + dy * v) <= l.size.width / 2 + 1 && std::abs(dy * u - dx * v) <= l.size.height / 2 + 1;
}

struct Volcano {
    Grid cells;
    MapGrid map;
    ContourSet lines;
    explicit Volcano(ContourSpec spec) {
        const DataFile file = readDataFile(TESSEL2_SAMPLE_FILE);
        storeValues(file, cells);
        map = {file.header.XCount, file.header.YCount, file.header.XSizeKm, file.header.YSizeKm};
        const GridView view{&cells, map.XCount, map.YCount};
        lines = contourLines(view, {}, contourLevels(spec, scanRange(view, {})));
    }
    RgbImage blank() const { return RgbImage(MapWidth(map.XSizeKm, map.YSizeKm), PlaneMapHeight, White); }
};

TEST(TerrainPictures, ContourLabelsAreDrawnInTheirBoxesAndNeverOverEachOther) {
    const auto app = guiApplication();  // one for the many texts measured alone
    // Every 2 m line an index contour: labels crowd each other on the volcano's slopes.
    const Volcano volcano({2, 0, 1});
    RgbImage map = volcano.blank();
    const std::vector<ContourLabel> labels = drawContours(map, volcano.map, volcano.lines, {});
    ASSERT_GE(labels.size(), 20u);
    std::vector<Pixels> inks;
    for (const ContourLabel& l : labels) {
        const Pixels ink = inkOf(l.text, map.width(), map.height());
        EXPECT_GE(ink.size(), 10u) << l.text.text;
        for (const auto& [x, y] : ink) {
            EXPECT_TRUE(inBox(l, x, y)) << l.text.text << " at " << x << ", " << y;
            EXPECT_NE(map.at(x, y), White) << l.text.text << " at " << x << ", " << y;  // drawn in the picture
        }
        for (const Pixels& other : inks)
            for (const auto& p : ink)
                EXPECT_EQ(other.count(p), 0u) << l.text.text << " at " << p.first << ", " << p.second;
        inks.push_back(ink);
    }
}

PeakInView peakAt(double x, double y, float height, bool visible) {
    PeakInView p;
    p.summit = {1, 1, height, 50};
    p.x = x;
    p.y = y;
    p.visible = visible;
    return p;
}

TEST(TerrainPictures, PeakLabelsNameTheVisibleSummitsWithALineDownToEach) {
    const Rgb sky{120, 160, 220};
    RgbImage panorama(PanoramaWidth, PanoramaHeight, sky);
    const std::vector<PeakInView> peaks = {peakAt(300.5, 200.5, 1234.5f, true), peakAt(900.5, 250.5, 987, true),
                                           peakAt(1500.5, 220.5, 2000, false)};
    const std::vector<PeakLabel> labels = drawPeakLabels(panorama, peaks, {"大岳"});
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(peakLabelText("大岳", 1234.5f), "大岳 1234.5 m");
    EXPECT_EQ(peakLabelText("", 987), "987 m");
    for (const PeakLabel& l : labels) {
        EXPECT_EQ(l.lineX, static_cast<int>(peaks[l.peak].x));
        for (int y = l.lineTop; y <= l.lineBottom; ++y) EXPECT_EQ(panorama.at(l.lineX, y), PeakLabelColour) << y;
        EXPECT_EQ(panorama.at(l.lineX, l.lineBottom + 1), sky);
        // The text inside its box and nowhere else near the summit.
        int ink = 0;
        for (int y = l.y - 4; y < l.y + l.height + 4; ++y)
            for (int x = l.x - 4; x < l.x + l.width + 4; ++x) {
                if (panorama.at(x, y) == sky || (x == l.lineX && y >= l.lineTop)) continue;
                EXPECT_TRUE(x >= l.x && x < l.x + l.width && y >= l.y && y < l.y + l.height) << x << ", " << y;
                ++ink;
            }
        EXPECT_GE(ink, 20) << l.peak;
    }
    // The hidden summit has neither.
    for (int y = 0; y < PanoramaHeight; ++y)
        for (int x = 1400; x < 1600; ++x) ASSERT_EQ(panorama.at(x, y), sky) << x << ", " << y;
}

TEST(TerrainPictures, TheProfileGraphHasItsTexts) {
    Profile profile;
    for (int i = 0; i <= 200; ++i) {
        ProfileSample s;
        s.distance = 10.0 * i;
        s.height = 100 + 50 * std::sin(i / 20.0);
        s.vertex = i == 0 || i == 200;
        profile.samples.push_back(s);
    }
    ProfileGraphParams params;
    params.marker = 700;
    const ProfileGraph graph = profileGraph(profile, params);
    const RgbImage lines = drawProfileGraphLines(profile, graph, params);
    const RgbImage picture = drawProfileGraph(profile, params);
    // The texts change pixels in each of their places, and only there.
    const auto changed = [&](int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += picture.at(x, y) != lines.at(x, y);
        return n;
    };
    EXPECT_GT(changed(0, ProfileGraphHeight - 28, 400, ProfileGraphHeight), 100);                // the summary
    EXPECT_GT(changed(ProfileGraph::Right - 100, 0, ProfileGraph::Right + 1, 24), 40);           // 垂直倍率
    EXPECT_GT(changed(0, ProfileGraph::Top, ProfileGraph::Left - 6, ProfileGraph::Bottom), 40);  // the heights
    EXPECT_GT(changed(ProfileGraph::Left, ProfileGraph::Bottom + 8, ProfileGraph::Right, ProfileGraph::Bottom + 24),
              40);  // the distances
    EXPECT_EQ(changed(ProfileGraph::Left + 1, ProfileGraph::Top + 30, ProfileGraph::Right - 1, ProfileGraph::Bottom),
              0);  // the plot below the marker's readout
}

// The window draws with its own GUI application in place, the batch tool
// with one made for the picture: the pictures are the same.
TEST(TerrainPictures, PicturesAreTheSameDrawnAgainAndWithTheWindowsApplication) {
    const Volcano volcano({5, 0, 5});
    Profile profile;
    for (int i = 0; i <= 100; ++i) {
        ProfileSample s;
        s.distance = 12.5 * i;
        s.height = i % 17 == 0 ? NoHeight : 150 + i;
        profile.samples.push_back(s);
    }
    const auto draw = [&] {
        std::vector<RgbImage> pictures;
        RgbImage map = volcano.blank();
        drawContours(map, volcano.map, volcano.lines, {});
        pictures.push_back(map);
        RgbImage panorama(PanoramaWidth, PanoramaHeight, White);
        drawPeakLabels(panorama, {peakAt(500, 200, 321, true)}, {"山"});
        pictures.push_back(panorama);
        pictures.push_back(drawProfileGraph(profile, {}));
        return pictures;
    };
    ASSERT_EQ(QGuiApplication::instance(), nullptr);
    const std::vector<RgbImage> first = draw();
    EXPECT_EQ(draw(), first);
    const auto app = guiApplication();
    EXPECT_EQ(draw(), first);
}

}  // namespace
}  // namespace tessel2
