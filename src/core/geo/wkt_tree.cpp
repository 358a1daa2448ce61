/*
 * Parses the WKT text of a CRS into a tree of WktNode by recursive descent and searches that tree.
 * One position moves forward through the text, and a failure at any depth is passed up as nullopt,
 * so a caller gets the whole tree or nothing. The searches return pointers into the tree, which
 * must outlive them unchanged.
 */
#include "core/geo/wkt_tree.h"

#include "core/text/line_reader.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

// Far deeper than any CRS (a projected CRS on a datum ensemble nests some
// six levels), and shallow enough that a hostile .prj cannot exhaust the stack.
constexpr int MaxDepth = 32;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool isWordCharacter(char c) {
    return !isBlank(c) && c != '[' && c != ']' && c != '(' && c != ')' && c != ',' && c != '"';
}

class WktParser {
public:
    // Keeps only a view, so the text must outlive the parser.
    explicit WktParser(std::string_view text) : text_(text) {}

    std::optional<WktNode> document() {
        std::optional<WktNode> node = object(word(), 0);
        skipBlanks();
        // Only blanks may follow the outermost object: anything else leaves pos_ short of the end
        // and fails the whole text.
        if (!node || pos_ != text_.size()) return std::nullopt;
        return node;
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    }

    // Returns an empty word at a bracket, comma, quotation mark or the end of the text. The
    // callers decide whether that is an error.
    std::string word() {
        skipBlanks();
        const size_t start = pos_;
        while (pos_ < text_.size() && isWordCharacter(text_[pos_])) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // The object whose keyword has just been read: its bracketed elements.
    std::optional<WktNode> object(std::string keyword, int depth) {
        skipBlanks();
        // The outermost object has depth 0, so 32 nested levels pass and the 33rd fails before it
        // recurses further.
        if (keyword.empty() || depth >= MaxDepth || pos_ == text_.size() || (text_[pos_] != '[' && text_[pos_] != '('))
            return std::nullopt;
        // Remembers which bracket opened the object, since "[" must be closed by "]" and "(" by
        // ")".
        const char close = text_[pos_++] == '[' ? ']' : ')';
        WktNode node{std::move(keyword), {}, {}};
        for (;;) {
            skipBlanks();
            if (pos_ == text_.size()) return std::nullopt;
            if (text_[pos_] == '"') {
                std::string contents;
                pos_ = wktQuotedTextEnd(text_, pos_, &contents);
                if (pos_ == text_.size()) return std::nullopt;
                ++pos_;
                node.values.push_back(std::move(contents));
            } else {
                // A bare word is the keyword of an inner object or a plain value; only the
                // character after it tells which.
                std::string w = word();
                skipBlanks();
                if (pos_ < text_.size() && (text_[pos_] == '[' || text_[pos_] == '(')) {
                    std::optional<WktNode> inner = object(std::move(w), depth + 1);
                    if (!inner) return std::nullopt;
                    node.children.push_back(std::move(*inner));
                } else if (!w.empty()) {
                    // An empty element is dropped without an error: A[1,,2] gives the values "1"
                    // and "2". Inner objects take no place in values either, so the index given to
                    // number() counts plain elements only.
                    node.values.push_back(std::move(w));
                }
            }
            skipBlanks();
            if (pos_ == text_.size()) return std::nullopt;
            // After an element only a comma or the matching bracket may stand, so A["x" 5] fails
            // here.
            const char c = text_[pos_++];
            if (c == close) return node;
            if (c != ',') return std::nullopt;
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
};

bool isOneOf(const std::string& keyword, std::initializer_list<std::string_view> keywords) {
    for (std::string_view k : keywords)
        if (keyword == k) return true;
    return false;
}

}  // namespace

const WktNode* WktNode::child(std::initializer_list<std::string_view> keywords) const {
    for (const WktNode& c : children)
        if (isOneOf(c.keyword, keywords)) return &c;
    return nullptr;
}

// Searches the whole inside of one child before the next child, so a deep match can come before a
// direct one: for UNIT in PROJCS[GEOGCS[UNIT[...]],UNIT[...]] it returns the one in GEOGCS, where
// child() returns the outer one.
const WktNode* WktNode::find(std::initializer_list<std::string_view> keywords) const {
    for (const WktNode& c : children) {
        if (isOneOf(c.keyword, keywords)) return &c;
        if (const WktNode* deeper = c.find(keywords)) return deeper;
    }
    return nullptr;
}

std::optional<double> WktNode::number(size_t index) const {
    if (index >= values.size()) return std::nullopt;
    return parseNumber(values[index]);
}

std::optional<WktNode> parseWkt(std::string_view text) { return WktParser(withoutEndOfFileMark(text)).document(); }

size_t wktQuotedTextEnd(std::string_view text, size_t open, std::string* contents) {
    for (size_t pos = open + 1; pos < text.size(); ++pos) {
        if (text[pos] == '"') {
            // A quotation mark ends the text unless another follows it. In "a""b" opened at 0, the
            // marks at 2 and 3 add one mark to the contents and the one at 5 is returned, with
            // contents a"b.
            if (pos + 1 >= text.size() || text[pos + 1] != '"') return pos;
            ++pos;
        }
        // Appends without clearing, so the caller passes an empty string to get this text alone.
        if (contents) *contents += text[pos];
    }
    return text.size();
}

}  // namespace tessel2
