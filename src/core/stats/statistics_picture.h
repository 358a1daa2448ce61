#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/render/rgb_image.h"

namespace tessel2 {

// The Histogram and the Scattergram windows share one layout: a client area
// of 639 x 440 pixels, the 400 x 400 plot at (232, 8), names and values to
// its left, division labels under it and to its left.
inline constexpr int StatisticsClientWidth = 639;
inline constexpr int StatisticsClientHeight = 440;
inline constexpr int PlotSize = 400;
inline constexpr int PlotLeft = 232;
inline constexpr int PlotTop = 8;
// A window may show figures under that area, in a read-out band of this
// height: the window grows by it, and the picture of the window (what Save
// Picture writes) stays the client area above it.
inline constexpr int ReadoutHeight = 56;
// The plot's background, grid lines and histogram bars.
inline constexpr Rgb PlotBackground{255, 255, 255};
inline constexpr Rgb GridLineColour{0, 0, 128};
inline constexpr Rgb BarColour{255, 0, 0};

enum class LabelAlignment { Left, Centre, Right };

// A label control of a statistics window, one line of text in the window's
// font. `width` is the room the window gives it: a left-aligned label starts
// at `left`; a right-aligned one ends at left + width; a centred one is
// centred on left + width / 2. A longer text grows away from that anchor
// (to the left, or to both sides).
struct WindowLabel {
    std::string name;  // the control's name ("lblVdiv4", "Label1")
    std::string text;  // empty when the run does not fill it
    int left = 0, top = 0, width = 0;
    LabelAlignment alignment = LabelAlignment::Left;
    bool operator==(const WindowLabel&) const = default;
};

// Where a label with a text of textWidth pixels stands: its left edge and width.
struct LabelBox {
    int left = 0, width = 0;
    bool operator==(const LabelBox&) const = default;
};
inline LabelBox placeLabel(const WindowLabel& label, int textWidth) {
    const int width = std::max(label.width, textWidth);
    switch (label.alignment) {
    case LabelAlignment::Left: return {label.left, width};
    case LabelAlignment::Right: return {label.left + label.width - width, width};
    case LabelAlignment::Centre: break;
    }
    return {label.left + label.width / 2 - width / 2, width};
}

// A band of plot columns, left <= px < right, and what the pointer resting
// on it is told (a histogram class and its count).
struct ColumnTip {
    int left = 0, right = 0;
    std::string text;
    bool operator==(const ColumnTip&) const = default;
};

// Everything a statistics window shows, as drawable data: the plot and every
// label (captions included) with its text and place; and its numbers.
struct StatisticsPicture {
    RgbImage plot{PlotSize, PlotSize, PlotBackground};
    std::vector<WindowLabel> labels;
    // The read-out's labels, placed in the window (their tops from
    // StatisticsClientHeight down); none for a window without one.
    std::vector<WindowLabel> readout;
    // What 編集 > ｺﾋﾟｰ puts on the clipboard while the window is active: its
    // numbers as TAB-separated lines ending in CR LF.
    std::string table;
    std::vector<ColumnTip> tips;

    // The label of that name; throws std::out_of_range when there is none.
    const WindowLabel& label(std::string_view name) const;
    WindowLabel& label(std::string_view name);
};

// The tip of plot column px, or nullptr.
const ColumnTip* columnTipAt(const std::vector<ColumnTip>& tips, int px);

// The labels both windows have: lblVdiv1..7 under the plot and lblHdiv1..7 to
// its left, empty.
std::vector<WindowLabel> divisionLabels();

// The dotted navy grid lines of XDivisions (2 or 4: the half, and the
// quarters for 4; 3: the thirds) and YDivisions (the same, across), and the
// texts of the labels at them: xText(1, 2) for the half mark, xText(1, 4),
// xText(3, 4), xText(1, 3), xText(2, 3) for the others; likewise yText.
using DivisionText = std::function<std::string(int numerator, int denominator)>;
void drawDivisions(StatisticsPicture& picture, int xDivisions, int yDivisions, const DivisionText& xText,
                   const DivisionText& yText);

}  // namespace tessel2
