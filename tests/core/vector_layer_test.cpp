// Which features of a vector layer show over a region, and their attributes
// as label texts.

#include "core/geo/vector_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"

namespace tessel2 {
namespace {

// A layer of one feature of the kind, with the parts given.
VectorLayer oneFeature(FeatureKind kind, const std::vector<std::vector<MapPoint>>& parts) {
    // Parts and points lie in flat lists shared by the layer. The feature names its first part and
    // their number, then its first attribute and their number, here none.
    VectorLayer layer;
    layer.features.push_back({kind, 0, parts.size(), 0, 0});
    for (const auto& part : parts) {
        // The part's start is the number of points so far, so it must be recorded before its own
        // points are appended: two rings of five points give {0, 5} and {5, 5}.
        layer.parts.push_back({layer.points.size(), part.size()});
        layer.points.insert(layer.points.end(), part.begin(), part.end());
    }
    return layer;
}

TEST(VectorLayer, AFeatureMeetsTheRegionWhereItShowsOverIt) {
    const MapRect region{10, 10, 20, 20};
    // The square surrounds the region without a vertex or an edge in it, and the hole's outline
    // runs between the two, so only the inside of the rings can decide these cases.
    const std::vector<MapPoint> square = {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}};
    const std::vector<MapPoint> hole = {{5, 5}, {25, 5}, {25, 25}, {5, 25}, {5, 5}};
    struct Case {
        const char* name;
        VectorLayer layer;
        bool meets;
    };
    // Bounds alone would not do: the line round the corner spans 5 to 25 both ways, yet neither of
    // its segments enters the region.
    const Case cases[] = {
        {"a point inside", oneFeature(FeatureKind::Point, {{{15, 15}}}), true},
        {"points around", oneFeature(FeatureKind::Point, {{{5, 15}}, {{25, 15}}}), false},
        {"a point on the edge", oneFeature(FeatureKind::Point, {{{20, 12}}}), true},
        {"a line crossing without a vertex inside", oneFeature(FeatureKind::Line, {{{5, 5}, {25, 25}}}), true},
        {"a line round the corner", oneFeature(FeatureKind::Line, {{{5, 25}, {5, 5}, {25, 5}}}), false},
        {"the second part of a line", oneFeature(FeatureKind::Line, {{{0, 0}, {1, 1}}, {{15, 0}, {15, 30}}}), true},
        {"a polygon covering the region", oneFeature(FeatureKind::Polygon, {square}), true},
        {"the region in the polygon's hole", oneFeature(FeatureKind::Polygon, {square, hole}), false},
        {"a ring whose closing edge crosses", oneFeature(FeatureKind::Polygon, {{{15, 25}, {25, 25}, {15, 5}}}),
         true},
        {"a polygon beside", oneFeature(FeatureKind::Polygon, {{{21, 0}, {30, 0}, {30, 30}, {21, 0}}}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(meets(c.layer, c.layer.features[0], region), c.meets) << c.name;
}

TEST(VectorLayer, AttributeTextsAreFeatureByFeatureWithTheNameInAnyCase) {
    VectorLayer layer;
    layer.path = "walk.shp";
    layer.attributeNames = {"NAME", "ele", "name_en"};
    // Each entry is an index into the names and a text. The first feature owns entries 0 to 2, the
    // second only entry 3, its "ele".
    layer.attributes = {{0, "富士山"}, {1, "3776"}, {2, "Fuji"}, {1, "2305"}};
    layer.features = {{FeatureKind::Point, 0, 0, 0, 3}, {FeatureKind::Point, 0, 0, 3, 1}};
    EXPECT_EQ(attributeTexts(layer, "ele"), (std::vector<std::string>{"3776", "2305"}));
    // The second feature has no entry for NAME and gets an empty text, which keeps one text per
    // feature in feature order.
    EXPECT_EQ(attributeTexts(layer, "name"), (std::vector<std::string>{"富士山", ""}));
    EXPECT_EQ(attributeTexts(layer, "NAME_EN"), (std::vector<std::string>{"Fuji", ""}));
    try {
        attributeTexts(layer, "label");
        ADD_FAILURE() << "an attribute that is not there";
    } catch (const Error& e) {
        EXPECT_EQ(e.english(), "walk.shp: there is no attribute \"label\" (the attributes are NAME, ele, name_en)");
        EXPECT_NE(e.japanese().find("\"walk.shp\""), std::string::npos);
    }
    // The entries still hold index 0, but with no names left the lookup must throw.
    layer.attributeNames.clear();
    EXPECT_THROW(attributeTexts(layer, "name"), Error);
}

}  // namespace
}  // namespace tessel2
