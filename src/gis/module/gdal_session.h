#pragma once

// The GDAL module's own helpers: the session (drivers, messages), CRSs and
// in-memory files. Only the module's sources include GDAL's headers.

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <memory>
#include <string>
#include <vector>

#include "gis/gdal_port.h"

namespace tessel2::gis::module {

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

    // Throws std::runtime_error with GDAL's last error message (empty when it
    // gave none).
    [[noreturn]] static void fail();
};

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(GDALDataset::ToHandle(dataset)); }
};
using DatasetPtr = std::unique_ptr<GDALDataset, DatasetCloser>;

// A CRS from WKT, axes in the order of the transform (east, north). Throws
// std::invalid_argument when GDAL does not understand the text.
OGRSpatialReference crsFromWkt(const std::string& wkt);

// The CRS as the program keeps it: WKT 1 as GDAL writes it (with the EPSG
// codes), or WKT 2 for a CRS that WKT 1 cannot express.
std::string wktOf(const OGRSpatialReference& crs);

// The raster behind the port.
std::unique_ptr<port::Raster> openRaster(const std::string& path);

// GeoTIFF files, made in memory.
std::string floatGeoTiff(const port::FloatBand& band, const port::Frame& frame);
std::string rgbGeoTiff(const port::RgbPixels& picture, const port::Frame& frame);

// A vector dataset of one layer of lines, made in memory. Throws
// std::domain_error (with the CRS's name) when GeoJSON cannot name the CRS.
std::vector<port::WrittenFile> lineLayer(const port::HeightLines& lines, const std::string& crsWkt,
                                         const std::string& driver, const std::string& fileName);

// The features of a vector file placed in a CRS.
port::VectorFeatures vectorFeatures(const std::string& path, const std::string& crsWkt);

// A CRS's ellipsoid, and points between it and its datum's longitude and latitude.
port::Ellipsoid ellipsoidOf(const std::string& crsWkt);
void lonLat(const std::string& crsWkt, port::LonLatDirection direction, double* x, double* y, std::size_t count);

}  // namespace tessel2::gis::module
