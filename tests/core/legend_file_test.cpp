/*
 * Tests the path from a legend file's text to the picture: parsing TAB-separated lines into a
 * CategoryLegend, looking up the colour of a cell value, painting cells, and laying out the boxes
 * and texts beside a map. A line holds a data code and a category number, optionally followed by a
 * colour and a legend text. Parsing either yields a whole legend or throws an Error naming the
 * line. The class legend and the colour strip at the end are drawn without a legend file.
 */
#include "core/render/legend_file.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "core/error.h"
#include "core/render/legends.h"

namespace tessel2 {
namespace {

// "凡例" and "森林" in CP932.
const std::string Hanrei = "\x96\x7D\x97\xE1", Shinrin = "\x90\x58\x97\xD1";

TEST(LegendFile, CategoryColourAndTextComeFromTheFirstLineThatGivesThem) {
    const CategoryLegend legend =
        parseLegendFile("1\t1\t255\t" + Hanrei + "\r\n2\t1\r\n3\t1\t65280\t" + Shinrin + "\r\n", "leg.txt");
    EXPECT_EQ(legend.L, 3);
    EXPECT_EQ(legend.CategoryCount, 1);
    for (int code : {1, 2, 3}) EXPECT_EQ(legend.CodeToCategory[code], 1) << code;
    EXPECT_EQ(legend.CodeToCategory[0], -1);
    EXPECT_EQ(legend.LegendCategories[1].num, 1);
    EXPECT_EQ(legend.LegendCategories[1].colorCode, 255u);
    EXPECT_EQ(legend.LegendCategories[1].catName, "凡例");
    // The red component is the low byte of a colour code: 255 is pure red, 65280 (hex FF00) pure
    // green.
    EXPECT_EQ(legend.colorOf(3), (Rgb{255, 0, 0}));
}

TEST(LegendFile, ColourOfAValueIsThatOfItsTruncatedCode) {
    // Code 0 red, code 2 green; code 5 lies above the line count and is never looked up.
    const CategoryLegend legend = parseLegendFile("0\t1\t255\tA\r\n2\t2\t$FF00\tB\t\tmore\r\n5\t3\t16711680\tC", "l.txt");
    // L is the number of lines, here 3, and also the highest code looked up, which is why code 5
    // gets no colour despite its line.
    EXPECT_EQ(legend.L, 3);
    // The legend text is the whole rest of the line after the third TAB, further TABs included.
    EXPECT_EQ(legend.LegendCategories[2].catName, "B\t\tmore");
    EXPECT_EQ(legend.colorOf(2.9f), (Rgb{0, 255, 0}));
    // Truncation goes towards zero, so -0.5 becomes code 0 and is red, while -1 stays negative and
    // has no colour.
    EXPECT_EQ(legend.colorOf(-0.5f), (Rgb{255, 0, 0}));
    EXPECT_EQ(legend.colorOf(1), std::nullopt);
    EXPECT_EQ(legend.colorOf(5), std::nullopt);
    EXPECT_EQ(legend.colorOf(-1), std::nullopt);
    // Converting 1e30 or a NaN to int is undefined in C++, so such values have to be told apart
    // while still floating point.
    EXPECT_EQ(legend.colorOf(1e30f), std::nullopt);
    EXPECT_EQ(legend.colorOf(std::numeric_limits<float>::quiet_NaN()), std::nullopt);
}

TEST(LegendFile, EmptyLinesAtTheEndAreNoLines) {
    // Text editors end a file with an empty line; one in the middle stays an error (below).
    for (const std::string ending : {"\r\n\r\n", "\r\n\r\n  \r\n", "\n\n", "\r\n\r\n\x1A"}) {
        // An ending counted as a line would make L 3 or fail with "no TAB-separated fields". The
        // last ending is the DOS end-of-file character, 0x1A.
        const CategoryLegend legend = parseLegendFile("1\t1\t255\tA\r\n2\t2\t65280\tB" + ending, "l.txt");
        EXPECT_EQ(legend.L, 2);
        EXPECT_EQ(legend.CategoryCount, 2);
        EXPECT_EQ(legend.LegendCategories[2].catName, "B");
    }
}

TEST(LegendFile, CellsWithoutColourRepeatThePreviousOneBlackAtFirst) {
    const CategoryLegend legend = parseLegendFile("1\t1\t255\tA\r\n", "l.txt");
    // The painter keeps its last colour between calls, so the order of the cells matters: value 7,
    // which has no category, is black before the 1 and red after it.
    CategoryPainter paint(legend);
    EXPECT_EQ(paint(7), (Rgb{0, 0, 0}));
    EXPECT_EQ(paint(1), (Rgb{255, 0, 0}));
    EXPECT_EQ(paint(7), (Rgb{255, 0, 0}));
}

TEST(LegendFile, RefusesBadLinesNamingTheLine) {
    struct Case {
        std::string text;
        std::string english;
    };
    const Case cases[] = {
        {"1\t1\r\n201\t1\r\n", "l.txt: line 2: the data code 201 is outside 0..200"},
        {"-1\t1\r\n", "l.txt: line 1: the data code -1 is outside 0..200"},
        {"1\t17\r\n", "l.txt: line 1: the category number 17 is outside 0..16"},
        {"1\t2\t255\r\n", "l.txt: line 1: the colour field is not followed by a legend text"},
        {"1\t1\r\n\r\n2\t1\r\n", "l.txt: line 2: no TAB-separated fields"},
        {"1 1\r\n", "l.txt: line 1: no TAB-separated fields"},
        {"x\t1\r\n", "l.txt: line 1: the data code is not an integer (\"x\")"},
        {"1\t1.5\r\n", "l.txt: line 1: the category number is not an integer (\"1.5\")"},
        {"1\t1\tred\tA\r\n", "l.txt: line 1: the colour is not an integer (\"red\")"},
        {"1\t1\t16777216\tA\r\n", "l.txt: line 1: the colour 16777216 is outside 0..16777215"},
    };
    // A file that is no legend (a raster image) quotes only the start of its
    // first field, not the megabytes before its first TAB.
    const std::string longField = "x" + std::string(1 << 20, '\0') + "\t1\r\n";
    // The quotation stops after 40 characters, the x and 39 NULs, and an ellipsis marks the cut.
    const std::string longEnglish =
        "l.txt: line 1: the data code is not an integer (\"x" + std::string(39, '\0') + "…\")";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({longField, longEnglish});
    for (const Case& c : all) {
        try {
            parseLegendFile(c.text, "l.txt");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Error& e) {
            // The English message must match exactly; of the Japanese one only the wording that
            // goes with a line number is checked.
            EXPECT_EQ(e.english(), c.english);
            EXPECT_NE(e.japanese().find("行目"), std::string::npos) << e.japanese();
        }
    }
}

TEST(CategoryLegend, BoxesAndNamesOfCategoriesOneToFifteen) {
    std::string text;
    // Codes 0 to 16 each get the category and colour of the same number. Categories 0 and 16 are
    // therefore defined too, yet only 1 to 15 are drawn, and boxes[k - 1] belongs to category k.
    for (int k = 0; k <= 16; ++k) text += std::to_string(k) + "\t" + std::to_string(k) + "\t" + std::to_string(k) + "\tc" + std::to_string(k) + "\r\n";
    // A second code for category 3 must neither add a box nor change its text, which stays c3.
    text += "17\t3\r\n";
    CategoryLegend legend = parseLegendFile(text, "l.txt");
    legend.LegendCategories[4] = Category{};  // a category no line defined: black box, no text
    const BoxLegend boxes = DrawCategoryLegend(600, legend);
    ASSERT_EQ(boxes.boxes.size(), 15u);
    ASSERT_EQ(boxes.texts.size(), 15u);
    EXPECT_EQ(boxes.boxes[0].number, 0);
    EXPECT_EQ(boxes.boxes[0].left, 616);
    EXPECT_EQ(boxes.boxes[0].top, 8);
    EXPECT_EQ(boxes.boxes[0].colour, colorFromCode(1));
    // Boxes follow every 32 pixels: the fifteenth starts at 8 + 448 = 456.
    EXPECT_EQ(boxes.boxes[14].top, 8 + 32 * 14);
    EXPECT_EQ(boxes.boxes[14].height, 25);
    EXPECT_EQ(boxes.boxes[3].colour, (Rgb{0, 0, 0}));
    EXPECT_EQ(boxes.texts[3].text, "");
    EXPECT_EQ(boxes.texts[2].text, "c3");
    EXPECT_EQ(boxes.texts[2].left, 648);
    // The shading function is also applied to the black box of the undefined category 4, which
    // turns grey.
    const BoxLegend shaded = DrawCategoryLegend(600, legend, [](Rgb c) { return ShadeColor(c, 200); });
    EXPECT_EQ(shaded.boxes[3].colour, (Rgb{100, 100, 100}));
}

TEST(ClassLegend, BoxesFormOneColumnWithTheDividingValuesBesideTheirBorders) {
    // Three classes need two dividing values. Boxes start 32 pixels apart but are 33 high, so
    // neighbours share a pixel row; the borders at 104 and 136 have their values 8 pixels higher,
    // at 96 and 128.
    const BoxLegend legend = DrawClassLegend(300, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, "地域", "標高（m）", {100, 200.5f});
    ASSERT_EQ(legend.boxes.size(), 3u);
    EXPECT_EQ(legend.boxes[0].number, 2);
    EXPECT_EQ(legend.boxes[0].left, 316);
    EXPECT_EQ(legend.boxes[0].top, 72);
    EXPECT_EQ(legend.boxes[0].height, 33);
    EXPECT_EQ(legend.boxes[2].number, 4);
    EXPECT_EQ(legend.boxes[2].top, 136);
    EXPECT_EQ(legend.boxes[2].colour, (Rgb{3, 3, 3}));
    ASSERT_EQ(legend.texts.size(), 4u);
    EXPECT_EQ(legend.texts[0].text, "地域");
    EXPECT_EQ(legend.texts[1].text, "標高（m）");
    EXPECT_EQ(legend.texts[1].top, 40);
    EXPECT_EQ(legend.texts[2].number, 2);
    EXPECT_EQ(legend.texts[2].text, "100");
    EXPECT_EQ(legend.texts[2].left, 348);
    EXPECT_EQ(legend.texts[2].top, 96);
    EXPECT_EQ(legend.texts[3].text, "200.5");
    EXPECT_EQ(legend.texts[3].top, 128);
    // A single class shows no box, only the two lines.
    const BoxLegend single = DrawClassLegend(300, {{0, 0, 0}}, "a", "b", {});
    EXPECT_TRUE(single.boxes.empty());
    EXPECT_EQ(single.texts.size(), 2u);
}

TEST(LegendStrip, ColumnIsTheEntry) {
    const RgbImage strip = DrawLegendStrip(SpectralScale());
    ASSERT_EQ(strip.width(), 256);
    ASSERT_EQ(strip.height(), 25);
    // First, middle and last columns, each at the top and bottom row, show that colour depends on
    // the column alone.
    for (int i : {0, 127, 255})
        for (int y : {0, 24}) EXPECT_EQ(strip.at(i, y), SpectralScale()[i]);
}

}  // namespace
}  // namespace tessel2
