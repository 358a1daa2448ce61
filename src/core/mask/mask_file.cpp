/*
 * Puts a mask into the state, from an opened file or a dataset's sidecar; both go through the same
 * check of counts.
 */
#include "core/mask/mask_file.h"

#include "core/geo/sidecars.h"

namespace tessel2 {

bool applyMaskFile(AppState& s, const DataFile& file) {
    if (file.header.XCount != s.XCount || file.header.YCount != s.YCount) return false;
    storeValues(file, s.MaskData);
    s.MaskActive = true;
    return true;
}

Notice applyMaskSidecar(AppState& s, const std::string& dataPath) {
    // Cleared first, so that no mask of an earlier dataset outlives a missing or unusable sidecar.
    s.MaskData.fill(0);
    s.MaskActive = false;
    SidecarMask sidecar = readMaskSidecar(dataPath, s.XCount, s.YCount);
    if (sidecar.mask) applyMaskFile(s, *sidecar.mask);
    return sidecar.note;
}

}  // namespace tessel2
