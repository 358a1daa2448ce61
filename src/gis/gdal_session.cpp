/*
 * Wraps the GDAL calls that need set-up or clean-up: driver registration, scoped error capture,
 * CRS conversion to and from WKT, and a file held in memory. GDAL leaves its failures in a
 * last-error state, so a GdalMessages object has to be created before the calls whose failure
 * last() is to explain. A MemoryFile is used in a fixed order: GDAL writes to its name, the
 * dataset is closed, then moveTo() writes the buffer to disk.
 */
#include "gis/gdal_session.h"

#include <cpl_vsi.h>

#include <atomic>
#include <mutex>
#include <string_view>

#include "core/error.h"
#include "core/io/files.h"

namespace tessel2::gis {

void useGdal() {
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

GdalMessages::GdalMessages() {
    CPLPushErrorHandler(CPLQuietErrorHandler);
    // Without the reset, last() could return a message left by an earlier, unrelated call.
    CPLErrorReset();
}

GdalMessages::~GdalMessages() { CPLPopErrorHandler(); }

std::string GdalMessages::last(const std::string& fallback) {
    const char* message = CPLGetLastErrorMsg();
    return message && *message ? std::string(message) : fallback;
}

OGRSpatialReference crsFromWkt(const std::string& wkt, const std::string& path) {
    OGRSpatialReference crs;
    // GDAL would otherwise follow the axis order of the CRS's authority, which is latitude first
    // for EPSG:4326.
    crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (crs.importFromWkt(wkt.c_str()) != OGRERR_NONE)
        throw Error("\"" + path + "\" の座標参照系（WKT）を GDAL が解釈できません。",
                    path + ": GDAL does not understand the coordinate reference system (WKT)");
    return crs;
}

std::string wktOf(const OGRSpatialReference& crs) {
    // The second format is tried only when the first fails or gives empty text; if both do, the
    // result is an empty string.
    for (const char* format : {"FORMAT=WKT1_GDAL", "FORMAT=WKT2_2019"}) {
        char* text = nullptr;
        const char* const options[] = {format, nullptr};
        const OGRErr err = crs.exportToWkt(&text, options);
        std::string wkt = err == OGRERR_NONE && text ? text : "";
        CPLFree(text);
        if (!wkt.empty()) return wkt;
    }
    return {};
}

MemoryFile::MemoryFile() {
    static std::atomic<unsigned> counter{0};
    name_ = "/vsimem/tessel2-" + std::to_string(++counter) + ".tif";
}

MemoryFile::~MemoryFile() { VSIUnlink(name_.c_str()); }

void MemoryFile::moveTo(const std::string& path) {
    vsi_l_offset length = 0;
    // FALSE leaves the buffer owned by the in-memory file, so it must not be freed here and lasts
    // until the destructor unlinks the file.
    GByte* bytes = VSIGetMemFileBuffer(name_.c_str(), &length, FALSE);
    if (!bytes)
        throw Error("\"" + path + "\" を書き出せません（" + GdalMessages::last("GDAL がファイルを作れませんでした") + "）。",
                    path + ": cannot export (" + GdalMessages::last("GDAL made no file") + ")");
    writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)));
}

}  // namespace tessel2::gis
