/*
 * Draws the layers of the terrain pictures that carry text in two stages: core routines draw the
 * shapes and lay out the texts, then Qt's module paints those texts. Contours and peak labels
 * depend on measured text sizes for their placing, so they measure, place and draw within one
 * paintTexts session. Overlays, furniture and the profile graph get their texts back already
 * placed and hand them to drawTexts. The given picture is changed in place; only the profile graph
 * is made here.
 */
#include "imageio/terrain_pictures.h"

#include <cmath>

#include "core/dataset/format_value.h"
#include "core/render/canvas.h"
#include "imageio/qt_port.h"
#include "imageio/window_pictures.h"

namespace tessel2 {

using imageio::port::qtPictures;
using imageio::port::TextPainter;

namespace {

std::vector<PictureText> textsOf(const std::vector<ContourLabel>& labels) {
    std::vector<PictureText> texts;
    for (const ContourLabel& l : labels) texts.push_back(l.text);
    return texts;
}

}  // namespace

std::vector<ContourLabel> drawContours(RgbImage& map, const MapGrid& grid, const ContourSet& lines,
                                       const ContourStyle& style) {
    // Without labels no text has to be measured, so this path passes an empty measuring function
    // and never calls for the Qt module.
    if (!style.labels) return drawContourLines(map, grid, lines, style, {});
    std::vector<ContourLabel> labels;
    qtPictures().paintTexts([&](TextPainter& painter) {
        labels = drawContourLines(map, grid, lines, style,
                                  [&](const std::string& text, int pixels) { return painter.measure(text, pixels); });
        // The texts go on after drawContourLines has returned, so they lie over its lines.
        if (!labels.empty()) painter.draw(map, textsOf(labels));
    });
    return labels;
}

void drawVectorOverlays(RgbImage& map, const Georeference& frame, std::span<const VectorOverlay> overlays) {
    const std::vector<PictureText> labels = drawOverlayFeatures(map, frame, overlays);
    if (!labels.empty()) drawTexts(map, labels);
}

void drawMapFurniture(RgbImage& map, const MapFurniture& furniture) {
    const std::vector<PictureText> texts = drawFurnitureShapes(map, furniture);
    if (!texts.empty()) drawTexts(map, texts);
}

std::string peakLabelText(std::string_view name, float height) {
    std::string text(name);
    if (!text.empty()) text += ' ';
    return text + FormatValue(height) + " m";
}

std::vector<PeakLabel> drawPeakLabels(RgbImage& panorama, const std::vector<PeakInView>& peaks,
                                      const std::vector<std::string>& names) {
    std::vector<PeakLabel> labels;
    // Leaves before qtPictures(), so a panorama without peaks does not load the Qt module.
    if (peaks.empty()) return labels;
    constexpr int Pixels = 12;
    qtPictures().paintTexts([&](TextPainter& painter) {
        // Both lists get one entry per peak, in the order of `peaks`: a placed label finds its
        // text again through l.peak, so no peak may be skipped here.
        std::vector<std::string> texts;
        std::vector<LabelSize> sizes;
        for (size_t i = 0; i < peaks.size(); ++i) {
            texts.push_back(peakLabelText(i < names.size() ? names[i] : "", peaks[i].summit.height));
            const TextSize size = painter.measure(texts.back(), Pixels);
            // Rounded up so that the box is never smaller than its text: a width of 41.2 takes 42
            // pixels.
            sizes.push_back({static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height))});
        }
        labels = placePeakLabels(peaks, sizes);
        std::vector<PictureText> drawn;
        for (const PeakLabel& l : labels) {
            fillRect(panorama, l.lineX, l.lineTop, l.lineX + 1, l.lineBottom + 1, PeakLabelColour);
            // The anchor is the middle of the box; dividing by 2.0 keeps the half pixel, so x 10
            // and width 41 give 30.5.
            drawn.push_back({texts[l.peak], l.x + l.width / 2.0, l.y + l.height / 2.0, TextAlign::Centre,
                             TextAlign::Centre, 0, Pixels, PeakLabelColour});
        }
        // Painted once all the lines are filled, so that no label's line crosses over a text.
        if (!drawn.empty()) painter.draw(panorama, drawn);
    });
    return labels;
}

RgbImage drawProfileGraph(const Profile& profile, const ProfileGraphParams& p) {
    // One layout serves both the lines and the texts, which keeps the texts beside what they
    // label.
    const ProfileGraph graph = profileGraph(profile, p);
    RgbImage picture = drawProfileGraphLines(profile, graph, p);
    drawTexts(picture, profileGraphTexts(profile, graph, p));
    return picture;
}

}  // namespace tessel2
