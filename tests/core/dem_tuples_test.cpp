#include "core/import/dem_tuples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/error.h"

namespace tessel2 {
namespace {

// Every value as a text, NaN as "nan", so that lists compare with ==.
std::vector<std::string> shown(const std::vector<float>& values) {
    std::vector<std::string> texts;
    for (float v : values) texts.push_back(std::isnan(v) ? "nan" : std::to_string(v));
    return texts;
}

std::vector<float> readWhole(const std::string& text) {
    std::vector<float> values;
    DemTupleReader reader(values, 1000, "t.xml");
    reader.read(text);
    reader.finish();
    return values;
}

const std::string Tuples =
    "\n地表面,12.34\r\n表層面,-0.5\r\nデータなし,-9999.\n地表面,-9999.\n海水面,-9999.0\n内水面,3.5 地表面,1e2\t地表面,+7\n";

TEST(DemTuples, EveryValueButMinus9999IsKeptWhateverItsKind) {
    const std::vector<std::string> expected = {std::to_string(12.34f), std::to_string(-0.5f), "nan", "nan", "nan",
                                               std::to_string(3.5f), std::to_string(100.0f), std::to_string(7.0f)};
    EXPECT_EQ(shown(readWhole(Tuples)), expected);
}

// The text comes in pieces as the XML parser hands it over: cut anywhere,
// the tuples read the same.
TEST(DemTuples, PiecesCutAnywhereReadAsTheWhole) {
    const std::vector<std::string> whole = shown(readWhole(Tuples));
    for (size_t cut = 0; cut <= Tuples.size(); ++cut)
        for (size_t second = cut; second <= Tuples.size(); second += 7) {
            std::vector<float> values;
            DemTupleReader reader(values, 1000, "t.xml");
            reader.read(std::string_view(Tuples).substr(0, cut));
            reader.read(std::string_view(Tuples).substr(cut, second - cut));
            reader.read(std::string_view(Tuples).substr(second));
            reader.finish();
            EXPECT_EQ(shown(values), whole) << "cut at " << cut << " and " << second;
        }
}

// Read as the data file reads its numbers: extended precision, then the
// float. The decimal lies just above the point halfway between 1 and the
// next float, which extended precision cannot tell from the halfway point;
// a correctly rounding reader (strtof) gives the next float.
TEST(DemTuples, NumbersAreReadAsTheDataFileReadsThem) {
    const char* number = "1.00000005960464477539062500000000001";
    ASSERT_NE(std::strtof(number, nullptr), 1.0f);
    EXPECT_EQ(readWhole(std::string("地表面,") + number + "\n"), std::vector<float>{1.0f});
}

TEST(DemTuples, AllTuplesOfACutTextWithoutLineEndAtTheEnd) {
    std::vector<float> values;
    DemTupleReader reader(values, 10, "t.xml");
    reader.read("地表面,1.5\n地表面,2");
    EXPECT_EQ(values.size(), 1u);
    reader.read("5");
    reader.finish();
    EXPECT_EQ(values, (std::vector<float>{1.5f, 25.0f}));
}

TEST(DemTuples, BadTuplesAreRefusedNamingTheTuple) {
    struct Case {
        std::string text;
        std::string said;  // in the English message
    };
    const Case cases[] = {
        {"地表面,1\n地表面12.5\n", "tuple 2 "},
        {"地表面,abc\n", "tuple 1 \"地表面,abc\" is not \"kind,number\""},
        {",12.5\n", "tuple 1 "},
        {"地表面,12.5,3\n", "tuple 1 "},
        {"地表面,12.5x\n", "tuple 1 "},
        {"地表面,inf\n", "tuple 1 "},
        {"地表面,nan\n", "tuple 1 "},
        {"地表面,1e39\n", "tuple 1 "},
        {"地表面,\n", "tuple 1 "},
        {"地表面\n", "tuple 1 "},
        {"地表面 12.5\n", "tuple 1 "},
        {"地表面,1\n地表面,2\n地表面,3\n地表面,4\n", "more tuples than the grid's 3 cells"},
    };
    for (const Case& c : cases) {
        std::vector<float> values;
        DemTupleReader reader(values, 3, "t.xml");
        try {
            reader.read(c.text);
            reader.finish();
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Error& e) {
            EXPECT_NE(e.english().find(c.said), std::string::npos) << e.english();
            EXPECT_EQ(e.english().rfind("t.xml: ", 0), 0u) << e.english();
            EXPECT_NE(e.japanese().find("t.xml"), std::string::npos) << e.japanese();
        }
    }
}

// Plain text straight from the file: read up to the end tag, and no
// further than the parser must go.
TEST(DemTuples, PlainTextStopsWhereTheParserMustRead) {
    struct Case {
        std::string bytes;
        size_t taken;  // bytes read
        bool cutOff;
        size_t tuples;
    };
    const std::string end = "</gml:tupleList>";
    const Case cases[] = {
        {"地表面,1\n地表面,2\n" + end, 24, false, 2},
        {"地表面,1\n地表面,2" + end, 23, false, 2},                 // a number ended by the end tag
        {"地表面,1\n地表面,2", 12, true, 1},                        // more bytes may continue the number
        {"地表面,1\n地表面,2<", 12, true, 1},                       // "<" alone: markup or an end tag
        {"地表面,1\n地表面,&#x32;\n" + end, 12, false, 1},          // a reference: the parser decodes it
        {"地表面,1\n地表面,2<!-- c -->5\n" + end, 12, false, 1},    // a comment inside the number
        {"地表面,1\n<![CDATA[地表面,2]]>\n" + end, 12, false, 1},   // a CDATA section
        {"地表面,1\n地\x01面,2\n" + end, 12, false, 1},             // a control character: the parser refuses it
        {"地表面,1\n\xE5\x9C,2\n" + end, 12, false, 1},              // bytes that are not UTF-8
    };
    for (const Case& c : cases) {
        std::vector<float> values;
        DemTupleReader reader(values, 100, "t.xml");
        const DemTupleReader::Plain read = reader.readPlain(c.bytes);
        EXPECT_EQ(read.taken, c.taken) << c.bytes;
        EXPECT_EQ(read.cutOff, c.cutOff) << c.bytes;
        EXPECT_EQ(values.size(), c.tuples) << c.bytes;
    }
}

}  // namespace
}  // namespace tessel2
