/*
 * Checks the text form in which blocks of cells are copied and pasted. copyBlockText turns a block
 * into text, parsePastedText turns text into values or an error with its position, and
 * storePastedValues puts parsed values into a grid. Parsing is all or nothing: one bad token
 * leaves no values at all. Copied text must parse again to values that display the same.
 */
#include "core/dataset/clipboard_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/dataset/format_value.h"

namespace tessel2 {
namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();

// Builds the expected parse result: the values in one flat list, and for each row the index just
// past its last value. Rows {1, 2, 3} and {4} give the values 1, 2, 3, 4 and the row ends 3, 4,
// which is how rows of different lengths are kept apart.
PastedValues rowsOf(const std::vector<std::vector<float>>& rows) {
    PastedValues v;
    for (const auto& row : rows) {
        v.values.insert(v.values.end(), row.begin(), row.end());
        v.rowEnds.push_back(v.values.size());
    }
    return v;
}

TEST(CopyBlockText, TabsBetweenValuesAndCrLfAfterEveryRow) {
    Grid g;
    g[1][1] = 1;
    g[2][1] = 2;
    g[1][2] = 3;
    g[2][2] = 4.5f;
    g[3][1] = 12345678;
    g[3][2] = 0.00005f;
    // A block is given as left, top, right, bottom, with the last column and row included; {3, 1,
    // 3, 2} is column 3 from row 1 to row 2.
    EXPECT_EQ(copyBlockText(g, {1, 1, 2, 2}), "1\t2\r\n3\t4.5\r\n");
    EXPECT_EQ(copyBlockText(g, {3, 1, 3, 2}), "1.234568E07\r\n5E-05\r\n");
    EXPECT_EQ(copyBlockText(g, {2, 2, 2, 2}), "4.5\r\n");
}

struct ParseCase {
    const char* what;
    std::string text;
    std::vector<std::vector<float>> rows;
};

TEST(ParsePastedText, BlocksFromSpreadsheetsEditorsAndCopy) {
    // 1.0000000596046448 lies just above the midpoint between 1 and the next float. Rounded to a
    // double first, it would land on the midpoint and then fall to 1; going through the extended
    // type gives 1.00000012.
    const ParseCase cases[] = {
        {"a spreadsheet's block: TAB and CR LF", "1\t2\r\n3\t4.5\r\n", {{1, 2}, {3, 4.5f}}},
        {"an editor's text: LF, no line end after the last value", "1\t2\n3\t4", {{1, 2}, {3, 4}}},
        {"CR alone ends a row", "1\r2\r", {{1}, {2}}},
        {"a single value without a line end", "10", {{10}}},
        {"what Copy writes in scientific notation", "1.234568E07\t5E-05\r\n", {{12345680, 0.00005f}}},
        {"exponents, signs and blanks around a value", " +7 \t-2.5e+3\t.5\t1e-50\n", {{7, -2500, 0.5f, 0}}},
        {"read as a data file reads them: the extended value rounded to a float, below the smallest 0",
         "3.4028235E38\t-1e-400\t1.0000000596046448\r\n", {{3.4028235e38f, -0.0f, 1.00000012f}}},
        {"the texts Copy writes for infinities, any case", "INF\t-INF\r\n-inf\r\n", {{Inf, -Inf}, {-Inf}}},
        {"rows of different lengths", "1\t2\t3\r\n4\r\n", {{1, 2, 3}, {4}}},
        {"line ends and blanks at the very end", "1\n\n\r\n  \n", {{1}}},
        {"nothing", "", {}},
        {"only line ends", "\r\n\r\n", {}},
    };
    for (const ParseCase& c : cases) {
        const PasteParse parse = parsePastedText(c.text);
        EXPECT_FALSE(parse.error) << c.what;
        EXPECT_EQ(parse.values, rowsOf(c.rows)) << c.what;
    }
}

// The row and column of the refused token count from 1.
struct RefusedCase {
    const char* what;
    std::string text;
    PasteError::Kind kind;
    int row, column;
};

TEST(ParsePastedText, ATokenThatIsNoValueRefusesTheWholeText) {
    const std::string longNumber = "1." + std::string(254, '0');  // 256 characters
    // Empty tokens are refused where a value is due: a trailing TAB opens a further column, so "1
    // TAB 2 TAB" fails at column 3. An empty line fails only when a value follows it; at the very
    // end of the text it is dropped.
    const RefusedCase cases[] = {
        {"blank-separated numbers are no number", "1\t2\r\n3\t1 2\r\n", PasteError::Kind::NotANumber, 2, 2},
        {"a decimal comma", "1,5", PasteError::Kind::NotANumber, 1, 1},
        {"an empty value between two TABs", "1\t\t3\n", PasteError::Kind::NotANumber, 1, 2},
        {"an empty value after a trailing TAB", "1\t2\t\r\n", PasteError::Kind::NotANumber, 1, 3},
        {"an empty line in the middle", "1\n\n2\n", PasteError::Kind::NotANumber, 2, 1},
        {"a minus sign alone", "-", PasteError::Kind::NotANumber, 1, 1},
        {"two points", "1\t1.2.3", PasteError::Kind::NotANumber, 1, 2},
        {"letters after the last line end", "1\n2\nabc", PasteError::Kind::NotANumber, 3, 1},
        {"full-width digits", "１２", PasteError::Kind::NotANumber, 1, 1},
        {"a word that starts like a value that is not finite", "infinite", PasteError::Kind::NotANumber, 1, 1},
        {"beyond the float range", "1\t3.5E38", PasteError::Kind::OutOfRange, 1, 2},
        {"longer than 255 characters", "1\t" + longNumber, PasteError::Kind::TooLong, 1, 2},
    };
    for (const RefusedCase& c : cases) {
        const PasteParse parse = parsePastedText(c.text);
        // Has to be an ASSERT, since the lines below dereference the error.
        ASSERT_TRUE(parse.error) << c.what;
        EXPECT_EQ(parse.error->kind, c.kind) << c.what;
        EXPECT_EQ(parse.error->row, c.row) << c.what;
        EXPECT_EQ(parse.error->column, c.column) << c.what;
        EXPECT_TRUE(parse.values.values.empty() && parse.values.rowEnds.empty()) << c.what << ": nothing is kept";
    }
    // 255 characters are still a number.
    EXPECT_FALSE(parsePastedText("1." + std::string(253, '0')).error);
}

TEST(ParsePastedText, TheMessageNamesRowColumnAndToken) {
    const PasteParse parse = parsePastedText("1\t2\n3\tx1");
    ASSERT_TRUE(parse.error);
    EXPECT_EQ(pasteErrorMessage(*parse.error),
              "貼り付けるテキストの 2 行 2 列目の 'x1' は数値ではありません。何も貼り付けていません。");
    // An empty token gets its own wording, that there is no value at this place, because there is
    // nothing to quote.
    EXPECT_EQ(pasteErrorMessage({PasteError::Kind::NotANumber, 1, 3, ""}),
              "貼り付けるテキストの 1 行 3 列目に値がありません。何も貼り付けていません。");
}

// Compares the formatted texts and not the floats, since copying keeps seven significant digits:
// 12345678 comes back as 12345680, but both show as 1.234568E07. Row 2 holds the negated values,
// so both signs are covered.
TEST(ParsePastedText, CopyThenPasteGivesBackWhatTheCellsShow) {
    Grid g;
    const float values[] = {0, -0.25f, 12345678, 0.00005f, -1.5e-20f, 3.4e38f, 1234567, 0.0001234568f, 99999.99f};
    const int n = static_cast<int>(std::size(values));
    for (int x = 1; x <= n; ++x) {
        g[x][1] = values[x - 1];
        g[x][2] = -values[x - 1];
    }
    const PasteParse parse = parsePastedText(copyBlockText(g, {1, 1, n, 2}));
    ASSERT_FALSE(parse.error);
    // The loops below index both rows, so a wrong row count must end the test here.
    ASSERT_EQ(parse.values.rowCount(), 2u);
    for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= 2; ++y)
            EXPECT_EQ(FormatValue(parse.values.row(static_cast<size_t>(y - 1))[static_cast<size_t>(x - 1)]),
                      FormatValue(g[x][y]))
                << x << ", " << y;
}

