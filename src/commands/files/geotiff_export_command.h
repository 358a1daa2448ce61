#pragma once

#include "commands/frame/session.h"

namespace tessel2 {

// File > GeoTIFF書き出し(&G): the dataset as a Float32 GeoTIFF in its
// georeference (cells outside the mask in force as the band's nodata).
void FileExportGeoTiffItemClick(Session& session);

}  // namespace tessel2
