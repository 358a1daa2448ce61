#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/render/rgb_image.h"

namespace tessel2 {

inline constexpr int MaxLegendCode = 200;
inline constexpr int MaxCategory = 16;

// One category of a legend file.
struct Category {
    std::int32_t num = -1;        // the category number; -1 while no line defined it
    std::uint32_t colorCode = 0;  // B * 65536 + G * 256 + R
    std::string catName;          // the legend text (UTF-8)
};

// A legend file read: which data code belongs to which category, and each
// category's colour and text.
struct CategoryLegend {
    std::array<Category, MaxCategory + 1> LegendCategories;
    std::array<std::int32_t, MaxLegendCode + 1> CodeToCategory;
    std::int32_t CategoryCount = 0;  // the highest category number read
    std::int32_t L = 0;              // lines read

    CategoryLegend() { CodeToCategory.fill(-1); }

    // The colour of a cell value: the colour of the category of code
    // Trunc(v), if that code is listed and not above the line count L.
    // Nothing otherwise: such a cell repeats the colour painted before it.
    std::optional<Rgb> colorOf(float v) const;
    // The category number of a cell value under the same rule.
    std::optional<int> categoryOf(float v) const;
};

// Reads a legend file: one entry per line, fields separated by TAB: data
// code (0..200), category number (0..16), and optionally the colour and the
// legend text (the rest of the line). Integers are decimal, or hexadecimal
// after "$". A category takes its colour and text from the first line that
// gives them. Texts are CP932 on disk. A line that does not parse, or whose
// code, category or colour is out of range, is refused with an Error naming
// the file and the line.
CategoryLegend parseLegendFile(std::string_view bytes, const std::string& name);
CategoryLegend readLegendFile(const std::string& path);

// Follows the rule that a cell without a colour of its own takes the colour of
// the cell painted before it; black before any coloured cell.
class CategoryPainter {
public:
    explicit CategoryPainter(const CategoryLegend& legend) : legend_(legend) {}
    Rgb operator()(float v) {
        if (auto c = legend_.colorOf(v)) last_ = *c;
        return last_;
    }

private:
    const CategoryLegend& legend_;
    Rgb last_{0, 0, 0};
};

}  // namespace tessel2
