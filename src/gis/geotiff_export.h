#pragma once

#include <string>

#include "core/dataset/app_state.h"
#include "core/geo/georeference.h"
#include "core/io/files.h"
#include "core/render/rgb_image.h"

namespace tessel2::gis {

// GeoTIFF files for GIS programs. Each is written into memory first, then
// moved over the target atomically. This header holds no GDAL type.

// The dataset's cells (Data) as one Float32 band, DEFLATE-compressed in tiles,
// in the dataset's frame (its georeference, or the local frame in metres),
// named and united as the dataset's variable. While a mask is in force, the
// cells outside it hold the band's nodata value: -9999, or the lowest float
// when a cell inside holds -9999. Throws Error when the file cannot be
// written or GDAL does not understand the CRS (naming the .prj it came from).
// Staged with a command's other outputs, or written alone.
void writeDatasetGeoTiff(StagedOutputs& out, const std::string& path, const AppState& s);
void writeDatasetGeoTiff(const std::string& path, const AppState& s);

// A picture as three Byte bands (RGB), DEFLATE-compressed in tiles, placed
// by `frame` (the georeference of its pixels; no CRS for a local frame).
void writePictureGeoTiff(StagedOutputs& out, const std::string& path, const RgbImage& picture,
                         const Georeference& frame);

}  // namespace tessel2::gis
