#include "core/stats/statistics_picture.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/render/canvas.h"

namespace tessel2 {

const WindowLabel& StatisticsPicture::label(std::string_view name) const {
    const auto found = std::find_if(labels.begin(), labels.end(), [&](const WindowLabel& l) { return l.name == name; });
    if (found == labels.end()) throw std::out_of_range("no label " + std::string(name));
    return *found;
}

WindowLabel& StatisticsPicture::label(std::string_view name) {
    return const_cast<WindowLabel&>(std::as_const(*this).label(name));
}

const ColumnTip* columnTipAt(const std::vector<ColumnTip>& tips, int px) {
    const auto found =
        std::find_if(tips.begin(), tips.end(), [px](const ColumnTip& t) { return t.left <= px && px < t.right; });
    return found == tips.end() ? nullptr : &*found;
}

std::vector<WindowLabel> divisionLabels() {
    // The plot's pixel columns 99, 133, 199, 266 and 299 are the window's
    // 331, 365, 431, 498 and 531: the centred labels are centred on their
    // lines. The right-aligned ones end at the plot's right end (632) and 8
    // pixels left of the plot (224).
    using enum LabelAlignment;
    return {
        {"lblVdiv1", "", 234, 416, 0, Left},    {"lblVdiv2", "", 320, 416, 22, Centre},
        {"lblVdiv3", "", 352, 416, 26, Centre}, {"lblVdiv4", "", 424, 416, 14, Centre},
        {"lblVdiv5", "", 480, 416, 36, Centre}, {"lblVdiv6", "", 520, 416, 22, Centre},
        {"lblVdiv7", "", 624, 416, 8, Right},   {"lblHdiv1", "", 216, 392, 8, Right},
        {"lblHdiv2", "", 218, 296, 6, Right},   {"lblHdiv3", "", 218, 264, 6, Right},
        {"lblHdiv4", "", 218, 200, 6, Right},   {"lblHdiv5", "", 218, 136, 6, Right},
        {"lblHdiv6", "", 218, 96, 6, Right},    {"lblHdiv7", "", 218, 8, 6, Right},
    };
}

void drawDivisions(StatisticsPicture& picture, int xDivisions, int yDivisions, const DivisionText& xText,
                   const DivisionText& yText) {
    Pen pen(picture.plot, GridLineColour, PenStyle::Dotted);
    // The labels of one axis by their marks: the half, a quarter, three
    // quarters, a third, two thirds.
    struct Marks {
        const char* half;
        const char* quarter;
        const char* threeQuarters;
        const char* third;
        const char* twoThirds;
    };
    const auto divide = [&](int divisions, const Marks& names, const DivisionText& text, auto line) {
        const auto label = [&](const char* name, int numerator, int denominator) {
            picture.label(name).text = text(numerator, denominator);
        };
        if (divisions == 2 || divisions == 4) {
            label(names.half, 1, 2);
            line(199);
            if (divisions == 4) {
                label(names.quarter, 1, 4);
                label(names.threeQuarters, 3, 4);
                line(99);
                line(299);
            }
        } else if (divisions == 3) {
            label(names.third, 1, 3);
            label(names.twoThirds, 2, 3);
            line(133);
            line(266);
        }
    };
    // The lines lie at the same places across as down; the vertical axis
    // counts from the bottom, so its quarter label (lblHdiv2) is beside the
    // line at 299.
    divide(xDivisions, {"lblVdiv4", "lblVdiv2", "lblVdiv6", "lblVdiv3", "lblVdiv5"}, xText, [&](int x) {
        pen.moveTo(x, 0);
        pen.lineTo(x, 399);
    });
    divide(yDivisions, {"lblHdiv4", "lblHdiv2", "lblHdiv6", "lblHdiv3", "lblHdiv5"}, yText, [&](int y) {
        pen.moveTo(0, y);
        pen.lineTo(399, y);
    });
}

}  // namespace tessel2
