#include "gis/module/gdal_memory.h"

namespace tessel2::gis::module {

namespace {

// Tiles of 256 x 256, DEFLATE; the floating-point predictor keeps elevation
// grids small. The fastest level: after the predictor, a 1200 x 1200
// elevation grid comes out 0.2 % larger than at the default level, in a
// third less time. Tiles are compressed on every processor.
const char* const FloatOptions[] = {"TILED=YES", "COMPRESS=DEFLATE", "ZLEVEL=1", "PREDICTOR=3", "NUM_THREADS=ALL_CPUS",
                                    nullptr};
const char* const PictureOptions[] = {"TILED=YES", "COMPRESS=DEFLATE", "ZLEVEL=1", "PHOTOMETRIC=RGB",
                                      "NUM_THREADS=ALL_CPUS", nullptr};

// A GeoTIFF in memory with the frame's transform and CRS.
DatasetPtr createGeoTiff(const MemoryFile& file, int width, int height, int bands, GDALDataType type,
                         const char* const* options, const port::Frame& frame) {
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    if (!driver) GdalMessages::fail();
    DatasetPtr dataset(driver->Create(file.name().c_str(), width, height, bands, type, const_cast<char**>(options)));
    if (!dataset) GdalMessages::fail();
    double gt[6] = {frame.originX, frame.cellWidth, 0, frame.originY, 0, -frame.cellHeight};
    if (dataset->SetGeoTransform(gt) != CE_None) GdalMessages::fail();
    if (!frame.crsWkt.empty()) {
        const OGRSpatialReference crs = crsFromWkt(frame.crsWkt);
        if (dataset->SetSpatialRef(&crs) != CE_None) GdalMessages::fail();
    }
    return dataset;
}

void writeBand(GDALRasterBand& band, const void* data, int width, int height, GDALDataType type, int pixelSpace = 0) {
    if (band.RasterIO(GF_Write, 0, 0, width, height, const_cast<void*>(data), width, height, type, pixelSpace, 0,
                      nullptr) != CE_None)
        GdalMessages::fail();
}

std::string close(DatasetPtr& dataset, const MemoryFile& file) {
    closeWritten(dataset);
    return file.bytes();
}

}  // namespace

std::string floatGeoTiff(const port::FloatBand& b, const port::Frame& frame) {
    useGdal();
    GdalMessages messages;
    MemoryFile file(".tif");
    DatasetPtr dataset = createGeoTiff(file, b.width, b.height, 1, GDT_Float32, FloatOptions, frame);
    GDALRasterBand& band = *dataset->GetRasterBand(1);
    band.SetDescription(b.description.c_str());
    if (band.SetUnitType(b.unit.c_str()) != CE_None) GdalMessages::fail();
    if (b.noData && band.SetNoDataValue(*b.noData) != CE_None) GdalMessages::fail();
    writeBand(band, b.cells, b.width, b.height, GDT_Float32);
    return close(dataset, file);
}

std::string rgbGeoTiff(const port::RgbPixels& picture, const port::Frame& frame) {
    useGdal();
    GdalMessages messages;
    MemoryFile file(".tif");
    DatasetPtr dataset = createGeoTiff(file, picture.width, picture.height, 3, GDT_Byte, PictureOptions, frame);
    // The packed R, G, B bytes, one band at a time.
    for (int b = 0; b < 3; ++b)
        writeBand(*dataset->GetRasterBand(b + 1), picture.rgb + b, picture.width, picture.height, GDT_Byte, 3);
    return close(dataset, file);
}

}  // namespace tessel2::gis::module
