#pragma once

#include <memory>
#include <string>

#include "core/import/import_result.h"
#include "core/import/raster_window.h"

namespace tessel2::gis {

// A raster of any format GDAL opens, read as a dataset. This header holds no
// GDAL type: the commands and the batch tool include it as they include
// imageio's.
class RasterFile {
public:
    // Opens the raster: a file, a path of GDAL's virtual file systems
    // (/vsizip/a.zip/r.tif, /vsigzip/r.tif.gz, /vsitar/t.tar/r.tif), or a
    // .zip that holds one raster. Throws Error when GDAL cannot open it as a
    // raster or the raster has no band.
    explicit RasterFile(const std::string& path);
    ~RasterFile();
    RasterFile(const RasterFile&) = delete;
    RasterFile& operator=(const RasterFile&) = delete;

    const std::string& path() const { return path_; }
    long long width() const;
    long long height() const;
    int bandCount() const;

    // Reads band `band` (1-based) over the window. The cells' values (times
    // the band's scale, plus its offset, when it has them) go to the grid;
    // cells GDAL marks as no data (the band's nodata value, its mask, NaN)
    // are masked and filled by the water fill of imports, with no ceiling
    // (0 where no value lies near), and a block of a reduced window holds the mean of its
    // cells with data (no data when none has). The result is masked when the
    // band declares no data or a cell had none. RegionName is the file's name
    // without extension, VariableName the band's description (or "値"),
    // UnitName its unit. A transform and a CRS give the georeference of the
    // window's cells and the extents (metres, or the ground distance of
    // degrees at the window's centre); without a CRS there is no
    // georeference and the transform's units count as metres (1 m cells
    // without a transform).
    //
    // Throws Error for a band that is not there or holds complex numbers or
    // 64-bit integers, a rotated or south-up transform, a window outside the
    // raster (OutsideDataError) or one that does not give 1..1200 cells on
    // each axis, and a read that fails.
    ImportResult read(int band, const RasterWindow& window) const;

private:
    struct Dataset;
    std::string path_;
    std::unique_ptr<Dataset> dataset_;
};

}  // namespace tessel2::gis
