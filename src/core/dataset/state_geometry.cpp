/*
 * Unpacks the state into the plain arguments the kernels take; CellNormal works out the spacing
 * anew for each cell it is asked for.
 */
#include "core/dataset/state_geometry.h"

#include "core/dataset/state_geometry.h"
#include "core/ops/geometry.h"

namespace tessel2 {

void ExtendBorders(AppState& s) { ExtendBorders(s.Data, s.XCount, s.YCount); }

CellSpacing cellSpacingMetres(const AppState& s) {
    return cellSpacingMetres(s.XSizeKm, s.XCount, s.YSizeKm, s.YCount);
}

TVector3 CellNormal(const AppState& s, int x, int y) { return CellNormal(s.Data, x, y, cellSpacingMetres(s)); }

}  // namespace tessel2
