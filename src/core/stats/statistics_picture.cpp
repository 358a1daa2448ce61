#include "core/stats/statistics_picture.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/render/canvas.h"

namespace tessel2 {

LabelBox placeLabel(const WindowLabel& label, int textWidth) {
    const int width = std::max(label.width, textWidth);
    switch (label.alignment) {
    case LabelAlignment::Left: return {label.left, width};
    case LabelAlignment::Right: return {label.left + label.width - width, width};
    case LabelAlignment::Centre: break;
    }
    return {label.left + label.width / 2 - width / 2, width};
}

const WindowLabel& StatisticsPicture::label(std::string_view name) const {
    const auto found = std::find_if(labels.begin(), labels.end(), [&](const WindowLabel& l) { return l.name == name; });
    if (found == labels.end()) throw std::out_of_range("no label " + std::string(name));
    return *found;
}

WindowLabel& StatisticsPicture::label(std::string_view name) {
    return const_cast<WindowLabel&>(std::as_const(*this).label(name));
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
    const auto vertical = [&](int x) {
        pen.moveTo(x, 0);
        pen.lineTo(x, 399);
    };
    const auto horizontal = [&](int y) {
        pen.moveTo(0, y);
        pen.lineTo(399, y);
    };
    const auto set = [&](const char* name, const std::string& text) { picture.label(name).text = text; };

    if (xDivisions == 2 || xDivisions == 4) {
        set("lblVdiv4", xText(1, 2));
        vertical(199);
        if (xDivisions == 4) {
            set("lblVdiv2", xText(1, 4));
            set("lblVdiv6", xText(3, 4));
            vertical(99);
            vertical(299);
        }
    } else if (xDivisions == 3) {
        set("lblVdiv3", xText(1, 3));
        set("lblVdiv5", xText(2, 3));
        vertical(133);
        vertical(266);
    }

    if (yDivisions == 2 || yDivisions == 4) {
        set("lblHdiv4", yText(1, 2));
        horizontal(199);
        if (yDivisions == 4) {
            set("lblHdiv2", yText(1, 4));
            set("lblHdiv6", yText(3, 4));
            horizontal(99);
            horizontal(299);
        }
    } else if (yDivisions == 3) {
        set("lblHdiv3", yText(1, 3));
        set("lblHdiv5", yText(2, 3));
        horizontal(133);
        horizontal(266);
    }
}

}  // namespace tessel2
