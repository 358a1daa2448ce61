#pragma once

#include <functional>

#include "core/render/rgb_image.h"
#include "core/stats/statistics_picture.h"

namespace tessel2 {

// Pictures with text, painted by Qt as the windows paint them.

// Runs `paint` with a QGuiApplication in place (text needs fonts, and fonts
// a QGuiApplication): the program's own, or one made for the call on Qt's
// offscreen platform, so that a picture needs no display.
void withGuiApplication(const std::function<void()>& paint);

// The family of the windows' proportional font (what "ＭＳ Ｐゴシック" stands for).
inline constexpr const char* WindowFontFamily = "IPAPGothic";

// The client area of a statistics window as the window paints it: the face
// colour, every label in the window font (12 pixels, black), the plot at
// (232, 8). Save Picture of the window gives the same pixels.
RgbImage paintStatisticsWindow(const StatisticsPicture& picture);

}  // namespace tessel2
