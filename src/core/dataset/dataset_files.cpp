/*
 * Maps the parts of the application state to data files and back. For saving, a header builder and
 * the matching grid go through one staging function, which puts sidecars and data file into the
 * same set of staged outputs. For loading, values go through the scratch grid WorkData, except
 * where a file already parsed in memory is copied straight into Data. Small helpers settle the
 * no-data value, file names and the scale of a coarser second grid.
 */
#include "core/dataset/dataset_files.h"

#include <limits>

#include "core/geo/sidecars.h"

namespace tessel2 {

Header datasetHeader(const AppState& s) { return s.header(); }

// Starts from the dataset's full header and replaces just the two names, so whatever else the
// header holds carries over unchanged.
Header resultHeader(const AppState& s) {
    Header h = s.header();
    h.VariableName = s.VariableName2;
    h.UnitName = s.UnitName2;
    return h;
}

Header resizedResultHeader(const AppState& s) {
    Header h = resultHeader(s);
    h.XCount = s.XCount2;
    h.YCount = s.YCount2;
    return h;
}

Header maskHeader(const AppState& s) {
    Header h = s.header();
    h.VariableName = "マスク";
    h.UnitName.clear();
    return h;
}

namespace {

// The sidecars first, then the data file: the data file is the last to
// change, and its sidecars never describe another file than the one beside
// them. The mask in force goes along with a file of the dataset's counts.
void stageDataFile(StagedOutputs& out, const std::string& path, const Header& header, const Grid& values,
                   const std::optional<Georeference>& georef, const AppState& s, bool withMask) {
    stageSidecars(out, path, georef);
    // A 600 by 400 dataset resized to 300 by 200 fails this test and goes out without a mask;
    // resized to its own counts, it keeps it.
    const bool maskFits = header.XCount == s.XCount && header.YCount == s.YCount;
    const MaskSidecar mask{maskHeader(s), s.MaskData};
    stageMaskSidecar(out, path, withMask && s.MaskActive && maskFits ? &mask : nullptr);
    writeDataFile(out, path, header, values);
}

}  // namespace

void saveDataset(StagedOutputs& out, const std::string& path, const AppState& s) {
    stageDataFile(out, path, datasetHeader(s), s.Data, s.Georef, s, true);
}
void saveResult(StagedOutputs& out, const std::string& path, const AppState& s) {
    stageDataFile(out, path, resultHeader(s), s.WorkData, s.Georef, s, true);
}
void saveResizedResult(StagedOutputs& out, const std::string& path, const AppState& s) {
    stageDataFile(out, path, resizedResultHeader(s), s.WorkData, s.Georef2, s, true);
}
// A mask file is a mask itself: none goes beside it.
void saveMask(StagedOutputs& out, const std::string& path, const AppState& s) {
    stageDataFile(out, path, maskHeader(s), s.MaskData, s.Georef, s, false);
}

void saveDataset(const std::string& path, const AppState& s) {
    writeAlone([&](StagedOutputs& out) { saveDataset(out, path, s); });
}
void saveResult(const std::string& path, const AppState& s) {
    writeAlone([&](StagedOutputs& out) { saveResult(out, path, s); });
}
void saveResizedResult(const std::string& path, const AppState& s) {
    writeAlone([&](StagedOutputs& out) { saveResizedResult(out, path, s); });
}
void saveMask(const std::string& path, const AppState& s) {
    writeAlone([&](StagedOutputs& out) { saveMask(out, path, s); });
}

// Cells outside the mask don't count, since they are the ones to receive the no-data value. The
// comparison is exact: -9999.5 inside the mask still leaves -9999 free to use.
float exportNoDataValue(const GridView& values, MaskView mask) {
    for (int x = 1; x <= values.xCount; ++x)
        for (int y = 1; y <= values.yCount; ++y)
            if (mask.takesPart(x, y) && values.at(x, y) == -9999) return -std::numeric_limits<float>::max();
    return -9999.0f;
}

void loadDataset(AppState& s, const DataFile& file) {
    s.setHeader(file.header);
    storeValues(file, s.Data);
}

void readDatasetValues(AppState& s, DataFileReader& file) { file.readInto(s.WorkData); }

void adoptReadDataset(AppState& s, const DataFileReader& file) {
    // Afterwards WorkData holds the former dataset's cells, so a second call without a fresh read
    // would bring those back under the new header.
    swap(s.Data, s.WorkData);
    s.setHeader(file.header());
}

void loadDataset(AppState& s, DataFileReader& file) {
    readDatasetValues(s, file);
    adoptReadDataset(s, file);
}

void loadSecondGrid(AppState& s, DataFileReader& file) {
    file.readInto(s.WorkData);
    s.setSecondHeader(file.header());
}

std::string withTs2Extension(const std::string& name) {
    if (isStandardStream(name)) return name;
    // The length test comes first because size() - 4 is unsigned and would wrap for a shorter
    // name, making compare throw.
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".ts2") == 0) return name;
    return name + ".ts2";
}

std::string fileTitleOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// For example, 240 by 120 cells over 1200 by 600 give 5, while 400 by 200 give 0 because 3 is not
// in the list.
int drapeFactor(int xCount2, int yCount2, int xCount, int yCount) {
    for (int k : {1, 2, 4, 5, 8, 10, 20})
        if (xCount2 * k == xCount && yCount2 * k == yCount) return k;
    return 0;
}

namespace {

// Row q of a file enlarged k times: each of its xCount cells into the k by k
// block of the grid it covers.
void storeEnlargedRow(int q, const float* values, int xCount, int k, Grid& grid) {
    for (int s = 1; s <= xCount; ++s) {
        const float value = values[s - 1];
        // With k = 5, the cell s = 3 of row q = 2 fills columns 11..15 and rows 6..10.
        for (int w = 1; w <= k; ++w)
            for (int u = 1; u <= k; ++u) grid[k * (s - 1) + u][k * (q - 1) + w] = value;
    }
}

}  // namespace

// The caller must choose k so that k * XCount and k * YCount stay within the grid.
void storeEnlarged(const DataFile& file, int k, Grid& grid) {
    const Header& h = file.header;
    for (int q = 1; q <= h.YCount; ++q)
        storeEnlargedRow(q, file.values.data() + static_cast<size_t>(q - 1) * h.XCount, h.XCount, k, grid);
}

void loadEnlargedSecondGrid(AppState& s, DataFileReader& file, int k) {
    // All values are read before the first cell is stored, so a failing read leaves WorkData
    // untouched too.
    storeEnlarged(DataFile{file.header(), file.readValues()}, k, s.WorkData);
    s.setSecondHeader(file.header());
}

}  // namespace tessel2
