/*
 * Turns two fixed-width land-use text formats, both with two-byte class fields, into unmasked
 * imports. In the 100 m format each record carries mesh digits that place its block of 10 x 10
 * cells, so records may come in any order; in the detailed format a line is a grid row, placed by
 * its position alone. The reading functions load the file and pass its bytes to the matching
 * parser, which takes the region name and georeference from the path.
 */
#include "core/import/land_use.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/dataset/dataset_files.h"
#include "core/geo/map_sheet.h"
#include "core/io/files.h"
#include "core/text/line_reader.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

constexpr int PrimaryCells = 800;
// The class fields start at byte 9: 8 + 10 rows x 10 cells x 2 bytes = 208.
constexpr int RecordLength = 208;
constexpr int DetailedColumns = 400;
constexpr int DetailedRows = 300;

// A class field: a number with blanks around it, or 0 (counted) when it holds none.
float classValue(std::string_view field, long& invalid) {
    const auto value = parseNumber(field);
    if (!value) {
        // The count runs over the whole file, so that bad fields end in one notice rather than one
        // each.
        ++invalid;
        return 0;
    }
    return static_cast<float>(*value);
}

void noteInvalidClasses(ImportResult& r, const std::string& path, long invalid) {
    if (invalid > 0)
        r.notices.push_back(invalidFieldsNotice(path, invalid, "値 0 として読みました。", "they were read as 0"));
}

