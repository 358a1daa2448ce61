/*
 * Builds the keys that stand beside or under a map: a colour strip for continuous scales, and
 * lists of positioned boxes and texts for classes and categories. Only the strip is painted here;
 * the box legends are plain data, placed from the picture width W and the common row spacing.
 */
#include "core/render/legends.h"

#include <algorithm>

#include "core/dataset/format_value.h"
#include "core/render/canvas.h"

namespace tessel2 {

RgbImage DrawLegendStrip(const TColorTable& colours) {
    RgbImage strip(256, 25);
    for (int i = 0; i < 256; ++i) {
        Pen pen(strip, colours[i]);
        pen.moveTo(i, 0);
        // The strip ends at row 24, so a line to 40 fills the column whether or not the pen paints
        // its end point.
        pen.lineTo(i, 40);
    }
    return strip;
}

BoxLegend DrawClassLegend(int W, const std::vector<Rgb>& boxColours, const std::string& firstLine,
                          const std::string& secondLine, const std::vector<float>& D) {
    BoxLegend legend;
    const int n = static_cast<int>(boxColours.size());
    if (n >= 2)
        for (int k = 1; k <= n; ++k)
            legend.boxes.push_back({k + 1, W + 16, legendRowTop(k + 1), 25, 33, boxColours[k - 1]});
    legend.texts.push_back({0, firstLine, W + 16, legendRowTop(0)});
    legend.texts.push_back({1, secondLine, W + 16, legendRowTop(1)});
    // D must hold at least n - 1 values. For k = 1 the box starts at 72 and the next at 104; the
    // text at 96 straddles that border.
    for (int k = 1; k <= n - 1; ++k) legend.texts.push_back({k + 1, FormatValue(D[k - 1]), W + 48, legendRowTop(k + 1) + 24});
    return legend;
}

BoxLegend DrawCategoryLegend(int W, const CategoryLegend& categories, Rgb (*boxColour)(Rgb)) {
    BoxLegend legend;
    // Category 0 gets no box, and rows start at 0 for category 1.
    const int count = std::min(categories.CategoryCount, 15);
    for (int k = 1; k <= count; ++k) {
        const Category& c = categories.LegendCategories[k];
        // A category no line defined keeps colour 0 and no text: a black box.
        const Rgb colour = colorFromCode(c.colorCode);
        legend.boxes.push_back({k - 1, W + 16, legendRowTop(k - 1), 25, 25, boxColour ? boxColour(colour) : colour});
        legend.texts.push_back({k - 1, c.catName, W + 48, legendRowTop(k - 1)});
    }
    return legend;
}

}  // namespace tessel2
