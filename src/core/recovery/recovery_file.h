#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/dataset/app_state.h"
#include "core/dataset/packed_cells.h"

namespace tessel2 {

// A recovery file is a data file, as Save writes the dataset (a person can
// open it with ファイル > 開く), followed by a record that the data file's
// reader never reaches: what the text cannot hold. The text rounds a value
// to seven digits, writes -0 as 0 and every NaN as "NAN", and has no room
// for a header text without a CP932 form; the record keeps the cells' bits,
// the header as it is in memory, the mask and MaskActive, the
// georeference, the file the dataset came from and when it was written,
// under a checksum. It ends in a footer that says where the record starts,
// so that a file cut anywhere is told from a whole one.

// The dataset as a recovery file holds it.
struct RecoveredDataset {
    Header header;
    PackedCells data;                 // Data's cells 1..XCount by 1..YCount
    std::optional<PackedCells> mask;  // MaskData's cells the same; none: every cell 0
    bool maskActive = false;
    std::optional<Georeference> georef;
    std::string filePath, fileTitle;  // the file it came from
    std::chrono::system_clock::time_point written;
};

// Writes the recovery file of the dataset in `s`, as writeFileAtomically
// writes (a failure or a crash on the way leaves the previous file whole).
// Throws Error naming the file when it cannot.
void writeRecoveryFile(const std::string& path, const AppState& s, std::chrono::system_clock::time_point now);

// Reads a recovery file whole; throws Error naming the file when it cannot
// be read, is cut, or is no recovery file.
RecoveredDataset readRecoveryFile(const std::string& path);
// The same on bytes already in memory; `name` is used in messages.
RecoveredDataset parseRecoveryFile(std::string_view bytes, const std::string& name);

// Makes it the dataset, as File Open does with a file: the header, Data,
// MaskData (0 beyond the dataset's cells), MaskActive, the georeference and
// the file's path and title; Modified, since none of it is saved.
void adoptRecovered(AppState& s, const RecoveredDataset& recovered);

}  // namespace tessel2
