/*
 * Draws contour lines into a map picture and works out where their height labels stand. Label
 * places are settled first, from the index contours alone; the pixels under each label and its gap
 * go into a mask, and the lines are then stroked with that mask as keep-out, so the labels must
 * come before the lines. The label texts are not drawn here but returned to the caller.
 */
#include "core/terrain/contour_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/dataset/format_value.h"
#include "core/render/canvas.h"
#include "core/terrain/label_placement.h"

namespace tessel2 {

namespace {

// The index contours with their points in picture pixels, as the label
// placement takes them.
ContourSet indexLinesInPicture(const ContourSet& lines, const CellsToPicture& place) {
    ContourSet index;
    for (const ContourLine& line : lines.lines) {
        if (!line.index) continue;
        ContourLine copy = line;
        // The new set holds index lines only, so the start offset is rebased before the points are
        // appended: of lines with 5, 7 and 4 points, the middle one not an index, the third starts
        // at 5 instead of 12.
        copy.first = static_cast<std::uint32_t>(index.points.size());
        for (const ContourPoint& p : lines.pointsOf(line)) index.points.push_back({place.x(p.x), place.y(p.y)});
        index.lines.push_back(copy);
    }
    return index;
}

// Marks the pixels whose centres lie in a label's box and its gaps.
void addRoom(PixelMask& room, const LabelPlace& place, const LabelBox& box, double gap, int width, int height) {
    const double ux = std::cos(place.angle), uy = std::sin(place.angle);
    const double halfWidth = box.width / 2 + gap, halfHeight = box.height / 2 + gap;
    // Half the extents of the upright rectangle around the turned box: with half sizes 20 and 8 at
    // a quarter turn, reachX is 8 and reachY 20.
    const double reachX = halfWidth * std::abs(ux) + halfHeight * std::abs(uy);
    const double reachY = halfWidth * std::abs(uy) + halfHeight * std::abs(ux);
    const int left = std::max(0, static_cast<int>(std::floor(place.x - reachX)));
    const int right = std::min(width - 1, static_cast<int>(std::ceil(place.x + reachX)));
    const int top = std::max(0, static_cast<int>(std::floor(place.y - reachY)));
    const int bottom = std::min(height - 1, static_cast<int>(std::ceil(place.y + reachY)));
    for (int py = top; py <= bottom; ++py)
        for (int px = left; px <= right; ++px) {
            const double dx = px + 0.5 - place.x, dy = py + 0.5 - place.y;
            // The offset is projected onto the text's direction and its perpendicular, which drops
            // the rectangle's corners outside the turned box.
            if (std::abs(dx * ux + dy * uy) <= halfWidth && std::abs(dy * ux - dx * uy) <= halfHeight) room.add(px, py);
        }
}

}  // namespace

std::string contourLabelText(double level) { return FormatValue(static_cast<float>(level)); }

std::vector<ContourLabel> drawContourLines(RgbImage& map, const MapGrid& grid, const ContourSet& lines,
                                           const ContourStyle& style, const MeasureText& measure) {
    const CellsToPicture place = cellsToPicture(grid);
    std::vector<ContourLabel> labels;
    std::optional<PixelMask> room;
    if (style.labels) {
        room.emplace(map.width(), map.height());
        const ContourSet index = indexLinesInPicture(lines, place);
        // Lines come level by level: each level's text is measured once.
        std::vector<LabelBox> boxes;
        std::vector<std::string> texts;
        for (const ContourLine& line : index.lines) {
            std::string text = contourLabelText(line.level);
            // Texts and boxes get one entry for every index line, repeated or not, because
            // placeLabels' results index both by line.
            if (texts.empty() || text != texts.back()) {
                const TextSize size = measure(text, ContourLabelPixels);
                boxes.push_back({size.width, size.height});
            } else {
                boxes.push_back(boxes.back());
            }
            texts.push_back(std::move(text));
        }
        const LabelRules rules{static_cast<double>(map.width()), static_cast<double>(map.height())};
        for (const LabelPlace& p : placeLabels(index, boxes, rules)) {
            const LabelBox& box = boxes[p.line];
            addRoom(*room, p, box, rules.gap, map.width(), map.height());
            PictureText text;
            text.text = texts[p.line];
            text.x = p.x;
            text.y = p.y;
            text.horizontal = text.vertical = TextAlign::Centre;
            text.angle = p.angle;
            text.pixels = ContourLabelPixels;
            text.colour = style.colour;
            labels.push_back({std::move(text), {box.width, box.height}});
        }
    }
    // A label exists only if the mask was built, so the dereference holds; without labels the
    // lines run unbroken.
    const PixelMask* keepOut = labels.empty() ? nullptr : &*room;
    for (const ContourLine& line : lines.lines) {
        const auto points = lines.pointsOf(line);
        if (points.empty()) continue;
        WidePen pen(map, style.colour, line.index ? style.indexWidth : style.width, keepOut);
        pen.moveTo(place.x(points[0].x), place.y(points[0].y));
        // No segment back to the first point is added, so a closed line's points must themselves
        // end where they began.
        for (size_t i = 1; i < points.size(); ++i) pen.lineTo(place.x(points[i].x), place.y(points[i].y));
        if (!line.closed) pen.dot();
    }
    return labels;
}

}  // namespace tessel2