// A mesh digit of a record, or -1 when the column holds no digit.
int meshDigit(std::string_view record, int column) {
    // The column is 1-based, and the caller must have checked the record's length.
    const char c = record[static_cast<size_t>(column - 1)];
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The first two digits of a 100 m mesh file's name, the primary mesh code's
// latitude part; a name that does not begin with them is refused.
int checkMeshCodeName(const std::string& path, const std::string& name) {
    const std::string code = firstCharacters(name, 2);
    const auto p = parseInteger(code);
    if (!p)
        failImport(path, "ファイル名の先頭 2 文字 \"" + code + "\" が 1 次メッシュコードの数字ではありません。",
                   "the file name does not begin with the two digits of a primary mesh code (\"" + code + "\")");
    return *p;
}

// The primary mesh of a four-digit code PPQQ spans 40 minutes of latitude
// north from 2P/3 degrees and one degree of longitude east from 100 + Q
// (Tokyo datum); a name that does not begin with four digits places nothing.
std::optional<Georeference> primaryMeshCells(const std::string& name) {
    if (name.size() < 4 || !std::all_of(name.begin(), name.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int p = (name[0] - '0') * 10 + (name[1] - '0');
    const int q = (name[2] - '0') * 10 + (name[3] - '0');
    // The origin is the north-west corner, hence p + 1: "5339" gives p = 53 and q = 39, so west is
    // 139 and north 54 x 2 / 3 = 36 degrees.
    return Georeference{std::string(TokyoDatumWkt), 100.0 + q, static_cast<double>((p + 1) * 2.0L / 3),
                        1.0 / PrimaryCells, static_cast<double>(2.0L / 3 / PrimaryCells)};
}

bool isBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

ImportResult readLandUse100m(const std::string& path) {
    const std::string name = fileTitleOf(path);
    // Refuses an unfit name before the file is read; the parser checks again because it can be
    // called by itself.
    checkMeshCodeName(path, name);
    return parseLandUse100m(readWholeFile(path, LargestSmallFile), path);
}

ImportResult parseLandUse100m(std::string_view bytes, const std::string& path) {
    const std::string name = fileTitleOf(path);
    const int p = checkMeshCodeName(path, name);

    // Cells that no record reaches keep the background 15.
    ImportResult r = newImportResult(PrimaryCells, PrimaryCells, ImportMask::ClearMask, "土地利用", "16分類", 15);
    Header& h = r.header;

    // Latitude of the primary mesh's centre: its southern edge is 2P/3 degrees.
    const int d = 2 * p / 3;
    // Minutes past d: each third of a degree left over counts 20, and 20 more reach the middle of
    // the 40-minute mesh. For p = 53, d = 35 and m = 1 x 20 + 20 = 40, so phi is about 35.667.
    const int m = (2 * p - 3 * d) * 20 + 20;
    const float phi = static_cast<float>(d + m / 60.0L);
    const float radian = static_cast<float>(std::numbers::pi_v<long double> / 180);
    const float twoThirdsDegree = static_cast<float>(2.0L / 3 * std::numbers::pi_v<long double> / 180);
    h.XSizeKm = roundToHundredths(static_cast<float>(6370.0L * std::cos(static_cast<long double>(phi) * radian) * radian));
    h.YSizeKm = roundToHundredths(static_cast<float>(6370.0L * twoThirdsDegree));

    LineReader lines(bytes);
    std::string_view record;
    long invalid = 0, skipped = 0;
    while (lines.next(record)) {
        if (isBlankLine(record)) continue;
        if (record.size() < RecordLength) failShortLine(path, lines.number(), record.size(), RecordLength);
        const int a = meshDigit(record, 5), b = meshDigit(record, 6);
        const int c = meshDigit(record, 7), dd = meshDigit(record, 8);
        // a and b choose among 8 x 8 blocks of 100 cells, c and dd among 10 x 10 blocks within
        // one; an a of 8 would give row numbers of 0 or less below.
        if (a < 0 || a > 7 || b < 0 || b > 7 || c < 0 || dd < 0) {
            ++skipped;
            continue;
        }
        for (int row = 0; row <= 9; ++row) {
            // Mesh digits count from the south, grid rows from the north: digits 2, 3, 4, 5 fill
            // rows 560 up to 551 at indexes 350 to 359. A later record for the same block
            // overwrites the earlier one.
            const std::span<float> cells = r.cells.row(PrimaryCells - 100 * a - 10 * c - row).values;
            for (int k = 0; k <= 9; ++k)
                cells[static_cast<size_t>(100 * b + 10 * dd + k)] = classValue(columns(record, 9 + 20 * row + 2 * k, 2), invalid);
        }
    }
    noteInvalidClasses(r, path, invalid);
    if (skipped > 0)
        r.notices.push_back({"ファイル \"" + path + "\" の " + std::to_string(skipped) +
                                 " 個のレコードはメッシュ番号が 1 次メッシュの中のセルを指していないため、読み飛ばしました。",
                             path + ": " + std::to_string(skipped) +
                                 " records whose mesh digits address no cell of the primary mesh were skipped"});

    h.RegionName = firstCharacters(name, 4);
    r.georef = primaryMeshCells(name);
    r.fileTitle = safeFileTitle(h.RegionName + "00.ts2");
    r.filePath = folderOf(path) + r.fileTitle;
    return r;
}

ImportResult readDetailedLandUse(const std::string& path) {
    return parseDetailedLandUse(readWholeFile(path, LargestSmallFile), path);
}

ImportResult parseDetailedLandUse(std::string_view bytes, const std::string& path) {
    LineReader lines(bytes);
    // Seven leading bytes of each line are skipped, so cell x starts at offset 2x + 5: cell 1 at
    // 7, cell 400 at 805, which ends the 807 bytes required here.
    const auto rows = fixedLines(lines, path, DetailedRows, 2 * DetailedColumns + 7);
    ImportResult r = newImportResult(DetailedColumns, DetailedRows, ImportMask::ClearMask, "細密数値情報", "18分類");
    long invalid = 0;
    for (int y = 1; y <= DetailedRows; ++y) {
        const std::string_view line = rows[static_cast<size_t>(y - 1)];
        const std::span<float> cells = r.cells.row(y).values;
        for (int x = 1; x <= DetailedColumns; ++x)
            cells[static_cast<size_t>(x - 1)] = classValue(line.substr(static_cast<size_t>(2 * x + 5), 2), invalid);
    }
    noteInvalidClasses(r, path, invalid);

    Header& h = r.header;
    h.XSizeKm = 4;
    h.YSizeKm = 3;
    const std::string name = fileTitleOf(path);
    h.RegionName = firstCharacters(name, 8);
    r.georef = mapSheetCells(name, MapSheetLevel::Level5000, DetailedColumns, DetailedRows);
    r.fileTitle = safeFileTitle(h.RegionName + ".ts2");
    r.filePath = folderOf(path) + r.fileTitle;
    return r;
}

}  // namespace tessel2
