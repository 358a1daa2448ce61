#include "gis/raster_import.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "gis/gdal_session.h"

namespace tessel2::gis {

struct RasterFile::Dataset {
    DatasetPtr gdal;
};

namespace {

std::string str(long long n) { return std::to_string(n); }

[[noreturn]] void failRaster(const std::string& path, const std::string& japanese, const std::string& english) {
    throw Error("ファイル \"" + path + "\": " + japanese, path + ": " + english);
}

// A double as the float the grid holds; values beyond every float become
// infinite, as the data file writes them.
float toFloat(double v) {
    if (std::fabs(v) > FLT_MAX) return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// Which source cells hold no data.
class NoData {
public:
    NoData(GDALRasterBand& band) {
        const int flags = band.GetMaskFlags();
        int has = 0;
        const double value = band.GetNoDataValue(&has);
        // A float band's values, read as doubles, are exact floats: its
        // nodata value is compared as the float it stands for.
        if (has) nodata_ = band.GetRasterDataType() == GDT_Float32 ? static_cast<double>(toFloat(value)) : value;
        if ((flags & GMF_ALL_VALID) == 0 && (flags & GMF_NODATA) == 0) mask_ = band.GetMaskBand();
    }
    // The band says that it may lack data, whether or not it does.
    bool declared() const { return nodata_.has_value() || mask_ != nullptr; }
    GDALRasterBand* mask() const { return mask_; }

    bool missing(double v) const {
        if (std::isnan(v)) return true;
        return nodata_ && v == *nodata_;
    }

private:
    std::optional<double> nodata_;
    GDALRasterBand* mask_ = nullptr;
};

// The band's values as quantities: times its scale, plus its offset.
struct Scaling {
    double scale = 1, offset = 0;
    explicit Scaling(GDALRasterBand& band) {
        int hasScale = 0, hasOffset = 0;
        const double s = band.GetScale(&hasScale);
        const double o = band.GetOffset(&hasOffset);
        if (hasScale) scale = s;
        if (hasOffset) offset = o;
    }
    double operator()(double v) const { return scale == 1 && offset == 0 ? v : v * scale + offset; }
};

GDALRasterBand& checkedBand(GDALDataset& dataset, int band, const std::string& path) {
    const int count = dataset.GetRasterCount();
    if (band < 1 || band > count)
        failRaster(path, "バンド " + str(band) + " はありません（バンドは 1～" + str(count) + "）。",
                   "there is no band " + str(band) + " (the raster has bands 1.." + str(count) + ")");
    GDALRasterBand& b = *dataset.GetRasterBand(band);
    const GDALDataType type = b.GetRasterDataType();
    if (GDALDataTypeIsComplex(type))
        failRaster(path, "バンド " + str(band) + " は複素数（" + GDALGetDataTypeName(type) + "）のため読めません。",
                   "band " + str(band) + " holds complex numbers (" + GDALGetDataTypeName(type) + "), which a grid cannot hold");
    if (type == GDT_Int64 || type == GDT_UInt64 || type == GDT_Unknown)
        failRaster(path, "バンド " + str(band) + " は " + GDALGetDataTypeName(type) + " のため読めません（読めるのは 32 ビットまでの整数と浮動小数点数です）。",
                   "band " + str(band) + " holds " + GDALGetDataTypeName(type) +
                       " values; the import reads integers of up to 32 bits and floating-point numbers");
    return b;
}

// The raster's transform, when it has one; refused when it is rotated or
// not north up.
std::optional<std::array<double, 6>> northUpTransform(GDALDataset& dataset, const std::string& path) {
    std::array<double, 6> gt{};
    if (dataset.GetGeoTransform(gt.data()) != CE_None) return std::nullopt;
    if (gt[2] != 0 || gt[4] != 0)
        failRaster(path, "ラスタの格子が回転しているため読めません（読めるのは北が上の格子です）。",
                   "the raster's grid is rotated; the import reads north-up grids only");
    if (!(gt[1] > 0) || !(gt[5] < 0) || !std::isfinite(gt[0]) || !std::isfinite(gt[3]))
        failRaster(path, "ラスタの格子が北を上にしていないため読めません（読めるのは北が上の格子です）。",
                   "the raster's grid is not north up (its transform has a cell width of " +
                       std::to_string(gt[1]) + " and a cell height of " + std::to_string(gt[5]) +
                       "); the import reads north-up grids only");
    return gt;
}

}  // namespace

RasterFile::RasterFile(const std::string& path) : path_(path), dataset_(std::make_unique<Dataset>()) {
    useGdal();
    GdalMessages messages;
    if (!std::filesystem::is_regular_file(path))
        failRaster(path, "ファイルがありません（または通常のファイルではありません）。", "no such file (or not a regular file)");
    dataset_->gdal.reset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!dataset_->gdal)
        failRaster(path, "GDAL で開けるラスタではありません（" + GdalMessages::last("形式が分かりません") + "）。",
                   "GDAL cannot open it as a raster (" + GdalMessages::last("unknown format") + ")");
    if (dataset_->gdal->GetRasterCount() < 1) {
        // A container (netCDF, HDF) holds its rasters as subdatasets, which
        // the batch tool can name instead of the file.
        std::string names;
        if (char** list = dataset_->gdal->GetMetadata("SUBDATASETS"))
            for (int i = 0, shown = 0; list[i] && shown < 3; ++i)
                if (std::string_view item = list[i]; item.find("_NAME=") != std::string_view::npos) {
                    names += (shown++ ? ", " : "") + std::string(item.substr(item.find('=') + 1));
                }
        failRaster(path, "ラスタにバンドがありません" + (names.empty() ? "。" : "（サブデータセット " + names + " を含むファイルです）。"),
                   "the raster has no band" + (names.empty() ? "" : "; it holds subdatasets, such as " + names));
    }
}

RasterFile::~RasterFile() = default;

long long RasterFile::width() const { return dataset_->gdal->GetRasterXSize(); }
long long RasterFile::height() const { return dataset_->gdal->GetRasterYSize(); }
int RasterFile::bandCount() const { return dataset_->gdal->GetRasterCount(); }

ImportResult RasterFile::read(int bandNumber, const RasterWindow& w) const {
    GdalMessages messages;
    GDALDataset& dataset = *dataset_->gdal;
    GDALRasterBand& band = checkedBand(dataset, bandNumber, path_);
    const auto gt = northUpTransform(dataset, path_);
    checkWindow(w, width(), height(), path_);

    const int nx = w.xCount(), ny = w.yCount(), k = w.reduce;
    ImportResult r = newImportResult(nx, ny, ImportMask::Masked, "", "");
    const NoData noData(band);
    const Scaling scaling(band);

    // One row of blocks at a time: k source rows of nx * k cells.
    const long long rowCells = static_cast<long long>(nx) * k;
    std::vector<double> values(static_cast<size_t>(rowCells * k));
    std::vector<GByte> mask(noData.mask() ? values.size() : 0);
    bool anyMissing = false;
    for (int j = 0; j < ny; ++j) {
        const int row = static_cast<int>(w.row + static_cast<long long>(j) * k);
        const auto readRows = [&](GDALRasterBand& source, void* buffer, GDALDataType type) {
            if (source.RasterIO(GF_Read, static_cast<int>(w.col), row, static_cast<int>(rowCells), k, buffer,
                                static_cast<int>(rowCells), k, type, 0, 0, nullptr) != CE_None)
                failRaster(path_, "行 " + str(row) + " から先を読めません（" + GdalMessages::last("読み込みエラー") + "）。",
                           "cannot read from row " + str(row) + " (" + GdalMessages::last("read error") + ")");
        };
        readRows(band, values.data(), GDT_Float64);
        if (noData.mask()) readRows(*noData.mask(), mask.data(), GDT_Byte);

        const ImportCells::Row cells = r.cells.row(j + 1);
        for (int i = 0; i < nx; ++i) {
            double sum = 0;
            int count = 0;
            for (int v = 0; v < k; ++v)
                for (int u = 0; u < k; ++u) {
                    const size_t at = static_cast<size_t>(v * rowCells + static_cast<long long>(i) * k + u);
                    if (noData.missing(values[at]) || (!mask.empty() && mask[at] == 0)) continue;
                    sum += scaling(values[at]);
                    ++count;
                }
            if (count == 0) {
                anyMissing = true;
                continue;
            }
            cells.values[static_cast<size_t>(i)] = toFloat(sum / count);
            cells.missing[static_cast<size_t>(i)] = 0;
        }
    }
    if (!anyMissing && !noData.declared()) r.cells.clearMask();

    Header& h = r.header;
    h.RegionName = headerText(std::filesystem::path(path_).stem().string());
    const char* description = band.GetDescription();
    h.VariableName = description && *description ? headerText(description) : "値";
    h.UnitName = headerText(band.GetUnitType());
    r.fileTitle = safeFileTitle(h.RegionName + ".ts2");
    r.filePath = folderOf(path_) + r.fileTitle;

    // The window's cells: k source cells from its first column and row, as a
    // GIS cuts a window out of the raster.
    const double cellWidth = gt ? (*gt)[1] * k : k;
    const double cellHeight = gt ? -(*gt)[5] * k : k;
    const OGRSpatialReference* crs = dataset.GetSpatialRef();
    if (gt && crs) {
        r.georef = Georeference{wktOf(*crs), (*gt)[0] + static_cast<double>(w.col) * (*gt)[1],
                                (*gt)[3] + static_cast<double>(w.row) * (*gt)[5], cellWidth, cellHeight};
        if (r.georef->crs.empty()) r.georef.reset();
    }
    if (r.georef && crs->IsGeographic()) {
        const double toDegrees = crs->GetAngularUnits(nullptr) * 180 / std::numbers::pi;
        const double centreLatitude = (r.georef->originY - ny * cellHeight / 2) * toDegrees;
        setGroundExtents(h, cellWidth, cellHeight, CellUnit::Angular, toDegrees, centreLatitude);
    } else {
        setGroundExtents(h, cellWidth, cellHeight, CellUnit::Linear, r.georef ? crs->GetLinearUnits(nullptr) : 1.0, 0);
    }
    return r;
}

}  // namespace tessel2::gis
