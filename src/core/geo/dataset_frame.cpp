#include "core/geo/dataset_frame.h"

#include "core/render/plane_maps.h"

namespace tessel2 {

Georeference datasetFrame(const AppState& s) { return s.Georef ? *s.Georef : localFrame(s.header()); }

Georeference mapPictureFrame(const AppState& s) {
    Georeference g = datasetFrame(s);
    // As CellRect places the cells: XCount cells over XSizeKm / YSizeKm * 600
    // pixels, YCount cells over 600.
    const long double aspect = static_cast<long double>(s.XSizeKm) / s.YSizeKm;
    g.cellWidth = static_cast<double>(g.cellWidth * static_cast<long double>(s.XCount) / (aspect * PlaneMapHeight));
    g.cellHeight = static_cast<double>(g.cellHeight * static_cast<long double>(s.YCount) / PlaneMapHeight);
    return g;
}

}  // namespace tessel2
