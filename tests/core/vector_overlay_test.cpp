// Vector layers as the maps draw them: their style as the batch tool and the
// dialog write it, and their features placed on a picture's pixels.

#include "core/render/vector_overlay.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/error.h"

namespace tessel2 {
namespace {

TEST(OverlayStyle, ReadsWhatIsWrittenAndKeepsTheRestDefault) {
    struct Case {
        const char* text;
        OverlayStyle style;
    };
    const OverlayStyle d;
    const Case cases[] = {
        {"", d},
        {"color=#d00000,width=2,label=name", {{208, 0, 0}, 2, d.pointSize, "name"}},
        {"colour=#0A0b0C", {{10, 11, 12}, d.width, d.pointSize, ""}},
        {"size=1,width=20", {d.colour, 20, 1, ""}},
        {"label=名前", {d.colour, d.width, d.pointSize, "名前"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseOverlayStyle(c.text), c.style) << c.text;
        EXPECT_EQ(parseOverlayStyle(overlayStyleText(c.style)), c.style) << c.text;
    }
}

TEST(OverlayStyle, RefusesWhatCannotBeReadNamingThePair) {
    struct Case {
        const char* text;
        const char* pair;
    };
    const Case cases[] = {
        {"color=red", "color=red"},       {"color=#12345g", "color=#12345g"}, {"width=0", "width=0"},
        {"width=21", "width=21"},         {"size=2.5", "size=2.5"},           {"width=2,dash=3", "dash=3"},
        {"color=#d00000,width", "width"},
    };
    for (const Case& c : cases) {
        try {
            parseOverlayStyle(c.text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const Error& e) {
            EXPECT_NE(e.english().find("\"" + std::string(c.pair) + "\""), std::string::npos) << e.english();
        }
    }
}

// A layer of the given features, each of one part, with a "name" on each.
VectorLayer layerOf(const std::vector<std::pair<FeatureKind, std::vector<MapPoint>>>& features) {
    VectorLayer layer;
    layer.path = "test.geojson";
    layer.attributeNames = {"name"};
    for (const auto& [kind, points] : features) {
        layer.features.push_back({kind, layer.parts.size(), 1, layer.attributes.size(), 1});
        layer.parts.push_back({layer.points.size(), points.size()});
        layer.points.insert(layer.points.end(), points.begin(), points.end());
        layer.attributes.push_back({0, "f" + std::to_string(layer.features.size())});
    }
    return layer;
}

std::set<std::pair<int, int>> pixelsOf(const RgbImage& image, Rgb colour) {
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.at(x, y) == colour) found.insert({x, y});
    return found;
}

// A frame of 10 m pixels from (1000, 2000) down and to the right.
const Georeference Frame{"", 1000, 2000, 10, 10};

TEST(OverlayDrawing, APointMarksThePixelThatHoldsItWhateverTheDotsSize) {
    // Inside pixel (3, 4), near its corner; and on the corner between four pixels.
    const VectorLayer layer = layerOf({{FeatureKind::Point, {{1039.9, 1950.1}}}, {FeatureKind::Point, {{1070, 1930}}}});
    // A dot of 3 pixels is a 3 x 3 square; one of 5 leaves out its corners.
    const auto around = [](std::initializer_list<std::pair<int, int>> offsets) {
        std::set<std::pair<int, int>> pixels;
        for (const auto& [cx, cy] : {std::pair{3, 4}, {7, 7}})
            for (const auto& [dx, dy] : offsets) pixels.insert({cx + dx, cy + dy});
        return pixels;
    };
    std::initializer_list<std::pair<int, int>> square{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                                      {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    std::set<std::pair<int, int>> five = around(square);
    for (const auto& p : around({{-2, -1}, {-2, 0}, {-2, 1}, {2, -1}, {2, 0}, {2, 1}, {-1, -2}, {0, -2}, {1, -2},
                                {-1, 2}, {0, 2}, {1, 2}}))
        five.insert(p);
    struct Case {
        int size;
        std::set<std::pair<int, int>> pixels;
    };
    const Case cases[] = {{1, around({{0, 0}})}, {3, around(square)}, {5, five}};
    for (const Case& c : cases) {
        RgbImage map(20, 20, {255, 255, 255});
        OverlayStyle style;
        style.pointSize = c.size;
        const VectorOverlay overlays[] = {makeOverlay(layer, style)};
        drawOverlayFeatures(map, Frame, overlays);
        EXPECT_EQ(pixelsOf(map, style.colour), c.pixels) << "size " << c.size;
    }
}

TEST(OverlayDrawing, LinesAndRingsAreClippedToThePictureAndHiddenLayersLeftOut) {
    // A line from far outside across the picture's row 5, and a square ring.
    const VectorLayer layer = layerOf({{FeatureKind::Line, {{-1e7, 1945}, {1e7, 1945}}},
                                       {FeatureKind::Polygon, {{1105, 1895}, {1145, 1895}, {1145, 1855}, {1105, 1855}}}});
    RgbImage map(20, 20, {255, 255, 255});
    OverlayStyle style;
    style.width = 1;
    style.label = "name";
    VectorOverlay overlays[] = {makeOverlay(layer, style)};
    const std::vector<PictureText> labels = drawOverlayFeatures(map, Frame, overlays);
    const auto drawn = pixelsOf(map, style.colour);
    for (int x = 0; x < 20; ++x) EXPECT_TRUE(drawn.count({x, 5})) << x;
    // The ring's four corners (10, 10) to (14, 14) and no pixel inside it.
    for (const auto& corner : {std::pair{10, 10}, {14, 10}, {14, 14}, {10, 14}}) EXPECT_TRUE(drawn.count(corner));
    EXPECT_FALSE(drawn.count({12, 12}));
    EXPECT_EQ(drawn.size(), 20u + 16u);
    // The line's label at its middle vertex lies outside; the ring's at its middle.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "f2");
    EXPECT_DOUBLE_EQ(labels[0].x, 12.5);
    EXPECT_DOUBLE_EQ(labels[0].y, 12.5);

    overlays[0].visible = false;
    RgbImage hidden(20, 20, {255, 255, 255});
    EXPECT_TRUE(drawOverlayFeatures(hidden, Frame, overlays).empty());
    EXPECT_TRUE(pixelsOf(hidden, style.colour).empty());
}

TEST(OverlayDrawing, ALabelOfAnAttributeTheLayerLacksIsRefusedAndTheStyleKept) {
    VectorOverlay overlay = makeOverlay(layerOf({{FeatureKind::Point, {{1005, 1995}}}}), {});
    OverlayStyle style;
    style.label = "elevation";
    EXPECT_THROW(makeOverlay(overlay.layer, style), Error);
    EXPECT_THROW(restyle(overlay, style), Error);
    EXPECT_EQ(overlay.style, OverlayStyle{});
    EXPECT_TRUE(overlay.labels.empty());
}

}  // namespace
}  // namespace tessel2
