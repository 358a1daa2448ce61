#include "core/import/mesh5m.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>

#include "core/terrain/fill_water.h"
#include "support/import_fixtures.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::crlfLines;
using testing::meshRecord;
using testing::TempDir;
using testing::writeBytes;

// A 5 m mesh file: every field "-9999" except the given ones ((x, y) -> text).
std::string mesh5mFile(const std::map<std::pair<int, int>, std::string>& fields, int rows = 300) {
    std::vector<std::string> lines;
    for (int y = 1; y <= rows; ++y)
        lines.push_back(meshRecord(
            400,
            [&](int x) {
                const auto it = fields.find({x, y});
                return it == fields.end() ? std::string("-9999") : it->second;
            },
            11));
    return crlfLines(lines);
}

float cell(const ImportResult& r, int x, int y) { return r.cells.value(x, y); }
bool masked(const ImportResult& r, int x, int y) { return r.cells.missing(x, y); }

TEST(Mesh5m, MissingCellsAreFilledFromTheTopRowOfTheSmallestSquare) {
    TempDir dir;
    const std::string path = dir.path("5339451401.lem");
    writeBytes(path, mesh5mFile({
                         // Around (10, 10): north, west, east, south; diagonals without data.
                         {{10, 9}, "123"}, {{9, 10}, "100"}, {{11, 10}, "110"}, {{10, 11}, "95"},
                         // (50, 50) is -150.0 m: filled like a missing cell but not masked.
                         {{50, 50}, "-1500"}, {{49, 51}, "200"}, {{51, 51}, "150"},
                         // (100, 100): the nearest square holds only a 4000 m value, which never
                         // qualifies; radius 2 holds 7 and 5 in its top row.
                         {{101, 100}, "40000"}, {{98, 98}, "70"}, {{102, 98}, "50"}, {{100, 102}, "10"},
                         {{200, 200}, "  abc"},
                     }));
    const ImportResult r = readMesh5m(path);
    EXPECT_EQ(r.header, (Header{"5339451", "標高", "m", 1, 400, 300, 2, 1.5f}));
    EXPECT_EQ(r.fileTitle, "5339451");
    EXPECT_EQ(r.filePath, dir.path("5339451"));

    EXPECT_EQ(cell(r, 10, 10), 12.3f);
    EXPECT_TRUE(masked(r, 10, 10));
    EXPECT_EQ(cell(r, 10, 9), 12.3f);
    EXPECT_FALSE(masked(r, 10, 9));

    EXPECT_EQ(cell(r, 50, 50), 15);
    EXPECT_FALSE(masked(r, 50, 50));

    EXPECT_EQ(cell(r, 101, 100), 4000);  // kept as it is, but never a fill value
    EXPECT_EQ(cell(r, 100, 100), 5);

    // Far from every value: 0.
    EXPECT_EQ(cell(r, 350, 290), 0);
    EXPECT_TRUE(masked(r, 350, 290));
    // A field without a number is no data and is filled like one.
    EXPECT_TRUE(masked(r, 200, 200));
    EXPECT_EQ(cell(r, 200, 200), 0);
    ASSERT_EQ(r.notices.size(), 1u);
}

// The fill as described, square by square and row by row, for comparison.
std::vector<float> referenceFill(const std::vector<float>& raw, int w, int h) {
    std::vector<float> data(raw.size(), 0);
    auto at = [&](int x, int y) { return raw[static_cast<size_t>(y - 1) * w + (x - 1)]; };
    for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x) {
            float& d = data[static_cast<size_t>(y - 1) * w + (x - 1)];
            if (at(x, y) > -100) {
                d = at(x, y);
                continue;
            }
            float m = 4000;
            bool found = false;
            for (int r = 1; r <= 40 && !found; ++r)
                for (int k = y - r; k <= y + r && !found; ++k) {
                    if (k < 1 || k > h) continue;
                    for (int j = x - r; j <= x + r; ++j) {
                        if (j < 1 || j > w) continue;
                        if (at(j, k) > -100 && at(j, k) < m) m = at(j, k);
                    }
                    if (m < 4000) {
                        d = m;
                        found = true;
                    }
                }
        }
    return data;
}

