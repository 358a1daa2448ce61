#pragma once

#include <optional>
#include <string_view>

namespace tessel2 {

// An ellipsoid of revolution: the semi-major axis in metres and the
// flattening (0 for a sphere).
struct Ellipsoid {
    double a = 0;
    double f = 0;
    bool operator==(const Ellipsoid&) const = default;
};

// What a CRS in WKT says about measuring on the ground.
struct CrsMeasure {
    enum class Kind {
        Unknown,      // no WKT, or none this program can measure on
        Geographic,   // longitude and latitude in degrees on `ellipsoid`
        WebMercator,  // EPSG:3857: spherical Mercator of longitude and latitude on `ellipsoid`, radius its a
        Projected,    // plane coordinates of `metresPerUnit` metres
    };
    Kind kind = Kind::Unknown;
    std::optional<Ellipsoid> ellipsoid;  // the datum's, when the WKT names one
    double metresPerUnit = 1;            // of a projected CRS's coordinates
};

// Reads the kind, the ellipsoid (the first SPHEROID or ELLIPSOID object:
// semi-major axis, inverse flattening, 0 for a sphere, in the ellipsoid's
// LENGTHUNIT if it has one) and the linear unit (the UNIT or LENGTHUNIT of
// the projected CRS itself, else that of its first axis; metres when none is
// given) of a WKT 1 or WKT 2 text. Angles are taken in degrees, as every GIS
// program writes geographic CRSs.
CrsMeasure crsMeasure(std::string_view wkt);

// A CRS of longitude and latitude: GEOGCS (WKT 1), GEOGCRS or a GEODCRS with
// an ellipsoidal coordinate system (WKT 2).
bool isGeographicCrs(std::string_view wkt);

}  // namespace tessel2
