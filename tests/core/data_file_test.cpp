#include "core/dataset/data_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "core/dataset/app_state.h"
#include "core/dataset/dataset_files.h"
#include "core/error.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// A 3 by 2 file as the program writes it.
constexpr const char* ThreeByTwo =
    "Fuji\r\nElevation\r\nm\r\n1\r\n3\r\n2\r\n1.5\r\n1\r\n--------\r\n"
    "1\r\n2\r\n3\r\n4.5\r\n-5\r\n1.234568E07\r\n";

Header threeByTwoHeader() { return {"Fuji", "Elevation", "m", 1, 3, 2, 1.5f, 1.0f}; }

TEST(DataFile, ReadsHeaderAndValuesInRowOrder) {
    const DataFile f = parseDataFile(ThreeByTwo, "a.ts2");
    EXPECT_EQ(f.header, threeByTwoHeader());
    EXPECT_EQ(f.values, (std::vector<float>{1, 2, 3, 4.5f, -5, 12345680}));
    EXPECT_EQ(f.at(1, 2), 4.5f);  // line 13 is cell [1][2]
    EXPECT_EQ(f.at(3, 1), 3.0f);
}

TEST(DataFile, WritesExactlyTheBytesItReads) {
    AppState s;
    loadDataset(s, parseDataFile(ThreeByTwo, "a.ts2"));
    EXPECT_EQ(encodeDataFile(s.header(), s.Data, "b.ts2"), ThreeByTwo);
}

TEST(DataFile, AcceptsLfBlanksTrailingTextAndAnySeparator) {
    const DataFile f = parseDataFile(
        "R\nV\nU\n  1 flag\n3\n2\n 1.5km\n1\n== anything ==\n"
        "   1\n+2\n3 m\n4.5\t\n-5e0xyz\n1.234568e+07\n", "lf.ts2");
    EXPECT_EQ(f.header, (Header{"R", "V", "U", 1, 3, 2, 1.5f, 1.0f}));
    EXPECT_EQ(f.values, (std::vector<float>{1, 2, 3, 4.5f, -5, 12345680}));
}

TEST(DataFile, OneByOneDatasetIsTenLines) {
    AppState s;
    s.setHeader({"", "", "", 0, 1, 1, 10, 10});
    s.Data[1][1] = 7;
    const std::string bytes = encodeDataFile(s.header(), s.Data, "one.ts2");
    EXPECT_EQ(bytes, "\r\n\r\n\r\n0\r\n1\r\n1\r\n10\r\n10\r\n--------\r\n7\r\n");
    EXPECT_EQ(parseDataFile(bytes, "one.ts2").values, std::vector<float>{7});
}

TEST(DataFile, LargestDatasetRoundTripsThroughAFile) {
    TempDir dir;
    AppState s;
    s.setHeader({"大", "標高", "m", 1, MaxGridCount, MaxGridCount, 12.34568f, 9.5f});
    for (int x = 1; x <= MaxGridCount; ++x)
        for (int y = 1; y <= MaxGridCount; ++y) s.Data[x][y] = static_cast<float>(x * 0.25 - y * 1.5);
    saveDataset(dir.path("big.ts2"), s);
    const DataFile f = readDataFile(dir.path("big.ts2"));
    EXPECT_EQ(f.header, s.header());
    // A large grid is written in bands of rows at once: every value, in its
    // place, and nothing more.
    ASSERT_EQ(f.values.size(), static_cast<size_t>(MaxGridCount) * MaxGridCount);
    int wrong = 0;
    for (int x = 1; x <= MaxGridCount; ++x)
        for (int y = 1; y <= MaxGridCount; ++y) wrong += f.at(x, y) != s.Data[x][y];
    EXPECT_EQ(wrong, 0);
}

