#pragma once

#include "core/dataset/app_state.h"
#include "core/dataset/data_file.h"

namespace tessel2 {

// Open Mask once the file is read: a data file of the dataset's counts
// becomes the mask (its negative values mark the cells outside) and the mask
// is in force. A file of other counts changes nothing: false.
bool applyMaskFile(AppState& s, const DataFile& file);

// A data file just opened as the dataset takes its mask sidecar (NAME.t2m):
// the mask is then in force as after Open Mask; without one, or with one
// that cannot serve (the note says why), no mask is in force.
Notice applyMaskSidecar(AppState& s, const std::string& dataPath);

}  // namespace tessel2
