/*
 * Reads an overlay's style from text and writes it back, keeps the labels that go with the style,
 * and paints vector features into a map picture. A style is parsed pair by pair, and a pair that
 * cannot be read ends in an Error. restyle sets an overlay's style and labels together, so drawing
 * can look a label up by its feature's index. Drawing turns map points into fractional pixel
 * positions, paints dots or pen strokes, and hands back the labels unpainted for the caller to put
 * on top.
 */
#include "core/render/vector_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/error.h"
#include "core/render/canvas.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

// Does not return, so the parsers below can use a value right after checking it.
[[noreturn]] void refuseStyle(std::string_view pair, const std::string& japaneseWhy, const std::string& englishWhy) {
    throw Error("重ね合わせのスタイル「" + std::string(pair) + "」が読めません（" + japaneseWhy + "）。",
                "the overlay style \"" + std::string(pair) + "\" cannot be read (" + englishWhy + ")");
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length is tested first, which keeps the digit positions 1 to 6 in range. "#d00000" gives red
// 13 * 16 + 0 = 208.
Rgb parseColour(std::string_view pair, std::string_view text) {
    if (text.size() != 7 || text[0] != '#')
        refuseStyle(pair, "色は #rrggbb の形で書いてください", "a colour is written #rrggbb");
    int channel[3];
    for (int i = 0; i < 3; ++i) {
        const int high = hexDigit(text[1 + 2 * i]), low = hexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) refuseStyle(pair, "色は #rrggbb の形で書いてください", "a colour is written #rrggbb");
        channel[i] = high * 16 + low;
    }
    return {static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[1]),
            static_cast<std::uint8_t>(channel[2])};
}

// Both 1 and `highest` are accepted.
int parsePixels(std::string_view pair, std::string_view text, int highest) {
    const std::optional<std::int32_t> n = parseInteger(text);
    if (!n || *n < 1 || *n > highest)
        refuseStyle(pair, "1 から " + std::to_string(highest) + " までの整数で書いてください",
                    "a whole number from 1 to " + std::to_string(highest));
    return *n;
}

struct PixelPoint {
    double x, y;
};

PixelPoint pixelOf(const Georeference& frame, MapPoint p) {
    const GridPosition at = gridPosition(frame, p);
    return {at.x, at.y};
}

void drawDot(RgbImage& map, PixelPoint p, int size, Rgb colour) {
    // The pixel that holds the point is the dot's centre, so that a point
    // at a cell's centre marks that cell's pixels whatever the dot's size.
    const double cx = std::floor(p.x), cy = std::floor(p.y);
    // Written as a negation so that NaN is turned away too. The bound keeps the casts to int, and
    // the offsets added to them, from overflowing.
    if (!(std::abs(cx) < 1e9 && std::abs(cy) < 1e9)) return;
    const int x0 = static_cast<int>(cx), y0 = static_cast<int>(cy);
    const double radius = size / 2.0;
    // Size 7 gives radius 3.5 and reach 3: offset (3, 1) is painted, as 10 <= 12.25, and (3, 2) is
    // not, as 13 is more.
    const int reach = size / 2;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (dx * dx + dy * dy <= radius * radius) setPixel(map, x0 + dx, y0 + dy, colour);
}

void drawPolyline(RgbImage& map, const Georeference& frame, std::span<const MapPoint> points, int width,
                  Rgb colour, bool closed) {
    if (points.empty()) return;
    WidePen pen(map, colour, width);
    const PixelPoint first = pixelOf(frame, points.front());
    pen.moveTo(first.x, first.y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const PixelPoint p = pixelOf(frame, points[i]);
        pen.lineTo(p.x, p.y);
    }
    // A ring whose last point repeats its first is closed already; otherwise the closing edge is
    // added here.
    if (closed && points.size() > 1 && !(points.back() == points.front())) pen.lineTo(first.x, first.y);
    pen.dot();
}

