#include "core/dataset/clipboard_text.h"

#include <algorithm>

#include "core/dataset/format_value.h"
#include "core/import/import_result.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

std::string_view trimSpaces(std::string_view token) {
    while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
    while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
    return token;
}

// What a message shows of a token.
std::string shownToken(std::string_view token) {
    constexpr size_t Shown = 20;
    std::string shown = firstCharacters(token, Shown);
    if (shown.size() < token.size()) shown += "…";
    return shown;
}

// One token of the text as a value, or why not. It is read as a data file's
// value is: a number beyond the float range is refused, one below it becomes 0
// or the nearest subnormal, and the texts Copy writes for values that are not
// finite ("INF", "-INF", "NAN") come back as those values.
std::optional<PasteError::Kind> readValue(std::string_view token, float& value) {
    token = trimSpaces(token);
    if (token.size() > MaxPastedNumberLength) return PasteError::Kind::TooLong;
    const FloatText number = parseFloatToken(token);
    switch (number.status) {
    case FloatText::NoNumber: return PasteError::Kind::NotANumber;
    case FloatText::TooLarge: return PasteError::Kind::OutOfRange;
    case FloatText::Number: break;
    }
    value = number.value;
    return std::nullopt;
}

}  // namespace

std::string copyBlockText(const Grid& grid, const CellBlock& b) {
    std::string text;
    const size_t cells = static_cast<size_t>(b.right - b.left + 1) * static_cast<size_t>(b.bottom - b.top + 1);
    text.reserve(cells * 10);
    char buffer[MaxFormattedLength];
    for (int y = b.top; y <= b.bottom; ++y) {
        for (int x = b.left; x <= b.right; ++x) {
            if (x != b.left) text += '\t';
            text.append(buffer, formatValueTo(buffer, grid[x][y]));
        }
        text += "\r\n";
    }
    return text;
}

PasteParse parsePastedText(std::string_view text) {
    // Line ends and blanks at the very end end no further row.
    while (!text.empty() && (isLineEnd(text.back()) || text.back() == ' ')) text.remove_suffix(1);
    PasteParse result;
    if (text.empty()) return result;

    PastedValues& v = result.values;
    size_t rowStart = 0;  // where the current row begins in v.values
    size_t start = 0;     // where the current token begins in the text
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        if (!atEnd && text[i] != '\t' && !isLineEnd(text[i])) continue;
        const std::string_view token = text.substr(start, i - start);
        float value = 0;
        if (const auto kind = readValue(token, value)) {
            const int row = static_cast<int>(v.rowEnds.size()) + 1;
            const int column = static_cast<int>(v.values.size() - rowStart) + 1;
            return {{}, PasteError{*kind, row, column, shownToken(trimSpaces(token))}};
        }
        v.values.push_back(value);
        if (atEnd || isLineEnd(text[i])) {
            v.rowEnds.push_back(v.values.size());
            rowStart = v.values.size();
        }
        if (atEnd) break;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF is one line end
        start = i + 1;
    }
    return result;
}

void storePastedValues(const PastedValues& v, int left, int top, int xCount, int yCount, Grid& grid) {
    const size_t rows = std::min(v.rowCount(), static_cast<size_t>(std::max(yCount - top + 1, 0)));
    for (size_t r = 0; r < rows; ++r) {
        const std::span<const float> row = v.row(r);
        const size_t columns = std::min(row.size(), static_cast<size_t>(std::max(xCount - left + 1, 0)));
        for (size_t c = 0; c < columns; ++c) grid[left + static_cast<int>(c)][top + static_cast<int>(r)] = row[c];
    }
}

std::string pasteErrorMessage(const PasteError& e) {
    const std::string where = "貼り付けるテキストの " + std::to_string(e.row) + " 行 " + std::to_string(e.column) + " 列目";
    std::string why;
    switch (e.kind) {
    case PasteError::Kind::NotANumber:
        why = e.token.empty() ? "に値がありません。" : "の '" + e.token + "' は数値ではありません。";
        break;
    case PasteError::Kind::TooLong:
        why = "の値が " + std::to_string(MaxPastedNumberLength) + " 文字を超えています。";
        break;
    case PasteError::Kind::OutOfRange:
        why = "の '" + e.token + "' は扱える数値の範囲を超えています。";
        break;
    }
    return where + why + "何も貼り付けていません。";
}

}  // namespace tessel2
