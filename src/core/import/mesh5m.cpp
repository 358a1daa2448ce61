#include "core/import/mesh5m.h"

#include <algorithm>

#include "core/dataset/dataset_files.h"
#include "core/geo/map_sheet.h"
#include "core/io/files.h"

namespace tessel2 {

namespace {

constexpr float NoDataRaw = -999.9f;  // "-9999" in tenths of a metre
constexpr int FillRadius = 40;

bool usable(float v) { return v > -100 && v < 4000; }

// Counts of usable cells in rectangles, from a table of prefix sums.
class UsableCounts {
public:
    UsableCounts(const std::vector<float>& raw, int xCount, int yCount)
        : width_(xCount + 1), sums_(static_cast<size_t>(xCount + 1) * (yCount + 1), 0) {
        for (int y = 1; y <= yCount; ++y)
            for (int x = 1; x <= xCount; ++x)
                at(x, y) = at(x - 1, y) + at(x, y - 1) - at(x - 1, y - 1) +
                           usable(raw[static_cast<size_t>(y - 1) * xCount + (x - 1)]);
    }
    // Usable cells in columns x1..x2 of rows y1..y2.
    int count(int x1, int x2, int y1, int y2) const {
        return at(x2, y2) - at(x1 - 1, y2) - at(x2, y1 - 1) + at(x1 - 1, y1 - 1);
    }

private:
    int& at(int x, int y) { return sums_[static_cast<size_t>(y) * width_ + x]; }
    int at(int x, int y) const { return sums_[static_cast<size_t>(y) * width_ + x]; }
    int width_;
    std::vector<int> sums_;
};

}  // namespace

std::vector<float> fillFromNeighbours(const std::vector<float>& raw, int xCount, int yCount) {
    const UsableCounts counts(raw, xCount, yCount);
    auto rawAt = [&](int x, int y) { return raw[static_cast<size_t>(y - 1) * xCount + (x - 1)]; };
    std::vector<float> data(raw.size(), 0.0f);
    for (int y = 1; y <= yCount; ++y)
        for (int x = 1; x <= xCount; ++x) {
            float& cell = data[static_cast<size_t>(y - 1) * xCount + (x - 1)];
            if (rawAt(x, y) > -100) {
                cell = rawAt(x, y);
                continue;
            }
            // The smallest square with a usable value, then its topmost row with one.
            for (int r = 1; r <= FillRadius; ++r) {
                const int x1 = std::max(1, x - r), x2 = std::min(xCount, x + r);
                const int y1 = std::max(1, y - r), y2 = std::min(yCount, y + r);
                if (counts.count(x1, x2, y1, y2) == 0) continue;
                int k = y1;
                while (counts.count(x1, x2, k, k) == 0) ++k;
                float lowest = 4000;
                for (int j = x1; j <= x2; ++j)
                    if (usable(rawAt(j, k))) lowest = std::min(lowest, rawAt(j, k));
                cell = lowest;
                break;
            }
        }
    return data;
}

ImportResult readMesh5m(const std::string& path) { return parseMesh5m(readWholeFile(path, LargestSmallFile), path); }

ImportResult parseMesh5m(std::string_view bytes, const std::string& path) {
    LineReader lines(bytes);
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

    const std::vector<float> filled = fillFromNeighbours(raw, Mesh5mColumns, Mesh5mRows);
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
    r.fileTitle = safeFileTitle(h.RegionName);
    r.filePath = folderOf(path) + r.fileTitle;
    return r;
}

}  // namespace tessel2