TEST(Mesh5m, FillAgreesWithTheSquareByRowSearchOnRandomGrids) {
    std::mt19937 random(5);
    for (int density : {2, 30, 90}) {  // percent of cells with a value
        const int w = 97, h = 83;
        std::vector<float> raw(static_cast<size_t>(w) * h);
        std::uniform_int_distribution<int> percent(0, 99), value(-2000, 45000);
        for (float& v : raw) v = percent(random) < density ? value(random) / 10.0f : -999.9f;
        EXPECT_EQ(fillFromNeighbours(raw, w, h), referenceFill(raw, w, h)) << density;
    }
}

// The import fills by the shared water fill: a file and the raw grid it
// holds, fed to the fill directly, give the same cells. The raw grid has a
// river, scattered no data, -150 m fields (filled, not masked), 4000 m
// fields (kept, never a fill) and fields without a number (masked, filled).
TEST(Mesh5m, FillsAsTheWaterFillFillsTheRawGrid) {
    std::mt19937 random(52);
    std::uniform_int_distribution<int> percent(0, 99), tenths(-990, 39999);
    // The fields that are no number in tenths of a metre, and what the raw grid holds for them.
    const std::map<std::string, float> special = {
        {"-9999", -999.9f}, {"  abc", -999.9f}, {"-1500", -150}, {"40000", 4000}};
    std::map<std::pair<int, int>, std::string> fields;
    Grid raw, outside;
    for (int y = 1; y <= Mesh5mRows; ++y)
        for (int x = 1; x <= Mesh5mColumns; ++x) {
            const bool river = std::abs(y - 150 - 40 * std::sin(x / 30.0)) < 8;
            const int p = percent(random), t = tenths(random);
            const std::string field = river || p < 20 ? "-9999"
                                      : p < 22        ? "-1500"
                                      : p < 24        ? "40000"
                                      : p < 25        ? "  abc"
                                                      : std::to_string(t);
            fields[{x, y}] = field;
            const auto it = special.find(field);
            raw[x][y] = it != special.end() ? it->second : t / 10.0f;
            if (raw[x][y] <= -100) outside[x][y] = -1;
        }
    const ImportResult r = parseMesh5m(mesh5mFile(fields), "5339451401.lem");
    const FilledGrid filled = fillWater({&raw, Mesh5mColumns, Mesh5mRows}, {&outside}, {40, 4000});
    int differing = 0, maskedWrongly = 0;
    for (int y = 1; y <= Mesh5mRows; ++y)
        for (int x = 1; x <= Mesh5mColumns; ++x) {
            differing +=
                std::bit_cast<std::uint32_t>(cell(r, x, y)) != std::bit_cast<std::uint32_t>(filled.values[x][y]);
            const std::string& field = fields[{x, y}];
            maskedWrongly += masked(r, x, y) != (field == "-9999" || field == "  abc");
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(maskedWrongly, 0);
    EXPECT_GT(filled.counts.filled, 30000);
}

TEST(Mesh5m, ShortFilesAreRefused) {
    TempDir dir;
    const std::string path = dir.path("a.lem");
    writeBytes(path, mesh5mFile({}, 299));
    EXPECT_THROW(
        {
            try {
                readMesh5m(path);
            } catch (const Error& e) {
                EXPECT_EQ(e.english(), path + ": the file has 299 lines; it needs 300");
                throw;
            }
        },
        Error);
    std::string text = mesh5mFile({});
    text.erase(text.size() - 3, 1);  // the last line one byte short
    writeBytes(path, text);
    EXPECT_THROW(
        {
            try {
                readMesh5m(path);
            } catch (const Error& e) {
                EXPECT_EQ(e.english(), path + ": line 300: the line is 2009 bytes long; it needs 2010");
                throw;
            }
        },
        Error);
}

}  // namespace
}  // namespace tessel2
