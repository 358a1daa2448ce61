#pragma once

#include <span>

#include "commands/frame/session.h"
#include "commands/imports/import_format.h"
#include "commands/ui/imports_ui.h"

namespace tessel2 {

// The rasters of the GIS programs (GeoTIFF, HGT, ... any raster GDAL opens).

namespace menu {
inline constexpr MenuId ImportGdalItem{"ImportGdalItem"};
}  // namespace menu

// File > インポート(&I) > GDALラスタ（GeoTIFFなど）(&G): band 1 of any raster
// GDAL opens. A raster of more than 1200 cells on an axis asks for the
// window's centre and a reduction first.
void ImportGdalItemClick(Session& session);

// What the raster window dialog shows for a raster of width x height cells:
// the middle cell and the least reduction that fits the whole raster.
RasterWindowDialogTexts rasterWindowDialogTexts(long long width, long long height);

// Their formats, in menu order.
std::span<const ImportFormat> rasterImports();

}  // namespace tessel2
