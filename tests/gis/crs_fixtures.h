#pragma once

// Coordinate systems and transforms for the GIS tests, through GDAL's own
// OSR and PROJ: the reference the program's placements are checked against.

#include <cpl_conv.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include <memory>
#include <string>

#include "core/geo/georeference.h"

namespace tessel2::testing {

// The CRS of an EPSG code as GDAL writes it (WKT 1), as an import keeps it.
inline std::string epsgWkt(int code) {
    OGRSpatialReference crs;
    EXPECT_EQ(crs.importFromEPSG(code), OGRERR_NONE) << code;
    char* text = nullptr;
    const char* const options[] = {"FORMAT=WKT1_GDAL", nullptr};
    EXPECT_EQ(crs.exportToWkt(&text, options), OGRERR_NONE) << code;
    std::string wkt = text ? text : "";
    CPLFree(text);
    return wkt;
}

// A point taken from one CRS to another, axes east and north in both.
inline MapPoint transformed(const std::string& fromWkt, const std::string& toWkt, MapPoint p) {
    OGRSpatialReference from, to;
    from.importFromWkt(fromWkt.c_str());
    to.importFromWkt(toWkt.c_str());
    from.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    to.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const std::unique_ptr<OGRCoordinateTransformation> t(OGRCreateCoordinateTransformation(&from, &to));
    EXPECT_TRUE(t);
    if (t) {
        EXPECT_TRUE(t->Transform(1, &p.x, &p.y));
    }
    return p;
}

}  // namespace tessel2::testing
