/*
 * Exercises the helpers importers use to derive names and sizes, then the step that moves an
 * ImportResult into AppState. The helpers are compared as pairs of input and expected output. The
 * commit runs twice on one state, first with a masked result and then with a mask-clearing one, so
 * the second run also has to undo the first.
 */
#include "core/import/import_result.h"

#include <gtest/gtest.h>

#include "support/import_fixtures.h"

namespace tessel2 {
namespace {

using testing::cp932;

// The cut-character cases are 20 bytes long: 19 bytes of whole characters (19 letters, or A plus
// nine double-byte ones), then a lead byte without its trail byte. A leading blank leaves an empty
// name.
TEST(ImportHelpers, RegionNameIsCutAtTheFirstBlankHalfWidthFirst) {
    struct Case {
        std::string field;  // CP932 bytes
        std::string name;
    } cases[] = {
        {"ABC" + cp932("　") + "DEF", "ABC"},
        {"AB CD", "AB"},
        {" ABC", ""},
        {cp932("東京　都") + " X", "東京"},
        {cp932("富士山"), "富士山"},
        // A double-byte character cut by the field's end is dropped, the rest kept.
        {"ABCDEFGHIJKLMNOPQRS" + std::string("\x93", 1), "ABCDEFGHIJKLMNOPQRS"},
        {"A" + cp932("あいうえおかきくけ") + "\x82", "Aあいうえおかきくけ"},
        {cp932("ソ表"), "ソ表"},  // trail bytes 0x5C stay inside their characters
    };
    for (const auto& c : cases) EXPECT_EQ(regionNameFromField(c.field), c.name) << c.name;
}

// Each "..", slash, backslash and NUL becomes one underscore; a single dot stays.
TEST(ImportHelpers, NamesFromFilesCannotLeaveTheFolder) {
    struct Case {
        std::string title, safe;
    } cases[] = {
        {"5339_ELV50m.ts2", "5339_ELV50m.ts2"},
        {"../../etc/x.ts2", "____etc_x.ts2"},
        {"a\\b..c.ts2", "a_b_c.ts2"},
        {std::string("a\0b", 3), "a_b"},
        {"富士山_ELV50m.ts2", "富士山_ELV50m.ts2"},
    };
    for (const auto& c : cases) EXPECT_EQ(safeFileTitle(c.title), c.safe) << c.title;
}

TEST(ImportHelpers, SizesAreRoundedToHundredthsHalvesAwayFromZero) {
    EXPECT_EQ(roundToHundredths(74.118f), 74.12f);
    EXPECT_EQ(roundToHundredths(74.125f), 74.13f);  // exactly a half: a printf would give 74.12
    EXPECT_EQ(roundToHundredths(0.004f), 0.0f);
    EXPECT_EQ(roundToHundredths(222.35495f), 222.35f);
    EXPECT_EQ(arcKm(0.5L), 55.588737f);
}

TEST(ImportHelpers, FirstCharactersCountCharactersNotBytes) {
    EXPECT_EQ(firstCharacters("5339451401.lem", 7), "5339451");
    EXPECT_EQ(firstCharacters("富士山.lem", 2), "富士");
    EXPECT_EQ(firstCharacters("ab", 8), "ab");
    EXPECT_EQ(folderOf("/d/e/f.mem"), "/d/e/");
    EXPECT_EQ(folderOf("f.mem"), "");
}

TEST(ImportHelpers, CommitMakesTheResultTheDatasetWithItsMask) {
    AppState s;
    // 7 is a value neither commit writes, so a mask cell left untouched, border included, would
    // show.
    s.MaskData.fill(7);
    ImportResult r = newImportResult(2, 1, ImportMask::Masked, "標高", "m");
    const ImportCells::Row row = r.cells.row(1);
    row.values[0] = 1.5f;
    row.values[1] = 2.5f;
    // Row arrays count from 0, the dataset from 1. The second cell keeps its initial missing mark,
    // so it ends up masked although its value 2.5 is stored.
    row.missing[0] = 0;
    r.fileTitle = "t.ts2";
    r.filePath = "/d/t.ts2";
    commitImport(s, r);
    EXPECT_EQ(s.header(), (Header{"", "標高", "m", 1, 2, 1, 0, 0}));
    EXPECT_EQ(s.Data[1][1], 1.5f);
    EXPECT_EQ(s.Data[2][1], 2.5f);
    EXPECT_EQ(s.MaskData[1][1], 0);
    EXPECT_EQ(s.MaskData[2][1], -1);
    EXPECT_EQ(s.MaskData[0][0], -1);
    EXPECT_EQ(s.MaskData[1201][1201], -1);
    EXPECT_TRUE(s.MaskActive);
    EXPECT_EQ(s.FilePath, "/d/t.ts2");
    EXPECT_EQ(s.FileTitle, "t.ts2");

    r.cells = ImportCells(2, 1, ImportMask::ClearMask, 0);
    commitImport(s, r);
    EXPECT_FALSE(s.MaskActive);
    EXPECT_EQ(s.MaskData[5][5], 0);
    EXPECT_EQ(s.MaskData[1201][0], 0);
}

}  // namespace
}  // namespace tessel2
