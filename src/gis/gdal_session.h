#pragma once

// Inside the gis layer only: the one place that includes GDAL's headers for
// the others. Nothing outside src/gis includes this file.

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <memory>
#include <string>

namespace tessel2::gis {

// Registers GDAL's drivers, once per process.
void useGdal();

// While one is alive, GDAL's messages are kept instead of printed; the last
// one explains a failure.
class GdalMessages {
public:
    GdalMessages();
    ~GdalMessages();
    GdalMessages(const GdalMessages&) = delete;
    GdalMessages& operator=(const GdalMessages&) = delete;

    // GDAL's last error message, or `fallback` when it gave none.
    static std::string last(const std::string& fallback);
};

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(GDALDataset::ToHandle(dataset)); }
};
using DatasetPtr = std::unique_ptr<GDALDataset, DatasetCloser>;

// A CRS from the WKT of a georeference, axes in the order of the transform
// (east, north). Throws Error when GDAL does not understand the text.
OGRSpatialReference crsFromWkt(const std::string& wkt, const std::string& path);

// The CRS as the program keeps it: WKT 1 as GDAL writes it (with the EPSG
// codes), or WKT 2 for a CRS that WKT 1 cannot express.
std::string wktOf(const OGRSpatialReference& crs);

// A file GDAL writes into memory first (/vsimem/), then moved to its place
// atomically, so that a failed export leaves the previous file as it was.
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const std::string& name() const { return name_; }
    // Writes what GDAL wrote (the dataset must be closed) to `path`.
    void moveTo(const std::string& path);

private:
    std::string name_;
};

}  // namespace tessel2::gis
