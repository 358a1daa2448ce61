#pragma once

#include <optional>
#include <string>

#include "core/geo/georeference.h"
#include "core/geo/vector_layer.h"

namespace tessel2::gis {

// The features of a vector file through OGR, every layer of it, placed in
// the dataset's CRS by PROJ from each layer's own (whatever datum shift PROJ
// chooses): GPX (waypoints, routes and tracks), GeoJSON, KML, ESRI
// Shapefile, GeoPackage, and CSV with longitude and latitude columns (named
// lon, long, longitude, lng or 経度, and lat, latitude or 緯度; WGS 84 unless a
// .prj beside it says otherwise). `georef` places the dataset's `xCount` by
// `yCount` cells. Features PROJ cannot place are left out and counted. This
// header holds no GDAL type.
//
// Throws Error naming the file for a dataset without a georeference (before
// GDAL is loaded), a file that is not there or that OGR cannot open, a file
// without a feature that has a geometry, a layer with features but without a
// CRS (GPX and KML are WGS 84 by definition) or with one PROJ finds no way
// from, a dataset CRS GDAL does not understand, and a layer none of whose
// features shows over the dataset's cells (it lies outside the region).
VectorLayer readVectorLayer(const std::string& path, const std::optional<Georeference>& georef, long long xCount,
                            long long yCount);

}  // namespace tessel2::gis
