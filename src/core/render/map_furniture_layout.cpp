/*
 * Draws a map's graticule, scale bar and north arrow straight into the picture, and collects the
 * texts that go with them without drawing any. The helpers share one image and one text list and
 * run in a fixed order, so the scale bar and the arrow lie over graticule lines they meet. A part
 * that is absent adds neither shapes nor texts.
 */
#include "core/render/map_furniture_layout.h"

#include <cmath>
#include <numbers>

#include "core/render/canvas.h"

namespace tessel2 {

namespace {

constexpr int LabelPixels = 12;
constexpr int TitlePixels = 18;
constexpr int ArrowLength = 36;

void drawGraticule(RgbImage& map, const Georeference& frame, const Graticule& g, std::vector<PictureText>& texts) {
    for (const GraticuleLine& line : g.lines) {
        // front() below needs at least one point.
        if (line.points.empty()) continue;
        WidePen pen(map, GraticuleColour, 1);
        const GridPosition first = gridPosition(frame, line.points.front());
        pen.moveTo(first.x, first.y);
        for (const MapPoint& p : line.points) {
            const GridPosition at = gridPosition(frame, p);
            pen.lineTo(at.x, at.y);
        }
        pen.dot();
    }
    for (const GraticuleLabel& label : g.labels) {
        const GridPosition at = gridPosition(frame, label.at);
        PictureText t{label.text, at.x, at.y, TextAlign::Centre, TextAlign::Centre, 0, LabelPixels, GraticuleColour};
        // The label starts centred on its place on the frame. Its edge then replaces the one
        // coordinate that runs across that edge, 2 pixels inside the picture, and the alignment
        // lets the text extend inwards instead of being cut off.
        switch (label.edge) {
            case FrameEdge::Top: t.y = 2, t.vertical = TextAlign::Start; break;
            case FrameEdge::Bottom: t.y = map.height() - 2, t.vertical = TextAlign::End; break;
            case FrameEdge::Left: t.x = 2, t.horizontal = TextAlign::Start; break;
            case FrameEdge::Right: t.x = map.width() - 2, t.horizontal = TextAlign::End; break;
        }
        texts.push_back(t);
    }
}

void drawScaleBar(RgbImage& map, const ScaleBar& bar, std::vector<PictureText>& texts) {
    const ScaleBarPlace p = scaleBarPlace(bar, map.height());
    // The halo goes first because the ink covers its middle, leaving a white rim of 2 pixels.
    fillRect(map, p.left - 2, p.top - 2, p.right + 2, p.bottom + 2, FurnitureHalo);
    fillRect(map, p.left, p.top, p.right, p.bottom, FurnitureInk);
    texts.push_back({bar.text, (p.left + p.right) / 2.0, p.top - 3.0, TextAlign::Centre, TextAlign::End, 0,
                     LabelPixels, FurnitureInk});
}

void drawNorthArrow(RgbImage& map, double degrees, std::vector<PictureText>& texts) {
    // The arrow's foot, its head ArrowLength pixels towards true north.
    const double footX = map.width() - FurnitureMargin - 14.0, footY = FurnitureMargin + 18.0 + ArrowLength;
    // The angle runs clockwise from up while y grows downwards, hence the sine for x and the
    // negated cosine for y: 0 degrees gives (0, -1), straight up, and 90 degrees gives (1, 0), to
    // the right.
    const double a = degrees * std::numbers::pi / 180;
    const double dx = std::sin(a), dy = -std::cos(a);
    const double headX = footX + dx * ArrowLength, headY = footY + dy * ArrowLength;
    // The whole arrow is drawn in the halo colour before any ink, otherwise a barb's halo would
    // cut into the finished shaft.
    for (const auto& [colour, width] : {std::pair{FurnitureHalo, 5}, std::pair{FurnitureInk, 2}}) {
        WidePen shaft(map, colour, width);
        shaft.moveTo(footX, footY);
        shaft.lineTo(headX, headY);
        shaft.dot();
        // The head's two barbs.
        for (const double side : {-1.0, 1.0}) {
            WidePen barb(map, colour, width);
            barb.moveTo(headX, headY);
            // Each barb ends 10 pixels back along the shaft and 6 to one side, along the
            // perpendicular (-dy, dx). For an arrow pointing up that is 10 below the head and 6 to
            // its left or right.
            barb.lineTo(headX - dx * 10 + side * -dy * 6, headY - dy * 10 + side * dx * 6);
            barb.dot();
        }
    }
    texts.push_back({"N", headX + dx * 4, headY + dy * 4, TextAlign::Centre, TextAlign::End, 0, LabelPixels,
                     FurnitureInk});
}

}  // namespace

ScaleBarPlace scaleBarPlace(const ScaleBar& bar, int pictureHeight) {
    // With 100.4 pixels and a picture 600 high, the bar runs from (12, 582) to (112, 588).
    const int length = static_cast<int>(std::lround(bar.pixels));
    const int bottom = pictureHeight - FurnitureMargin;
    return {FurnitureMargin, bottom - ScaleBarHeight, FurnitureMargin + length, bottom};
}

std::vector<PictureText> drawFurnitureShapes(RgbImage& map, const MapFurniture& f) {
    std::vector<PictureText> texts;
    if (f.graticule) drawGraticule(map, f.frame, *f.graticule, texts);
    if (f.scaleBar) drawScaleBar(map, *f.scaleBar, texts);
    if (f.northDegrees) drawNorthArrow(map, *f.northDegrees, texts);
    if (!f.title.empty())
        texts.push_back({f.title, map.width() / 2.0, 6, TextAlign::Centre, TextAlign::Start, 0, TitlePixels,
                         FurnitureInk});
    return texts;
}

}  // namespace tessel2
