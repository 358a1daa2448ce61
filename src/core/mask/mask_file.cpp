/*
 * Stores a data file's values as the mask, after checking both counts against the state.
 */
#include "core/mask/mask_file.h"

namespace tessel2 {

bool applyMaskFile(AppState& s, const DataFile& file) {
    if (file.header.XCount != s.XCount || file.header.YCount != s.YCount) return false;
    storeValues(file, s.MaskData);
    s.MaskActive = true;
    return true;
}

}  // namespace tessel2
