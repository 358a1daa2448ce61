/*
 * Turns the bytes of a 5 m mesh file into an import result. The lines are parsed into a raw array
 * and the row masks, the gaps in the raw array are filled from neighbouring cells, and the filled
 * values are copied into the result. Size, name and map position are set last, the latter two from
 * the file name.
 */
#include "core/import/mesh5m.h"

#include <algorithm>

#include "core/dataset/dataset_files.h"
#include "core/dataset/grid.h"
#include "core/geo/map_sheet.h"
#include "core/io/files.h"
#include "core/terrain/fill_water.h"

namespace tessel2 {

namespace {

constexpr float NoDataRaw = -999.9f;  // "-9999" in tenths of a metre
constexpr int FillRadius = 40;

}  // namespace

std::vector<float> fillFromNeighbours(const std::vector<float>& raw, int xCount, int yCount) {
    Grid values, toFill;
    for (int y = 1; y <= yCount; ++y)
        for (int x = 1; x <= xCount; ++x) {
            const float v = raw[static_cast<size_t>(y - 1) * xCount + (x - 1)];
            values[x][y] = v;
            // The negated test also catches NaN, which compares false with everything. The limit
            // itself is filled: -100 is replaced, -99.9 stays.
            if (!(v > -100)) toFill[x][y] = -1;  // whether masked or not
        }
    const FilledGrid filled = fillWater({&values, xCount, yCount}, {&toFill}, {FillRadius, SurveyFillCeiling});
    std::vector<float> data(raw.size());
    for (int y = 1; y <= yCount; ++y)
        for (int x = 1; x <= xCount; ++x) data[static_cast<size_t>(y - 1) * xCount + (x - 1)] = filled.values[x][y];
    return data;
}

ImportResult readMesh5m(const std::string& path) { return parseMesh5m(readWholeFile(path, LargestSmallFile), path); }

ImportResult parseMesh5m(std::string_view bytes, const std::string& path) {
    LineReader lines(bytes);
    // Ten leading characters and 400 fields of five make 2010 characters a line.
    const auto rows = fixedLines(lines, path, Mesh5mRows, 5 * Mesh5mColumns + 10);
    ImportResult r = newImportResult(Mesh5mColumns, Mesh5mRows, ImportMask::Masked, "標高", "m");
    std::vector<float> raw(static_cast<size_t>(Mesh5mColumns) * Mesh5mRows, NoDataRaw);

    long invalid = 0;
    for (int y = 1; y <= Mesh5mRows; ++y) {
        const std::string_view line = rows[static_cast<size_t>(y - 1)];
        const size_t row = static_cast<size_t>(y - 1) * Mesh5mColumns;
        invalid += readElevationFields(line, 11, Mesh5mColumns, &raw[row], r.cells.row(y).missing.data());
    }
    if (invalid > 0)
        r.notices.push_back(invalidFieldsNotice(path, invalid, "データなし（マスク）として扱い、周囲の値で埋めました。",
                                                "they were taken as no data (masked, filled from the neighbours)"));

    // The fill waits until every row is parsed, because a gap may take its value from rows below
    // it.
    const std::vector<float> filled = fillFromNeighbours(raw, Mesh5mColumns, Mesh5mRows);
    // Only values are copied; the missing flags set during parsing stay, so a masked cell keeps
    // its mask over a filled value.
    for (int y = 1; y <= Mesh5mRows; ++y) {
        const auto first = filled.begin() + static_cast<std::ptrdiff_t>(y - 1) * Mesh5mColumns;
        std::copy(first, first + Mesh5mColumns, r.cells.row(y).values.begin());
    }
    Header& h = r.header;
    h.XSizeKm = 2;
    h.YSizeKm = 1.5f;
    const std::string name = fileTitleOf(path);
    h.RegionName = firstCharacters(name, 7);
    r.georef = mapSheetCells(name, MapSheetLevel::Level2500, Mesh5mColumns, Mesh5mRows);
    // The path is built from this title and the title from RegionName, so the order of these
    // assignments matters.
    r.fileTitle = safeFileTitle(h.RegionName);
    r.filePath = folderOf(path) + r.fileTitle;
    return r;
}

}  // namespace tessel2
