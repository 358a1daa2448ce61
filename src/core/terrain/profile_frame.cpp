/*
 * Converts places between a grid's km, its CRS coordinates and longitude and latitude, and
 * measures the running distance along a profile. The constructor settles once, from the
 * georeference, whether longitude and latitude are available and which of three ways of measuring
 * applies; the other methods only read that choice. A place in km goes to CRS coordinates first
 * and from there to degrees, and pointKm takes the same path backwards.
 */
#include "core/terrain/profile_frame.h"

#include <GeographicLib/Geodesic.hpp>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/error.h"
#include "core/parallel/parallel_for.h"

namespace tessel2 {

namespace {

constexpr double Degree = std::numbers::pi / 180;

}  // namespace

ProfileFrame::ProfileFrame(const ProfileGrid& grid, const std::optional<Georeference>& georef)
    : xCellsPerKm_(grid.cells.xCount / grid.xSizeKm), yCellsPerKm_(grid.cells.yCount / grid.ySizeKm) {
    if (!georef || georef->crs.empty()) return;
    georef_ = *georef;
    crs_ = crsMeasure(georef->crs);
    // Web Mercator's sphere has the radius of the ellipsoid's semi-major axis:
    // without an ellipsoid, no longitude and latitude.
    lonLat_ =
        crs_.kind == CrsMeasure::Kind::Geographic || (crs_.kind == CrsMeasure::Kind::WebMercator && crs_.ellipsoid);
    // What matches neither test keeps Distance::Extents. A geographic CRS without an ellipsoid
    // therefore still has longitude and latitude, yet is measured by the extents.
    if (lonLat_ && crs_.ellipsoid)
        distance_ = Distance::Geodesic;
    else if (crs_.kind == CrsMeasure::Kind::Projected)
        distance_ = Distance::Projected;
}

// Km count south from the north-west corner while the CRS's y grows northwards, so y is
// subtracted. With 10 cells per km and cells 100 units wide, x = 2 lies 2000 units east of the
// origin.
ProfileFrame::Crs ProfileFrame::crsOf(PointKm p) const {
    return {georef_.originX + p.x * xCellsPerKm_ * georef_.cellWidth,
            georef_.originY - p.y * yCellsPerKm_ * georef_.cellHeight};
}

LonLat ProfileFrame::lonLat(PointKm p) const {
    const Crs c = crsOf(p);
    if (crs_.kind != CrsMeasure::Kind::WebMercator) return {c.x, c.y};
    // The sphere's radius in the CRS's own unit, so that c.x / r and c.y / r are free of units and
    // the inverse Mercator formulas below apply.
    const double r = crs_.ellipsoid->a / crs_.metresPerUnit;
    return {c.x / r / Degree, std::atan(std::sinh(c.y / r)) / Degree};
}

PointKm ProfileFrame::pointKm(LonLat l) const {
    if (!lonLat_)
        throw Error("このデータは経緯度で位置づけられていないため、線を経緯度で与えることはできません。",
                    "the dataset is not georeferenced in longitude and latitude: the line cannot be given in them");
    Crs c{l.lon, l.lat};
    if (crs_.kind == CrsMeasure::Kind::WebMercator) {
        const double r = crs_.ellipsoid->a / crs_.metresPerUnit;
        c = {l.lon * Degree * r, std::asinh(std::tan(l.lat * Degree)) * r};
    }
    return {(c.x - georef_.originX) / georef_.cellWidth / xCellsPerKm_,
            (georef_.originY - c.y) / georef_.cellHeight / yCellsPerKm_};
}

void ProfileFrame::measure(std::span<ProfileSample> samples) const {
    if (lonLat_)
        for (ProfileSample& s : samples) {
            const LonLat l = lonLat(s.at);
            // Negated so that a NaN latitude is refused as well.
            if (!(std::fabs(l.lat) <= 90))
                throw Error("断面図の線が緯度 ±90° を越えます。", "the profile line reaches beyond latitude ±90°");
            s.lon = l.lon;
            s.lat = l.lat;
        }
    if (samples.empty()) return;
    samples[0].distance = 0;
    switch (distance_) {
        case Distance::Geodesic: {
            // Each step's geodesic on its own (some 0.3 us each, most of a
            // profile's time), on the cores; then summed in order, so the
            // distances are those of one thread.
            const GeographicLib::Geodesic earth(crs_.ellipsoid->a, crs_.ellipsoid->f);
            // steps[i] is the stretch from sample i - 1 to sample i, so the range starts at 1 and
            // steps[0] stays unused. Each index is written by one chunk alone, and the samples are
            // only read until the sum below.
            std::vector<double> steps(samples.size());
            parallelFor(1, static_cast<int>(samples.size()), 512, [&](int begin, int end) {
                for (int i = begin; i < end; ++i) {
                    const ProfileSample &a = samples[static_cast<size_t>(i) - 1], &b = samples[static_cast<size_t>(i)];
                    earth.Inverse(a.lat, a.lon, b.lat, b.lon, steps[static_cast<size_t>(i)]);
                }
            });
            for (size_t i = 1; i < samples.size(); ++i) samples[i].distance = samples[i - 1].distance + steps[i];
            break;
        }
        case Distance::Projected:
            for (size_t i = 1; i < samples.size(); ++i) {
                const Crs a = crsOf(samples[i - 1].at), b = crsOf(samples[i].at);
                samples[i].distance = samples[i - 1].distance + std::hypot(b.x - a.x, b.y - a.y) * crs_.metresPerUnit;
            }
            break;
        case Distance::Extents:
            for (size_t i = 1; i < samples.size(); ++i) {
                const PointKm a = samples[i - 1].at, b = samples[i].at;
                // From km to metres: a step of 3 km east and 4 km south adds 5000.
                samples[i].distance = samples[i - 1].distance + std::hypot(b.x - a.x, b.y - a.y) * 1000;
            }
            break;
    }
}

}  // namespace tessel2
