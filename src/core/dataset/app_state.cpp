/*
 * Moves the descriptive fields of the first and second dataset in and out of Header values, and
 * makes the reduced state copies that views draw from.
 */
#include "core/dataset/app_state.h"

#include <algorithm>

namespace tessel2 {

Header AppState::header() const {
    // Filled by position, so the order here must follow Header's own.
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

Header AppState::secondHeader() const {
    return {RegionName2, VariableName2, UnitName2, HeaderFlag2, XCount2, YCount2, XSizeKm2, YSizeKm2};
}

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

AppState copyForView(const AppState& s, ViewGrids grids) {
    AppState copy;
    // The cast copies only the StateValues part; grids follow on request.
    static_cast<StateValues&>(copy) = s;
    // Two more than the count takes in the border on both sides: XCount 100 gives columns 0 to
    // 101, unless GridDim cuts it short.
    const int columns = std::min(s.XCount + 2, GridDim), rows = std::min(s.YCount + 2, GridDim);
    auto copyGrid = [&](const Grid& from, Grid& to) {
        for (int x = 0; x < columns; ++x) std::copy_n(from[x].begin(), rows, to[x].begin());
    };
    if (grids.data) copyGrid(s.Data, copy.Data);
    if (grids.workData) copyGrid(s.WorkData, copy.WorkData);
    if (grids.mask) copyGrid(s.MaskData, copy.MaskData);
    return copy;
}

}  // namespace tessel2
