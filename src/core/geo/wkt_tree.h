#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessel2 {

// One object of a CRS in WKT (1 or 2): its keyword, its plain elements in
// order (quoted texts without their quotation marks, numbers and bare words
// as written) and the objects inside it.
struct WktNode {
    std::string keyword;
    std::vector<std::string> values;
    std::vector<WktNode> children;

    // The first object inside this one (not deeper) whose keyword is one of `keywords`.
    const WktNode* child(std::initializer_list<std::string_view> keywords) const;
    // The first object at any depth below this one, depth first.
    const WktNode* find(std::initializer_list<std::string_view> keywords) const;
    // The value at `index` as a finite number, if it is one.
    std::optional<double> number(size_t index) const;
};

// The outermost object of a WKT text, or nothing when the text is not one
// well-formed object (brackets that do not match, a text never closed,
// something after it, objects nested deeper than a CRS ever is).
std::optional<WktNode> parseWkt(std::string_view text);

// The end of the quoted WKT text that opens at `open` ("" inside it stands
// for a quotation mark): the position of its closing quotation mark, or the
// text's size when it is never closed. Its contents go to `contents`, when given.
size_t wktQuotedTextEnd(std::string_view text, size_t open, std::string* contents = nullptr);

}  // namespace tessel2
