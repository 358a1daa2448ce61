#include "gis/geotiff_export.h"

#include <cfloat>
#include <vector>

#include "core/error.h"
#include "core/geo/dataset_frame.h"
#include "gis/gdal_session.h"

namespace tessel2::gis {

namespace {

// Tiles of 256 x 256, DEFLATE; the floating-point predictor keeps elevation
// grids small. The fastest level: after the predictor, a 1200 x 1200
// elevation grid comes out 0.2 % larger than at the default level, in a
// third less time.
const char* const FloatOptions[] = {"TILED=YES", "COMPRESS=DEFLATE", "ZLEVEL=1", "PREDICTOR=3", nullptr};
const char* const PictureOptions[] = {"TILED=YES", "COMPRESS=DEFLATE", "ZLEVEL=1", "PHOTOMETRIC=RGB", nullptr};

[[noreturn]] void failExport(const std::string& path) {
    throw Error("\"" + path + "\" を書き出せません（" + GdalMessages::last("GDAL のエラー") + "）。",
                path + ": cannot export (" + GdalMessages::last("GDAL error") + ")");
}

// A GeoTIFF in memory with the frame's transform and CRS.
DatasetPtr createGeoTiff(const MemoryFile& file, const std::string& path, int width, int height, int bands,
                         GDALDataType type, const char* const* options, const Georeference& frame) {
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    if (!driver) failExport(path);
    DatasetPtr dataset(driver->Create(file.name().c_str(), width, height, bands, type, const_cast<char**>(options)));
    if (!dataset) failExport(path);
    double gt[6] = {frame.originX, frame.cellWidth, 0, frame.originY, 0, -frame.cellHeight};
    if (dataset->SetGeoTransform(gt) != CE_None) failExport(path);
    if (!frame.crs.empty()) {
        const OGRSpatialReference crs = crsFromWkt(frame.crs, path);
        if (dataset->SetSpatialRef(&crs) != CE_None) failExport(path);
    }
    return dataset;
}

void writeBand(GDALRasterBand& band, const std::string& path, void* data, int width, int height, GDALDataType type,
               int pixelSpace = 0) {
    if (band.RasterIO(GF_Write, 0, 0, width, height, data, width, height, type, pixelSpace, 0, nullptr) != CE_None)
        failExport(path);
}

// Closing writes the last tiles; GDAL reports a failure there only as an error.
void close(DatasetPtr& dataset, const std::string& path) {
    CPLErrorReset();
    dataset.reset();
    if (CPLGetLastErrorType() >= CE_Failure) failExport(path);
}

}  // namespace

float exportNoDataValue(const AppState& s) {
    bool holdsMinus9999 = false;
    for (int x = 1; x <= s.XCount && !holdsMinus9999; ++x)
        for (int y = 1; y <= s.YCount; ++y)
            if (s.takesPart(x, y) && s.Data[x][y] == -9999) {
                holdsMinus9999 = true;
                break;
            }
    return holdsMinus9999 ? -FLT_MAX : -9999.0f;
}

void writeDatasetGeoTiff(const std::string& path, const AppState& s) {
    useGdal();
    GdalMessages messages;
    const int w = s.XCount, h = s.YCount;
    const float nodata = exportNoDataValue(s);
    std::vector<float> rows(static_cast<size_t>(w) * h);
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y)
            rows[static_cast<size_t>(y - 1) * w + (x - 1)] = s.takesPart(x, y) ? s.Data[x][y] : nodata;

    MemoryFile file;
    DatasetPtr dataset = createGeoTiff(file, path, w, h, 1, GDT_Float32, FloatOptions, datasetFrame(s));
    GDALRasterBand& band = *dataset->GetRasterBand(1);
    band.SetDescription(s.VariableName.c_str());
    if (band.SetUnitType(s.UnitName.c_str()) != CE_None) failExport(path);
    if (s.MaskActive && band.SetNoDataValue(nodata) != CE_None) failExport(path);
    writeBand(band, path, rows.data(), w, h, GDT_Float32);
    close(dataset, path);
    file.moveTo(path);
}

void writePictureGeoTiff(const std::string& path, const RgbImage& picture, const Georeference& frame) {
    useGdal();
    GdalMessages messages;
    MemoryFile file;
    DatasetPtr dataset =
        createGeoTiff(file, path, picture.width(), picture.height(), 3, GDT_Byte, PictureOptions, frame);
    // The packed R, G, B bytes, one band at a time.
    auto* bytes = reinterpret_cast<std::uint8_t*>(const_cast<Rgb*>(picture.row(0)));
    for (int b = 0; b < 3; ++b)
        writeBand(*dataset->GetRasterBand(b + 1), path, bytes + b, picture.width(), picture.height(), GDT_Byte, 3);
    close(dataset, path);
    file.moveTo(path);
}

}  // namespace tessel2::gis
