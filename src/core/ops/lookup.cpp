/*
 * Parses a text of integers into a table and maps grid cells through it, where line k of the text
 * becomes table[k - 1] and so answers for code k.
 */
#include "core/ops/lookup.h"

#include "core/error.h"
#include "core/io/files.h"
#include "core/text/line_reader.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

// Blank lines at the end go before the split, so they neither count towards the limit nor fail as
// lines without an integer.
std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    LineReader reader(withoutTrailingBlankLines(bytes));
    for (std::string_view line; reader.next(line);) lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<std::int32_t> parseLookupTable(std::string_view bytes, const std::string& name) {
    const std::vector<std::string_view> lines = splitLines(bytes);
    // The count is tested before any line is parsed, so a text that is too long is reported as
    // such even if an earlier line is malformed.
    if (lines.size() > MaxLookupEntries)
        throw Error("ファイル \"" + name + "\" の " + std::to_string(MaxLookupEntries + 1) +
                        " 行目: ルックアップテーブルは 256 行までです。",
                    name + ": line " + std::to_string(MaxLookupEntries + 1) +
                        ": a lookup table holds at most 256 lines");
    std::vector<std::int32_t> table;
    for (size_t k = 0; k < lines.size(); ++k) {
        const auto value = readLeadingInt(lines[k]);
        if (!value) {
            const std::string n = std::to_string(k + 1);
            throw Error("ファイル \"" + name + "\" の " + n + " 行目が整数ではありません。",
                        name + ": line " + n + ": not an integer");
        }
        table.push_back(*value);
    }
    return table;
}

std::vector<std::int32_t> readLookupTable(const std::string& path) {
    return parseLookupTable(readWholeFile(path, LargestSmallFile), path);
}

void lookup(const GridView& grid, const std::vector<std::int32_t>& table, Grid& result) {
    const float n = static_cast<float>(table.size());
    // Column by column, as the grid lies in memory; every cell stands alone.
    for (int x = 1; x <= grid.xCount; ++x)
        for (int y = 1; y <= grid.yCount; ++y) {
            // The range test comes first, so NaN and values too large for an int never reach the
            // cast. 2.5 truncates to 2, differs and gives -1; an empty table has n = 0 and matches
            // nothing.
            const float v = grid.at(x, y);
            // Only a whole number 1..n matches an entry.
            const bool found = v >= 1 && v <= n && v == static_cast<float>(static_cast<int>(v));
            result[x][y] = found ? static_cast<float>(table[static_cast<size_t>(v) - 1]) : -1.0f;
        }
}

}  // namespace tessel2
