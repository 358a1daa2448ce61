/*
 * Looks up attribute texts, words the notice about features that could not be placed, and tests
 * features against a rectangle, leaving the layer as it is. A feature holds ranges of parts and
 * attributes and a part a range of points, so the functions walk the flat arrays through partsOf,
 * pointsOf and attributesOf. The rectangle test tries the first point of a part, then its
 * segments, and last, for polygons, one corner of the rectangle against all rings.
 */
#include "core/geo/vector_layer.h"

#include <algorithm>
#include <optional>

#include "core/error.h"
#include "core/import/import_result.h"

namespace tessel2 {

namespace {

// Folds only ASCII A to Z, so the result does not depend on the locale and other bytes must match
// exactly. The sizes are compared first because std::equal would otherwise read past the end of a
// shorter b.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

// An exact match wins wherever it stands: among {"NAME", "name"}, "name" gives 1, not 0. Without
// one, the first name that differs only in case is taken.
std::optional<std::size_t> attributeIndex(const std::vector<std::string>& names, std::string_view name) {
    const auto exact = std::find(names.begin(), names.end(), name);
    if (exact != names.end()) return static_cast<std::size_t>(exact - names.begin());
    const auto similar =
        std::find_if(names.begin(), names.end(), [&](const std::string& n) { return sameIgnoringCase(n, name); });
    if (similar != names.end()) return static_cast<std::size_t>(similar - names.begin());
    return std::nullopt;
}

// Whether the segment from a to b passes through the rectangle (Liang and
// Barsky's clipping).
bool crosses(MapPoint a, MapPoint b, const MapRect& r) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // A point of the segment is a + t * (b - a) with t from 0 to 1, and it is within side i where
    // p[i] * t <= q[i]. From x = -5 to x = 15 with west 0 and east 10, the west side gives t = -5
    // / -20 = 0.25 and the east side 15 / 20 = 0.75, so the part between them is inside.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.west, r.east - a.x, a.y - r.south, r.north - a.y};
    double from = 0, to = 1;
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side there is no t to divide for: the segment lies wholly beyond the
        // side, or the side does not limit it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        // Equal values pass, so a segment that only touches a corner counts as crossing.
        if (from > to) return false;
    }
    return true;
}

// The even-odd test of a point against every ring of a polygon feature.
bool inside(const VectorLayer& layer, const VectorLayer::Feature& feature, MapPoint q) {
    bool in = false;
    for (const VectorLayer::Part& ring : layer.partsOf(feature)) {
        const auto points = layer.pointsOf(ring);
        if (points.empty()) continue;
        // j trails i and starts at the last point, so the closing edge is tested too. Where the
        // ring repeats its first point, that edge has no length and is never counted.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const MapPoint a = points[i], b = points[j];
            // Treating a y equal to q.y as below on both ends counts a shared vertex consistently
            // and rules out a.y == b.y before the division. The flag runs on over all rings, so a
            // point in a hole is flipped twice and ends outside.
            if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
        }
    }
    return in;
}

}  // namespace

std::vector<std::string> attributeTexts(const VectorLayer& layer, std::string_view name) {
    const std::optional<std::size_t> index = attributeIndex(layer.attributeNames, name);
    if (!index) {
        std::string there;
        for (const std::string& n : layer.attributeNames) there += (there.empty() ? "" : ", ") + n;
        const std::string quoted(name);
        if (there.empty())
            failImport(layer.path, "属性「" + quoted + "」がありません（地物に属性がひとつもありません）。",
                       "there is no attribute \"" + quoted + "\" (the features have no attributes)");
        failImport(layer.path, "属性「" + quoted + "」がありません（属性は " + there + "）。",
                   "there is no attribute \"" + quoted + "\" (the attributes are " + there + ")");
    }
    // Starts with an empty text per feature, which stays where the attribute is absent. The texts
    // keep the order of layer.features.
    std::vector<std::string> texts(layer.features.size());
    for (std::size_t f = 0; f < layer.features.size(); ++f)
        for (const VectorLayer::Attribute& a : layer.attributesOf(layer.features[f]))
            if (a.name == *index) texts[f] = a.text;
    return texts;
}

Notice unplacedNotice(const VectorLayer& layer) {
    if (layer.unplaced == 0) return {};
    const std::string n = std::to_string(layer.unplaced);
    return {"ファイル \"" + layer.path + "\" の地物のうち " + n + " 個は、データの座標参照系に変換できないため表示しません。",
            layer.path + ": " + n + (layer.unplaced == 1 ? " feature cannot" : " features cannot") +
                " be transformed into the dataset's coordinate reference system and " +
                (layer.unplaced == 1 ? "is" : "are") + " not shown"};
}

bool meets(const VectorLayer& layer, const VectorLayer::Feature& feature, const MapRect& rect) {
    for (const VectorLayer::Part& part : layer.partsOf(feature)) {
        const auto points = layer.pointsOf(part);
        if (points.empty()) continue;
        // Settles parts of a single point, which have no segment to test. For the Point kind it is
        // the whole test, which relies on such parts having one point each.
        if (rect.contains(points[0])) return true;
        if (feature.kind == FeatureKind::Point) continue;
        for (std::size_t i = 1; i < points.size(); ++i)
            if (crosses(points[i - 1], points[i], rect)) return true;
        // A ring closes whether or not its file repeats the first point.
        if (feature.kind == FeatureKind::Polygon && crosses(points.back(), points.front(), rect)) return true;
    }
    // No outline reaches into the rectangle: a polygon covers all of it or none.
    return feature.kind == FeatureKind::Polygon && inside(layer, feature, {rect.west, rect.south});
}

}  // namespace tessel2