TEST(StorePastedValues, FromTheTopLeftCellClippedAtTheGridsEdges) {
    Grid g;
    // -9 marks untouched cells, so a write outside the pasted block shows up.
    g.fill(-9);
    // The arguments after the values are the target column and row, then the grid's column and row
    // counts. The value 4.5, second in the second row, therefore lands at column 6, row 8.
    storePastedValues(rowsOf({{1, 2}, {3, 4.5f}}), 5, 7, 10, 10, g);
    EXPECT_EQ(g[5][7], 1);
    EXPECT_EQ(g[6][7], 2);
    EXPECT_EQ(g[5][8], 3);
    EXPECT_EQ(g[6][8], 4.5f);
    EXPECT_EQ(g[7][7], -9);
    EXPECT_EQ(g[5][9], -9);

    // At the last column and row only the first value fits.
    storePastedValues(rowsOf({{7, 8, 9}, {10}}), 10, 10, 10, 10, g);
    // Without clipping, 8 would go to column 11 and 10 to row 11. Both cells exist in the Grid
    // array but lie outside the 10 x 10 dataset, so they must stay -9.
    EXPECT_EQ(g[10][10], 7);
    EXPECT_EQ(g[11][10], -9);
    EXPECT_EQ(g[10][11], -9);
}

}  // namespace
}  // namespace tessel2
