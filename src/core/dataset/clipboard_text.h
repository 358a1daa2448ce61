#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/dataset/grid.h"

namespace tessel2 {

// The clipboard text of a block: each row's FormatValue texts separated by
// one TAB, every row (the last too) ending in CR LF, as spreadsheets take it.
std::string copyBlockText(const Grid& grid, const CellBlock& block);

// The longest number a pasted text may hold, in characters.
inline constexpr std::size_t MaxPastedNumberLength = 255;

// Values read from a pasted text, row by row; rows may differ in length.
struct PastedValues {
    std::vector<float> values;     // the rows one after another
    std::vector<size_t> rowEnds;   // where each row ends in values

    size_t rowCount() const { return rowEnds.size(); }
    // Row r (0-based).
    std::span<const float> row(size_t r) const {
        const size_t begin = r == 0 ? 0 : rowEnds[r - 1];
        return std::span<const float>(values).subspan(begin, rowEnds[r] - begin);
    }
    bool operator==(const PastedValues&) const = default;
};

// Why a pasted text was refused: the first token that is no value, by its
// row and column in the text (1-based).
struct PasteError {
    enum class Kind { NotANumber, TooLong, OutOfRange };
    Kind kind = Kind::NotANumber;
    int row = 0, column = 0;
    std::string token;  // its first characters, for the message
    bool operator==(const PasteError&) const = default;
};

struct PasteParse {
    PastedValues values;            // empty when refused
    std::optional<PasteError> error;
};

// Reads the text of a paste, all or nothing. LF, CR and CR LF each end a row;
// TAB separates the values of a row; blanks around a value are ignored. Each
// value is read as a data file's values are (a number in the usual notation:
// sign, digits, point, exponent; or "INF", "-INF", "NAN" as Copy writes them),
// at most MaxPastedNumberLength characters; a number below the smallest float
// becomes 0 or the nearest subnormal, one beyond the largest is refused; the value
// after the last TAB or line end counts like the others; line ends at the
// very end (and blank lines there) end no further row. An empty token, "1 2",
// "1,5" or a number beyond the float range refuses the whole text. The work
// grows with the length of the text.
PasteParse parsePastedText(std::string_view text);

// Stores pasted values into a grid of xCount by yCount cells, the first value
// at cell (left, top); values that would land beyond the grid are dropped.
void storePastedValues(const PastedValues& values, int left, int top, int xCount, int yCount, Grid& grid);

// The user's message for a refused paste.
std::string pasteErrorMessage(const PasteError& error);

}  // namespace tessel2
