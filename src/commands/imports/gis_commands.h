#pragma once

#include "commands/frame/session.h"
#include "commands/ui/ui.h"

namespace tessel2 {

// File > インポート(&I) > GDALラスタ（GeoTIFFなど）(&G): band 1 of any raster
// GDAL opens. A raster of more than 1200 cells on an axis asks for the
// window's centre and a reduction first.
void ImportGdalItemClick(Session& session);

// What the raster window dialog shows for a raster of width x height cells:
// the middle cell and the least reduction that fits the whole raster.
RasterWindowDialogTexts rasterWindowDialogTexts(long long width, long long height);

}  // namespace tessel2
