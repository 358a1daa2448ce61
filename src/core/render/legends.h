#pragma once

#include <string>
#include <vector>

#include "core/render/class_division.h"
#include "core/render/color_scales.h"
#include "core/render/legend_file.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// The colour strip under a map: 256 x 25 pixels, entry i in column i, from
// the lower bound on the left to the upper bound on the right.
RgbImage DrawLegendStrip(const TColorTable& colours);

// The boxes and texts of a class or category legend, as the view windows
// place them: box k is the window's shpCatBox control of number k, text k its
// lblCat control of number k. Positions are pixels of the window's client area.
struct LegendBox {
    int number = 0;
    int left = 0, top = 0, width = 25, height = 25;
    Rgb colour;
};
struct LegendText {
    int number = 0;
    std::string text;
    int left = 0, top = 0;
};
struct BoxLegend {
    std::vector<LegendBox> boxes;
    std::vector<LegendText> texts;
};

// Top of the box and text controls of number k, as the windows lay them out.
inline int legendRowTop(int k) { return 8 + 32 * k; }
// The text of number 0 is set in the system font at 8 pixels; the others in the window's font.
inline constexpr int SmallLegendTextPixels = 8;

// Class boxes beside a map of width W: one column of boxes 33 high, 32 apart,
// for classes 1..n (only when there are at least two), the two title lines,
// and each dividing value beside the border between its two classes.
BoxLegend DrawClassLegend(int W, const std::vector<Rgb>& boxColours, const std::string& firstLine,
                          const std::string& secondLine, const std::vector<float>& D);

// Category boxes and names beside a picture of width W for the categories
// 1..min(CategoryCount, 15). `boxColour` turns a category's colour into its box
// colour (the plane map shows it as it is, the drapes shaded).
BoxLegend DrawCategoryLegend(int W, const CategoryLegend& legend, Rgb (*boxColour)(Rgb) = nullptr);

}  // namespace tessel2
