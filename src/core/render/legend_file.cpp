/*
 * Parses a legend, CP932 text whose TAB-separated lines map integer data codes to numbered
 * categories with a colour and a name, and finds the category or colour of a data value in it.
 * parseLegendFile fills the tables line by line and throws an Error naming the line at the first
 * field it cannot accept, so no partly read legend is returned. categoryOf then reads those
 * tables, looking no further than code L, the number of the last line parsed.
 */
#include "core/render/legend_file.h"

#include <algorithm>
#include <charconv>

#include "core/error.h"
#include "core/io/files.h"
#include "core/render/color_scales.h"
#include "core/text/cp932.h"
#include "core/text/line_reader.h"
#include "core/text/numbers.h"

namespace tessel2 {

std::optional<int> CategoryLegend::categoryOf(float v) const {
    // Trunc toward zero: -0.5 is code 0. Compare before converting so that
    // values far out of range stay defined.
    const int highest = std::min(L, MaxLegendCode);
    // Written as negated comparisons so that NaN, for which both are false, is refused too. With
    // highest = 3, the value 3.7 passes and becomes code 3, while 4.0 has no category.
    if (!(v > -1.0f) || !(v < static_cast<float>(highest) + 1.0f)) return std::nullopt;
    const int code = static_cast<int>(v);
    if (code > highest || CodeToCategory[code] == -1) return std::nullopt;
    return CodeToCategory[code];
}

std::optional<Rgb> CategoryLegend::colorOf(float v) const {
    if (const auto k = categoryOf(v)) return colorFromCode(LegendCategories[*k].colorCode);
    return std::nullopt;
}

namespace {

// A field as it is quoted in a message: UTF-8, at most its first 40 bytes, so
// that a file that is no text (a raster image with megabytes before its first
// TAB) gives a short message, and quickly.
std::string quotedField(std::string_view field) {
    return cp932ToUtf8(field.substr(0, 40)) + (field.size() > 40 ? "…" : "");
}

// Keeps a reference to the name, which must outlive it; parseLegendFile makes a new one for each
// line.
class LegendLine {
public:
    LegendLine(const std::string& name, int line) : name_(name), line_(line) {}

    // Being noreturn, it lets callers go on to use an optional right after the check that refuses
    // it.
    [[noreturn]] void refuse(const std::string& japanese, const std::string& english) const {
        throw Error("凡例ファイル \"" + name_ + "\" の " + std::to_string(line_) + " 行目: " + japanese,
                    name_ + ": line " + std::to_string(line_) + ": " + english);
    }

    // A field that must be an integer in low..high: decimal, or hexadecimal after "$".
    std::int64_t integer(std::string_view field, const char* what, const char* whatJa, std::int64_t low,
                         std::int64_t high) const {
        std::optional<std::int64_t> value;
        std::string_view t = field;
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        // The whole field must be consumed: "$FF" is 255, while "$" alone and "$1G" are refused as
        // no integer.
        if (!t.empty() && t.front() == '$') {
            std::int64_t v = 0;
            const auto [end, ec] = std::from_chars(t.data() + 1, t.data() + t.size(), v, 16);
            if (ec == std::errc() && end == t.data() + t.size() && t.size() > 1) value = v;
        } else if (const auto v = parseInteger(t)) {
            value = *v;
        }
        if (!value)
            refuse(std::string(whatJa) + "が整数ではありません（\"" + quotedField(field) + "\"）。",
                   std::string(what) + " is not an integer (\"" + quotedField(field) + "\")");
        // Compared in 64 bits, so the callers' casts to narrower types cannot lose anything.
        if (*value < low || *value > high)
            refuse(std::string(whatJa) + " " + std::to_string(*value) + " は " + std::to_string(low) + "～" +
                       std::to_string(high) + " の範囲にありません。",
                   std::string(what) + " " + std::to_string(*value) + " is outside " + std::to_string(low) + ".." +
                       std::to_string(high));
        return *value;
    }

private:
    const std::string& name_;
    int line_;
};

// Splits off the text before the first TAB; nothing when there is no TAB.
std::optional<std::string_view> cutField(std::string_view& rest) {
    // Without a TAB, rest is left untouched, and the caller can read it as the line's last field.
    const auto tab = rest.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    const std::string_view field = rest.substr(0, tab);
    rest.remove_prefix(tab + 1);
    return field;
}

}  // namespace

CategoryLegend parseLegendFile(std::string_view bytes, const std::string& name) {
    CategoryLegend legend;
    // A blank line has no TAB and would be refused, so those at the end are removed first.
    LineReader lines(withoutTrailingBlankLines(bytes));
    for (std::string_view s; lines.next(s);) {
        const int lineNumber = lines.number();
        const LegendLine line(name, lineNumber);

        std::string_view rest = s;
        const auto codeField = cutField(rest);
        if (!codeField) line.refuse("TAB で区切られた欄がありません。", "no TAB-separated fields");
        const int code = static_cast<int>(line.integer(*codeField, "the data code", "データコード", 0, MaxLegendCode));

        int cat;
        // A second TAB decides the form of the line: "12 TAB 3" only assigns code 12 to category
        // 3, while a longer line must also bring a colour and a text.
        if (const auto catField = cutField(rest)) {
            cat = static_cast<int>(line.integer(*catField, "the category number", "カテゴリー番号", 0, MaxCategory));
            const auto colourField = cutField(rest);
            if (!colourField)
                line.refuse("色の欄の後に凡例の文字列がありません。", "the colour field is not followed by a legend text");
            const auto colour = static_cast<std::uint32_t>(line.integer(*colourField, "the colour", "色", 0, 0xFFFFFF));
            Category& c = legend.LegendCategories[cat];
            // A num of -1 marks a category no earlier line has named. The first line naming it
            // settles colour and name, even a short line that gives neither, because num is set
            // below for both forms.
            if (c.num == -1) {
                c.colorCode = colour;
                c.catName = cp932ToUtf8(rest);
            }
        } else {
            cat = static_cast<int>(line.integer(rest, "the category number", "カテゴリー番号", 0, MaxCategory));
        }
        legend.LegendCategories[cat].num = cat;
        // When a code is repeated, the last line wins.
        legend.CodeToCategory[code] = cat;
        // This is the highest category number, not a count of different ones: categories 0 and 4
        // give 4.
        legend.CategoryCount = std::max(legend.CategoryCount, cat);
        legend.L = lineNumber;
    }
    return legend;
}

// The path also serves as the name shown in error messages.
CategoryLegend readLegendFile(const std::string& path) {
    return parseLegendFile(readWholeFile(path, LargestSmallFile), path);
}

}  // namespace tessel2
