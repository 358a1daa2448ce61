#pragma once

#include <string>

#include "core/dataset/app_state.h"
#include "core/dataset/data_file.h"

namespace tessel2 {

// Which part of the state goes into which kind of data file. The menu
// commands and the command-line tool both write through these, so the same
// state gives the same bytes.

// The dataset itself: its header and Data.
Header datasetHeader(const AppState& s);
// An operation's result of the dataset's size: RegionName, VariableName2,
// UnitName2, the dataset's flag, counts and extents; values from WorkData.
Header resultHeader(const AppState& s);
// The same with the counts XCount2 by YCount2 (resampling keeps the extent).
Header resizedResultHeader(const AppState& s);
// A mask: RegionName, "マスク", an empty unit, the dataset's flag, counts and
// extents; values from MaskData.
Header maskHeader(const AppState& s);

// Each writes the data file with its sidecars (NAME.t2w, NAME.prj) from the
// dataset's georeference (the resized result: Georef2), or removes those an
// earlier save left when there is none, and likewise the mask sidecar
// (NAME.t2m) from the mask in force, for a file of the dataset's counts (a
// mask file gets none): all of them or, on a failure, none. Staged with a
// command's other outputs, or written alone.
void saveDataset(StagedOutputs& out, const std::string& path, const AppState& s);
void saveResult(StagedOutputs& out, const std::string& path, const AppState& s);
void saveResizedResult(StagedOutputs& out, const std::string& path, const AppState& s);
void saveMask(StagedOutputs& out, const std::string& path, const AppState& s);
void saveDataset(const std::string& path, const AppState& s);
void saveResult(const std::string& path, const AppState& s);
void saveResizedResult(const std::string& path, const AppState& s);
void saveMask(const std::string& path, const AppState& s);

// The no-data value an export of cells (a GeoTIFF, an ASCII grid) gives
// those outside the mask: -9999, or the lowest float when a cell inside
// holds -9999.
float exportNoDataValue(const GridView& values, MaskView mask);

// Makes a file the dataset: its header and its values into Data.
void loadDataset(AppState& s, const DataFile& file);
// The same straight from the file, as File Open reads it: the values go into
// WorkData (whose cells mean nothing between commands), which then changes
// places with Data, so that a file that fails on the way leaves Data and the
// header as they were, and no copy of the values is made.
void loadDataset(AppState& s, DataFileReader& file);
// Its two halves, for a caller that asks something between reading the file
// and making it the dataset: the values into WorkData, then the swap and the
// header. Nothing in between may use WorkData.
void readDatasetValues(AppState& s, DataFileReader& file);
void adoptReadDataset(AppState& s, const DataFileReader& file);
// A second file's values into WorkData, then its header into the second
// header (LoadSecondFile, LoadInsertFile). A file that fails on the way
// leaves the second header as it was.
void loadSecondGrid(AppState& s, DataFileReader& file);

// A result's file name ends in exactly ".ts2" (case-sensitive); any other
// name gets ".ts2" appended: "result.txt" -> "result.txt.ts2". Standard
// output ("-") keeps its name.
std::string withTs2Extension(const std::string& name);

// The last component of a path: what the caption shows of the current file.
std::string fileTitleOf(const std::string& path);

// The factor k in 1, 2, 4, 5, 8, 10, 20 with which a second grid of
// xCount2 by yCount2 cells covers the dataset (the same k on both axes), or 0.
int drapeFactor(int xCount2, int yCount2, int xCount, int yCount);
// Stores every cell of the file into the k by k block of the grid it covers.
void storeEnlarged(const DataFile& file, int k, Grid& grid);
// The same from the file into WorkData, then its header into the second
// header (LoadDrapeFile).
void loadEnlargedSecondGrid(AppState& s, DataFileReader& file, int k);

}  // namespace tessel2
