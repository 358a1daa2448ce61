/*
 * Reads a CRS's ellipsoid and converts arrays of points in place between the CRS and its datum's
 * longitude and latitude in degrees. A conversion takes its pair of transforms from one cached
 * frame, rebuilt when the WKT text differs from the last. Threads share that frame under a mutex.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

#include "gis/module/gdal_session.h"

namespace tessel2::gis::module {

namespace {

// A CRS with the transforms to and from the longitude and latitude of its
// datum in degrees. PROJ takes a while to choose a transform, and a map asks
// for the same CRS's again and again: the last one is kept.
struct LonLatFrame {
    std::string wkt;
    std::unique_ptr<OGRCoordinateTransformation> toLonLat, fromLonLat;
};

std::unique_ptr<OGRCoordinateTransformation> transformBetween(const OGRSpatialReference& from,
                                                              const OGRSpatialReference& to) {
    std::unique_ptr<OGRCoordinateTransformation> t(OGRCreateCoordinateTransformation(&from, &to));
    if (!t) GdalMessages::fail();
    return t;
}

LonLatFrame makeFrame(const std::string& wkt) {
    const OGRSpatialReference crs = crsFromWkt(wkt);
    const std::unique_ptr<OGRSpatialReference> lonLat(crs.CloneGeogCS());
    if (!lonLat) GdalMessages::fail();
    // Keeps x as longitude and y as latitude, even where the CRS's definition puts latitude first.
    lonLat->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // A datum may count in other units: a grad is about 0.015708 radians against a degree's
    // 0.017453, so the unit is replaced and the transforms give degrees.
    if (std::fabs(lonLat->GetAngularUnits(nullptr) - CPLAtof(SRS_UA_DEGREE_CONV)) > 1e-15)
        lonLat->SetAngularUnits(SRS_UA_DEGREE, CPLAtof(SRS_UA_DEGREE_CONV));
    return {wkt, transformBetween(crs, *lonLat), transformBetween(*lonLat, crs)};
}

}  // namespace

port::Ellipsoid ellipsoidOf(const std::string& wkt) {
    useGdal();
    GdalMessages messages;
    const OGRSpatialReference crs = crsFromWkt(wkt);
    OGRErr err = OGRERR_NONE;
    const double a = crs.GetSemiMajor(&err);
    if (err != OGRERR_NONE) GdalMessages::fail();
    const double inverseFlattening = crs.GetInvFlattening(&err);
    if (err != OGRERR_NONE) GdalMessages::fail();
    // An inverse flattening of 0 stands for a sphere, whose flattening is 0; otherwise 298.257
    // gives about 0.003353.
    return {a, inverseFlattening == 0 ? 0 : 1 / inverseFlattening};
}

void lonLat(const std::string& wkt, port::LonLatDirection direction, double* x, double* y, std::size_t count) {
    useGdal();
    GdalMessages messages;
    static std::mutex mutex;
    static std::optional<LonLatFrame> last;
    // Held until the return, since the transform in use belongs to the shared frame, which another
    // thread could replace.
    const std::lock_guard lock(mutex);
    if (!last || last->wkt != wkt) {
        last.reset();
        last = makeFrame(wkt);
    }
    OGRCoordinateTransformation& t =
        direction == port::LonLatDirection::FromCrs ? *last->toLonLat : *last->fromLonLat;
    std::vector<int> done(count, FALSE);
    t.Transform(count, x, y, nullptr, nullptr, done.data());
    // A point that fails gets NaN in both coordinates, and the others keep their results.
    for (std::size_t i = 0; i < count; ++i)
        if (!done[i] || !std::isfinite(x[i]) || !std::isfinite(y[i]))
            x[i] = y[i] = std::numeric_limits<double>::quiet_NaN();
}

}  // namespace tessel2::gis::module
