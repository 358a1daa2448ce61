/*
 * Holds the GDAL set-up and error handling that the module's raster and GeoTIFF code share,
 * together with the conversion of CRSs to and from WKT. Failures leave as standard exceptions,
 * which need no GDAL type on the caller's side. Code that may call fail() first creates a
 * GdalMessages object, so that the message it throws belongs to its own calls.
 */
#include "gis/module/gdal_session.h"

#include <mutex>
#include <stdexcept>

namespace tessel2::gis::module {

void useGdal() {
    static std::once_flag once;
    std::call_once(once, [] {
        GDALAllRegister();
        // A read or write of many tiles (de)compresses them on every processor.
        if (!CPLGetConfigOption("GDAL_NUM_THREADS", nullptr)) CPLSetConfigOption("GDAL_NUM_THREADS", "ALL_CPUS");
    });
}

GdalMessages::GdalMessages() {
    // GDAL keeps its error handlers on a stack for each thread, so the object must be destroyed on
    // the thread that created it, and nested ones in reverse order.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
}

GdalMessages::~GdalMessages() { CPLPopErrorHandler(); }

void GdalMessages::fail() {
    const char* message = CPLGetLastErrorMsg();
    throw std::runtime_error(message ? message : "");
}

OGRSpatialReference crsFromWkt(const std::string& wkt) {
    OGRSpatialReference crs;
    crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // A type of its own lets callers tell a bad CRS from the runtime_error that fail() throws.
    if (crs.importFromWkt(wkt.c_str()) != OGRERR_NONE) throw std::invalid_argument(wkt);
    return crs;
}

std::string wktOf(const OGRSpatialReference& crs) {
    for (const char* format : {"FORMAT=WKT1_GDAL", "FORMAT=WKT2_2019"}) {
        char* text = nullptr;
        const char* const options[] = {format, nullptr};
        const OGRErr err = crs.exportToWkt(&text, options);
        std::string wkt = err == OGRERR_NONE && text ? text : "";
        // GDAL allocated the text, so CPLFree releases it, after the copy above and also when the
        // export failed.
        CPLFree(text);
        if (!wkt.empty()) return wkt;
    }
    return {};
}

}  // namespace tessel2::gis::module
