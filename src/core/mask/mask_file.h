#pragma once

#include "core/dataset/app_state.h"
#include "core/dataset/data_file.h"

namespace tessel2 {

// Open Mask once the file is read: a data file of the dataset's counts
// becomes the mask (its negative values mark the cells outside) and the mask
// is in force. A file of other counts changes nothing: false.
bool applyMaskFile(AppState& s, const DataFile& file);

}  // namespace tessel2
