/*
 * Copies the eight header fields between the shared state and a Header value.
 */
#include "core/dataset/app_state.h"

#include <algorithm>

namespace tessel2 {

// The list is positional, so its order must follow that of Header.
Header AppState::header() const {
    return {RegionName, VariableName, UnitName, HeaderFlag, XCount, YCount, XSizeKm, YSizeKm};
}

void AppState::setHeader(const Header& h) {
    RegionName = h.RegionName;
    VariableName = h.VariableName;
    UnitName = h.UnitName;
    HeaderFlag = h.HeaderFlag;
    XCount = h.XCount;
    YCount = h.YCount;
    XSizeKm = h.XSizeKm;
    YSizeKm = h.YSizeKm;
}

// Fills only the second set of fields; the dataset's own header and both georeferences stay as
// they were.
void AppState::setSecondHeader(const Header& h) {
    RegionName2 = h.RegionName;
    VariableName2 = h.VariableName;
    UnitName2 = h.UnitName;
    HeaderFlag2 = h.HeaderFlag;
    XCount2 = h.XCount;
    YCount2 = h.YCount;
    XSizeKm2 = h.XSizeKm;
    YSizeKm2 = h.YSizeKm;
}

}  // namespace tessel2
