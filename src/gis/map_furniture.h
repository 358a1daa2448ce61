#pragma once

#include "core/geo/georeference.h"
#include "core/geo/map_furniture.h"
#include "core/render/map_furniture_layout.h"

namespace tessel2::gis {

// The furniture of a map picture of `width` x `height` pixels placed by
// `frame`: the georeference of its pixels (mapPictureFrame, or a part or a
// multiple of it) in the dataset's CRS, or the local frame in metres of a
// dataset without georeference. PROJ, through GDAL, gives what depends on
// the CRS. This header holds no GDAL type.
struct MapPicture {
    Georeference frame;
    int width = 0, height = 0;
};

// The ground length of a pixel at the picture's centre, along its rows, in
// metres: the geodesic on the datum's ellipsoid between the two ends of the
// centre pixel, on every CRS (a projected CRS's metres are ground metres
// only where its scale is true: UTM's differ by up to 0.1 %, Web
// Mercator's by 1 / cos(latitude)); without a CRS, the frame's metres.
// Throws Error when GDAL does not understand the CRS or PROJ cannot take
// the centre to longitude and latitude.
double groundMetresPerPixel(const MapPicture& map);

// A scale bar of at most `maxPixels` at that ground length of a pixel.
ScaleBar mapScaleBar(const MapPicture& map, double maxPixels);

// The direction of true north at the picture's centre, in degrees clockwise
// from the picture's up: on a projected CRS the grid's convergence, found by
// a short step north through PROJ (negative east of a transverse Mercator's
// central meridian in the northern hemisphere); 0 on a CRS of longitude and
// latitude, and without a CRS, whose rows run west to east. Throws Error as
// groundMetresPerPixel does.
double trueNorthDegrees(const MapPicture& map);

// The meridians and parallels across the picture at the finest step with at
// most `maxLines` of each (graticuleStepSeconds), in the frame's CRS (on a
// projected one through PROJ, as curves of short segments), each labelled
// where it meets the frame; those on the frame's edges are left out. Empty
// without a CRS. Throws Error as groundMetresPerPixel does.
Graticule graticule(const MapPicture& map, int maxLines);

// The furniture the options ask for on the picture: a scale bar of at most
// a quarter of its width, the north arrow, a graticule of at most six lines
// each way (none without a CRS), the title. Throws Error as
// groundMetresPerPixel does.
MapFurniture mapFurniture(const MapPicture& map, const FurnitureOptions& options);

}  // namespace tessel2::gis