TEST(DataFile, ValuesComeBackRoundedToSevenDigits) {
    AppState s;
    s.setHeader({"", "", "", 0, 2, 1, 1, 1});
    s.Data[1][1] = 3776.24f;           // prints exactly: comes back the same float
    s.Data[2][1] = 1.23456789f;        // comes back rounded
    const DataFile f = parseDataFile(encodeDataFile(s.header(), s.Data, "r.ts2"), "r.ts2");
    EXPECT_EQ(f.values[0], 3776.24f);
    EXPECT_EQ(f.values[1], 1.234568f);
}

TEST(DataFile, HeaderTextsAreCp932OnDisk) {
    AppState s;
    // ① ～ － and the backslash exist in CP932 but not in strict Shift_JIS.
    s.setHeader({"富士山①", "標高～", "m－\\", 0, 1, 1, 1, 1});
    const std::string bytes = encodeDataFile(s.header(), s.Data, "j.ts2");
    EXPECT_EQ(bytes.substr(0, 10), "\x95\x78\x8E\x6D\x8E\x52\x87\x40\r\n");
    EXPECT_EQ(parseDataFile(bytes, "j.ts2").header, s.header());
}

// A header text the file cannot hold as one line of CP932: a character
// CP932 lacks, or a line break (a region name taken from a file named so),
// which would shift every line after it.
TEST(DataFile, RefusesTextTheFileCannotHoldAndWritesNothing) {
    const struct {
        Header header;
        const char *fieldJa, *fieldEn;
    } cases[] = {
        {{"ok", "😀", "m", 0, 1, 1, 1, 1}, "変数名", "variable name"},
        {{"a\nb", "v", "m", 0, 1, 1, 1, 1}, "地域名", "region name holds a line break"},
        {{"r", "v", "m\r", 0, 1, 1, 1, 1}, "単位", "unit name holds a line break"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.path("keep.ts2");
        writeBytes(path, ThreeByTwo);
        AppState s;
        s.setHeader(c.header);
        try {
            writeDataFile(path, s.header(), s.Data);
            ADD_FAILURE() << "expected an error for " << c.fieldEn;
        } catch (const Error& e) {
            EXPECT_NE(e.japanese().find(c.fieldJa), std::string::npos) << e.japanese();
            EXPECT_NE(e.english().find(c.fieldEn), std::string::npos) << e.english();
        }
        EXPECT_EQ(readBytes(path), ThreeByTwo);
    }
}

struct BadFile {
    const char* name;
    std::string bytes;
    const char* englishPart;  // what the message must say
};

// Every value is read into extended precision and rounded to a float: a
// value below the smallest float becomes 0 or the nearest subnormal, the
// texts the writer uses for values that are not finite read back, and a
// decimal just above the halfway point between two floats, whose extended
// value falls on that point, rounds to even (a correctly rounded float
// conversion would round it up).
TEST(DataFile, ValuesAreRoundedFromExtendedPrecision) {
    const std::string head = "R\r\nV\r\nU\r\n1\r\n8\r\n1\r\n1E-50\r\n1\r\n--------\r\n";
    const DataFile f = parseDataFile(head + "1E-50\r\n-1e-50\r\n1.4E-45\r\n3.4028235E38\r\nINF\r\n-INF\r\nNAN\r\n"
                                            "1.00000005960464477539062500000000001\r\n",
                                     "tiny.ts2");
    EXPECT_EQ(f.header.XSizeKm, 0);
    EXPECT_EQ(f.values[0], 0);
    EXPECT_TRUE(std::signbit(f.values[1]));
    EXPECT_EQ(f.values[2], std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(f.values[3], std::numeric_limits<float>::max());
    EXPECT_EQ(f.values[4], std::numeric_limits<float>::infinity());
    EXPECT_EQ(f.values[5], -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(f.values[6]));
    EXPECT_EQ(f.values[7], 1.0f);

    // What the writer writes for values that are not finite reads back.
    Grid grid;
    grid[1][1] = std::numeric_limits<float>::infinity();
    grid[2][1] = -std::numeric_limits<float>::infinity();
    grid[3][1] = std::numeric_limits<float>::quiet_NaN();
    const DataFile back = parseDataFile(encodeDataFile({"R", "V", "U", 1, 3, 1, 1, 1}, grid, "w.ts2"), "w.ts2");
    EXPECT_EQ(back.values[0], grid[1][1]);
    EXPECT_EQ(back.values[1], grid[2][1]);
    EXPECT_TRUE(std::isnan(back.values[2]));
}

TEST(DataFile, RefusesBadFilesNamingFileAndLine) {
    const std::string head = "R\r\nV\r\nU\r\n1\r\n";
    const BadFile cases[] = {
        {"zero count", head + "0\r\n1\r\n1\r\n1\r\n--------\r\n", "line 5: element count 0 is outside 1..1200"},
        {"count too big", head + "2\r\n1201\r\n1\r\n1\r\n--------\r\n", "line 6: element count 1201 is outside 1..1200"},
        {"negative count", head + "-3\r\n1\r\n1\r\n1\r\n--------\r\n", "line 5: element count -3"},
        {"count not a number", head + "x\r\n1\r\n", "line 5: not a number: \"x\""},
        {"size not a number", head + "1\r\n1\r\nten\r\n1\r\n--------\r\n1\r\n", "line 7: not a number: \"ten\""},
        {"value not a number", head + "2\r\n1\r\n1\r\n1\r\n--------\r\n1\r\nabc\r\n", "line 11: not a number: \"abc\""},
        {"empty value line", head + "2\r\n1\r\n1\r\n1\r\n--------\r\n\r\n2\r\n", "line 10: not a number"},
        {"ends in the values", head + "2\r\n2\r\n1\r\n1\r\n--------\r\n1\r\n2\r\n", "ends before line 12 (2 values missing)"},
        {"ends in the header", "R\r\nV\r\n", "ends before line 3"},
        {"empty file", "", "ends before line 1"},
        {"value beyond the largest float", head + "2\r\n1\r\n1\r\n1\r\n--------\r\n1\r\n3.5E38\r\n",
         "line 11: the number \"3.5E38\" is beyond the range of a float"},
        {"size beyond the largest float", head + "1\r\n1\r\n1E39\r\n", "line 7: the number \"1E39\" is beyond"},
    };
    for (const auto& c : cases) {
        try {
            parseDataFile(c.bytes, "bad.ts2");
            ADD_FAILURE() << c.name << ": expected an error";
        } catch (const Error& e) {
            EXPECT_NE(e.english().find("bad.ts2: "), std::string::npos) << c.name << ": " << e.english();
            EXPECT_NE(e.english().find(c.englishPart), std::string::npos) << c.name << ": " << e.english();
            EXPECT_NE(e.japanese().find("bad.ts2"), std::string::npos) << c.name << ": " << e.japanese();
        }
    }
}

// A large file is read in bands of lines at once: what it holds, and where
// it goes wrong, are what reading it line by line gives, whatever its line
// ends. Value i is i % 997; the values start on line 10.
TEST(DataFile, LargeFilesReadAsLineByLine) {
    constexpr size_t Count = static_cast<size_t>(MaxGridCount) * MaxGridCount;
    for (const std::string eol : {"\r\n", "\n", "\r"}) {
        const auto file = [&](size_t values, size_t badAt, const std::string& after) {
            std::string text = "R" + eol + "V" + eol + "U" + eol + "1" + eol + "1200" + eol + "1200" + eol + "1" + eol +
                               "1" + eol + "--------" + eol;
            for (size_t i = 0; i < values; ++i) text += (i == badAt ? "abc" : std::to_string(i % 997)) + eol;
            return text + after;
        };
        const auto error = [&](const std::string& text) {
            try {
                parseDataFile(text, "big.ts2");
            } catch (const Error& e) {
                return e.english();
            }
            return std::string("no error");
        };
        // The last value on a line without a line end (a lone LF, for CR line ends).
        std::string unended = file(Count, Count, "");
        unended.resize(unended.size() - eol.size());
        EXPECT_EQ(parseDataFile(unended + (eol == "\r" ? "\n" : ""), "big.ts2").values.size(), Count);
        EXPECT_EQ(error(unended.substr(0, unended.rfind(eol))),
                  "big.ts2: file ends before line 1440009 (1 values missing)");
        const DataFile whole = parseDataFile(file(Count, Count, "1" + eol + "trailing text" + eol), "big.ts2");
        ASSERT_EQ(whole.values.size(), Count) << "line end " << eol.size();
        size_t wrong = 0;
        for (size_t i = 0; i < Count; ++i) wrong += whole.values[i] != static_cast<float>(i % 997);
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(error(file(Count, 1'000'000, "")), "big.ts2: line 1000010: not a number: \"abc\"");
        EXPECT_EQ(error(file(1'300'000, Count, "")), "big.ts2: file ends before line 1300010 (140000 values missing)");
    }
}

// A large file that is no data file (a raster tile, say) is refused once a
// header line runs past 4 MB, before the rest is read; a large data file reads.
TEST(DataFile, LargeFileWithoutTheHeaderLinesInItsFirstMegabyteIsRefused) {
    TempDir dir;
    const std::string header = "R\r\nV\r\nU\r\n1\r\n1000\r\n1000\r\n1\r\n1\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::string englishPart;  // empty: the file reads
    };
    const Case cases[] = {
        {"zeros", std::string(5 << 20, '\0'), "not a data file (line 1 does not end within 4 MB)"},
        {"a long separator", header + std::string(5 << 20, '-') + "\r\n1\r\n", "line 9 does not end"},
        {"a long name, CR line ends", "R\r" + std::string(5 << 20, 'x') + "\r", "line 2 does not end"},
        {"a data file of three megabytes", [&] {
             std::string text = header + "--------\r\n";
             for (int i = 0; i < 1000 * 1000; ++i) text += "1.5\r\n";
             return text;
         }(), ""},
    };
    for (const Case& c : cases) {
        const std::string path = dir.path("big.ts2");
        writeBytes(path, c.bytes);
        try {
            const DataFile file = readDataFile(path);
            EXPECT_EQ(c.englishPart, "") << c.name;
            EXPECT_EQ(file.values.size(), 1000u * 1000u) << c.name;
        } catch (const Error& e) {
            EXPECT_NE(c.englishPart, "") << c.name << ": " << e.english();
            EXPECT_NE(e.english().find(path + ": "), std::string::npos) << c.name;
            EXPECT_NE(e.english().find(c.englishPart), std::string::npos) << c.name << ": " << e.english();
            EXPECT_NE(e.japanese().find("データファイルではありません"), std::string::npos) << c.name;
        }
    }
}

TEST(DataFile, MissingFileIsAnErrorNamingIt) {
    try {
        readDataFile("/nonexistent/folder/x.ts2");
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_EQ(e.english(), "/nonexistent/folder/x.ts2: cannot read file (No such file or directory)");
    }
}

TEST(DataFile, FailedSaveLeavesThePreviousFileAndNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.path("target.ts2");
    writeBytes(path, ThreeByTwo);
    // A folder in the way of the temporary file's rename: make the target a
    // directory's child that cannot be replaced.
    std::filesystem::create_directory(dir.path("folder.ts2"));
    AppState s;
    s.setHeader({"", "", "", 0, 1, 1, 1, 1});
    EXPECT_THROW(saveDataset(dir.path("folder.ts2"), s), Error);
    EXPECT_THROW(saveDataset(dir.path("missing/target.ts2"), s), Error);
    saveDataset(path, s);  // a good save replaces the file whole
    EXPECT_EQ(readDataFile(path).header, s.header());
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.root())) ++entries;
    EXPECT_EQ(entries, 2);  // target.ts2 and folder.ts2, no temporary left over
}

TEST(DataFile, SaveKeepsThePermissionsOfTheFileItReplaces) {
    TempDir dir;
    const std::string path = dir.path("p.ts2");
    writeBytes(path, ThreeByTwo);
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    AppState s;
    s.setHeader({"", "", "", 0, 1, 1, 1, 1});
    saveDataset(path, s);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace tessel2
