#pragma once

#include <string>

#include "core/geo/georeference.h"
#include "core/terrain/contour_lines.h"

namespace tessel2::gis {

// Contour lines as a GIS vector file, by the file's extension: GeoJSON
// (.geojson, .json), GeoPackage (.gpkg) or ESRI Shapefile (.shp, with its
// .shx, .dbf and .prj beside it). One layer "contour" of line strings with
// the attributes elev (the height, real) and index (1 for an index
// contour, else 0), in the frame's CRS (none for a local frame): cell
// centre [x][y] at the centre of the frame's cell [x][y]. The files are
// made in memory and written all or nothing; a shapefile's spatial indexes
// and other files left by an earlier one of the same name (.qix, .sbn,
// .sbx, a .prj or .cpg not written now) are removed. This header holds no
// GDAL type.
//
// Throws Error for another extension (before GDAL is loaded), for no line,
// for a CRS GDAL does not understand or GeoJSON cannot name, and when the
// files cannot be written.
void writeContourFile(const std::string& path, const ContourSet& lines, const Georeference& frame);

// The OGR driver of a contour file's extension: "GeoJSON", "GPKG" or
// "ESRI Shapefile". Throws Error naming the extensions there are.
std::string contourDriver(const std::string& path);

}  // namespace tessel2::gis
