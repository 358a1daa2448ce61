#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/geo/georeference.h"

namespace tessel2 {

enum class FeatureKind { Point, Line, Polygon };

// The features of a vector file, every layer of it, placed in a dataset's
// CRS. A feature is points (a part of one point each), lines, or polygons
// (the rings of each polygon, its outer ring first, then its holes; the
// rings of all its polygons together are filled by the even-odd rule). A
// multi-geometry is one feature, so that it gets one label; a collection of
// several kinds is one feature of each kind, with the same attributes.
struct VectorLayer {
    // points[first, first + count)
    struct Part {
        std::size_t first = 0, count = 0;
    };
    struct Feature {
        FeatureKind kind = FeatureKind::Point;
        std::size_t firstPart = 0, partCount = 0;
        std::size_t firstAttribute = 0, attributeCount = 0;
    };
    // An attribute that has a value on a feature: its name (an index into
    // attributeNames) and the value as text.
    struct Attribute {
        std::size_t name = 0;
        std::string text;
    };

    std::string path;                         // the file
    std::vector<std::string> attributeNames;  // of all the file's layers, each once
    std::vector<MapPoint> points;
    std::vector<Part> parts;
    std::vector<Feature> features;
    std::vector<Attribute> attributes;
    // Features that PROJ could not place in the dataset's CRS (not kept).
    std::size_t unplaced = 0;

    std::span<const Part> partsOf(const Feature& f) const { return {parts.data() + f.firstPart, f.partCount}; }
    std::span<const MapPoint> pointsOf(const Part& p) const { return {points.data() + p.first, p.count}; }
    std::span<const Attribute> attributesOf(const Feature& f) const {
        return {attributes.data() + f.firstAttribute, f.attributeCount};
    }
};

// The value of the attribute `name` on every feature, as text, empty where a
// feature has none (for labels). A name no layer has exactly is matched
// regardless of case ("name" finds a shapefile's "NAME"). Throws Error
// naming the file and the attributes it has when none matches.
std::vector<std::string> attributeTexts(const VectorLayer& layer, std::string_view name);

// What the user is told about the features PROJ could not place (empty
// when there were none).
Notice unplacedNotice(const VectorLayer& layer);

// Whether the feature shows in the rectangle: a point in it, a line or a
// ring crossing it, or a polygon covering it.
bool meets(const VectorLayer& layer, const VectorLayer::Feature& feature, const MapRect& rect);

}  // namespace tessel2
