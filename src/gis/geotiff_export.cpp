/*
 * Turns a dataset's cells or a picture into the bytes of a GeoTIFF and stages them under the
 * target path. The writers only describe their pixels to the GDAL port by pointer and size;
 * stageGeoTiff adds the placement and makes the call. The pixel memory stays with the writer, so
 * it has to live until that call returns.
 */
#include "gis/geotiff_export.h"

#include <string_view>
#include <vector>

#include "core/dataset/dataset_files.h"
#include "core/error.h"
#include "core/geo/dataset_frame.h"
#include "core/io/files.h"
#include "gis/gdal_loader.h"

namespace tessel2::gis {

namespace {

port::Frame portFrame(const Georeference& frame) {
    return {frame.crs, frame.originX, frame.originY, frame.cellWidth, frame.cellHeight};
}

// The GeoTIFF GDAL makes in memory, staged to be written over `path` in one
// piece: a failed export leaves the previous file as it was.
template <class Pixels>
void stageGeoTiff(StagedOutputs& out, const std::string& path, const Pixels& pixels, const Georeference& frame) {
    out.stage(path, exportingWithGdal(path, frame.crsFile, [&] { return gdal().geoTiff(pixels, portFrame(frame)); }));
}

}  // namespace

void writeDatasetGeoTiff(StagedOutputs& out, const std::string& path, const AppState& s) {
    const int w = s.XCount, h = s.YCount;
    const float nodata = exportNoDataValue(s.dataView(), s.maskInForce());
    std::vector<float> rows(static_cast<size_t>(w) * h);
    // Data is indexed [x][y] from 1, the band row by row from 0: with w = 3, the cell x = 2, y = 2
    // goes to index 1 * 3 + 1 = 4.
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y)
            rows[static_cast<size_t>(y - 1) * w + (x - 1)] = s.takesPart(x, y) ? s.Data[x][y] : nodata;
    port::FloatBand band{rows.data(), w, h, s.VariableName, s.UnitName, std::nullopt};
    if (s.MaskActive) band.noData = nodata;
    stageGeoTiff(out, path, band, datasetFrame(s));
}

void writeDatasetGeoTiff(const std::string& path, const AppState& s) {
    writeAlone([&](StagedOutputs& out) { writeDatasetGeoTiff(out, path, s); });
}

void writePictureGeoTiff(StagedOutputs& out, const std::string& path, const RgbImage& picture,
                         const Georeference& frame) {
    // One pointer stands for the whole picture, so its rows must lie packed one after another from
    // row 0, without padding.
    const port::RgbPixels pixels{reinterpret_cast<const unsigned char*>(picture.row(0)), picture.width(),
                                 picture.height()};
    stageGeoTiff(out, path, pixels, frame);
}

}  // namespace tessel2::gis
