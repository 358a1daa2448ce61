#pragma once

#include <optional>
#include <span>

#include "core/geo/crs_measure.h"
#include "core/geo/georeference.h"
#include "core/terrain/profile_sampling.h"

namespace tessel2 {

// Longitude and latitude in degrees.
struct LonLat {
    double lon = 0;
    double lat = 0;
};

// How the places along a profile are named and measured on one dataset.
// Distances are in metres:
// - on a CRS of longitude and latitude (every survey import, the global
//   tiles) and on Web Mercator (the survey's elevation tiles, whose metres
//   grow by 1 / cos(latitude) away from the equator), the geodesic on the
//   datum's ellipsoid between successive points, summed along the line;
// - on another projected CRS, the straight distance in its coordinates, in
//   its unit;
// - without a georeference (or on a CRS without an ellipsoid), the distance
//   in the km of the extents (xSizeKm / xCount per cell).
class ProfileFrame {
public:
    enum class Distance { Geodesic, Projected, Extents };

    ProfileFrame(const ProfileGrid& grid, const std::optional<Georeference>& georef);

    Distance distance() const { return distance_; }
    // The places can be given and named in longitude and latitude.
    bool hasLonLat() const { return lonLat_; }

    // The longitude and latitude of a place (hasLonLat() must hold).
    LonLat lonLat(PointKm p) const;
    // The place at a longitude and latitude; throws Error when the dataset
    // is not placed in longitude and latitude.
    PointKm pointKm(LonLat l) const;

    // Fills every sample's distance from the first and, where the frame has
    // them, its longitude and latitude. Throws Error when the line reaches
    // beyond a pole (a latitude beyond ±90°).
    void measure(std::span<ProfileSample> samples) const;

private:
    struct Crs {
        double x = 0, y = 0;
    };
    Crs crsOf(PointKm p) const;

    Distance distance_ = Distance::Extents;
    bool lonLat_ = false;
    CrsMeasure crs_;
    Georeference georef_;
    double xCellsPerKm_ = 0, yCellsPerKm_ = 0;
};

}  // namespace tessel2
