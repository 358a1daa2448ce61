#pragma once

#include <string>
#include <vector>

#include "core/render/legends.h"
#include "core/render/picture_text.h"
#include "core/render/rgb_image.h"
#include "core/stats/statistics_picture.h"

namespace tessel2 {

// Pictures with text, painted by Qt as the windows paint them. Text needs
// Qt's GUI library and its fonts: they are loaded on the first such picture
// (see qt_port.h), and a picture needs no display.

// The family of the windows' proportional font (what "ＭＳ Ｐゴシック" stands for).
inline constexpr const char* WindowFontFamily = "IPAPGothic";

// The client area of a statistics window as the window paints it: the face
// colour, every label in the window font (12 pixels, black), the plot at
// (232, 8). Save Picture of the window gives the same pixels.
RgbImage paintStatisticsWindow(const StatisticsPicture& picture);

// The class or category boxes and texts as the window shows them, on the
// window's background, cut out from the legend column: `left` is the column's
// left edge in the window, `clientWidth` the window's width; text number 0 in
// `firstTextPixels`, the others in `textPixels`.
RgbImage paintBoxLegend(const BoxLegend& legend, int left, int clientWidth, int textPixels, int firstTextPixels);

// A label of a window's legend row: its text at (left, top), `width` pixels
// wide (0: as wide as its text), right-aligned when `right`.
struct RowLabel {
    std::string text;
    int left = 0, top = 0, width = 0;
    bool right = false;
};
// A window's legend row: the colour strip at (stripLeft, stripTop) and the
// labels on the window's background, cut from `top` down to `bottom`; all
// positions are the window's.
RgbImage paintLegendRow(const RgbImage& strip, int stripLeft, int stripTop, int top, int bottom, int clientWidth,
                        const std::vector<RowLabel>& labels);

// Texts drawn into a picture in the windows' proportional font, each in its
// colour and size at its anchor, antialiased over what lies beneath (a
// window and the batch tool draw the same pixels: the font's hinting and
// antialiasing are fixed here, not taken from the desktop's settings).
void drawTexts(RgbImage& picture, const std::vector<PictureText>& texts);

}  // namespace tessel2
