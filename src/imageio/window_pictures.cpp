/*
 * Hands each painting request to the Qt module through qtPictures(), which loads the module on the
 * first call and throws Error when it cannot. Callers thus get pictures with text without touching
 * the port themselves.
 */
#include "imageio/window_pictures.h"

#include "imageio/qt_port.h"

namespace tessel2 {

using imageio::port::qtPictures;

RgbImage paintStatisticsWindow(const StatisticsPicture& picture) { return qtPictures().paintStatisticsWindow(picture); }

RgbImage paintBoxLegend(const BoxLegend& legend, int left, int clientWidth, int textPixels, int firstTextPixels) {
    return qtPictures().paintBoxLegend(legend, left, clientWidth, textPixels, firstTextPixels);
}

RgbImage paintLegendRow(const RgbImage& strip, int stripLeft, int stripTop, int top, int bottom, int clientWidth,
                        const std::vector<RowLabel>& labels) {
    return qtPictures().paintLegendRow(strip, stripLeft, stripTop, top, bottom, clientWidth, labels);
}

void drawTexts(RgbImage& picture, const std::vector<PictureText>& texts) {
    // Tested before qtPictures(), so a picture without texts does not load Qt.
    if (texts.empty()) return;
    qtPictures().paintTexts([&](imageio::port::TextPainter& painter) { painter.draw(picture, texts); });
}

}  // namespace tessel2