// Where a feature's label goes, in pixels.
PixelPoint labelAnchor(const Georeference& frame, const VectorLayer& layer, const VectorLayer::Feature& f,
                       const OverlayStyle& style) {
    // The first part alone places the label. The feature must have one, which drawOverlayFeatures
    // checks before calling.
    const auto parts = layer.partsOf(f);
    const auto points = layer.pointsOf(parts.front());
    switch (f.kind) {
        case FeatureKind::Point: {
            const PixelPoint p = pixelOf(frame, points.front());
            // From the centre of the dot's pixel, past its radius and a gap of 3: x = 10.7 with
            // size 7 gives 10 + 0.5 + 3.5 + 3 = 17.
            return {std::floor(p.x) + 0.5 + style.pointSize / 2.0 + 3, std::floor(p.y) + 0.5};
        }
        case FeatureKind::Line: {
            // Beside the line, not on it.
            const PixelPoint p = pixelOf(frame, points[points.size() / 2]);
            return {p.x + 6, p.y - 8};
        }
        case FeatureKind::Polygon: {
            // Starts inside out, so that the first vertex replaces all four bounds.
            MapRect r{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                      std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
            for (const MapPoint& p : points) {
                r.west = std::min(r.west, p.x);
                r.east = std::max(r.east, p.x);
                r.south = std::min(r.south, p.y);
                r.north = std::max(r.north, p.y);
            }
            return pixelOf(frame, {(r.west + r.east) / 2, (r.south + r.north) / 2});
        }
    }
    return {};
}

}  // namespace

// Pairs apply from left to right, so a repeated key keeps its last value. Empty text gives the
// defaults and one trailing comma is accepted, but an empty pair before a comma is refused.
OverlayStyle parseOverlayStyle(std::string_view text) {
    OverlayStyle style;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view pair = text.substr(0, comma);
        // Without the test for npos, npos + 1 would wrap to 0 and the last pair would be read
        // forever.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            refuseStyle(pair, "key=value の形で書いてください", "write key=value");
        const std::string_view key = pair.substr(0, equals), value = pair.substr(equals + 1);
        if (key == "color" || key == "colour")
            style.colour = parseColour(pair, value);
        else if (key == "width")
            style.width = parsePixels(pair, value, MaxOverlayWidth);
        else if (key == "size")
            style.pointSize = parsePixels(pair, value, MaxOverlayPointSize);
        else if (key == "label")
            style.label = std::string(value);
        else
            refuseStyle(pair, "使えるのは color, width, size, label です", "the keys are color, width, size and label");
    }
    return style;
}

// Eight characters hold '#', six digits and the terminating zero.
std::string colourText(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

std::string overlayStyleText(const OverlayStyle& s) {
    return "color=" + colourText(s.colour) + ",width=" + std::to_string(s.width) +
           ",size=" + std::to_string(s.pointSize) + ",label=" + s.label;
}

VectorOverlay makeOverlay(VectorLayer layer, const OverlayStyle& style) {
    VectorOverlay overlay{std::move(layer), {}, true, {}};
    restyle(overlay, style);
    return overlay;
}

// The labels are read before the overlay is touched: if the attribute is refused, the old style
// and labels stay together. An empty label name clears the labels.
void restyle(VectorOverlay& overlay, const OverlayStyle& style) {
    std::vector<std::string> labels;
    if (!style.label.empty()) labels = attributeTexts(overlay.layer, style.label);
    overlay.style = style;
    overlay.labels = std::move(labels);
}

// Overlays are painted in the order given, so later ones cover earlier ones.
std::vector<PictureText> drawOverlayFeatures(RgbImage& map, const Georeference& frame,
                                             std::span<const VectorOverlay> overlays) {
    std::vector<PictureText> labels;
    for (const VectorOverlay& overlay : overlays) {
        if (!overlay.visible) continue;
        const VectorLayer& layer = overlay.layer;
        const OverlayStyle& style = overlay.style;
        for (std::size_t i = 0; i < layer.features.size(); ++i) {
            const VectorLayer::Feature& f = layer.features[i];
            for (const VectorLayer::Part& part : layer.partsOf(f)) {
                const auto points = layer.pointsOf(part);
                if (f.kind == FeatureKind::Point)
                    for (const MapPoint& p : points) drawDot(map, pixelOf(frame, p), style.pointSize, style.colour);
                else
                    drawPolyline(map, frame, points, style.width, style.colour, f.kind == FeatureKind::Polygon);
            }
            // The label list is empty when the style names no attribute, hence the test of the
            // index.
            if (i >= overlay.labels.size() || overlay.labels[i].empty() || f.partCount == 0) continue;
            const PixelPoint at = labelAnchor(frame, layer, f, style);
            // Drops the label alone, as the feature is already drawn; a NaN anchor fails the test
            // too.
            if (!(at.x >= 0 && at.y >= 0 && at.x < map.width() && at.y < map.height())) continue;
            const bool beside = f.kind != FeatureKind::Polygon;
            labels.push_back({overlay.labels[i], at.x, at.y, beside ? TextAlign::Start : TextAlign::Centre,
                              TextAlign::Centre, 0, OverlayLabelPixels, style.colour});
        }
    }
    return labels;
}

}  // namespace tessel2
