#include "gis/raster_import.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/error.h"
#include "core/import/gap_fill.h"
#include "core/io/files.h"
#include "gis/gdal_loader.h"

namespace tessel2::gis {

// Defined here so that the port's types stay out of the class's own definition.
struct RasterFile::Dataset {
    std::unique_ptr<port::Raster> raster;
};

namespace {

std::string str(long long n) { return std::to_string(n); }

[[noreturn]] void failRaster(const std::string& path, const std::string& japanese, const std::string& english) {
    throw Error("ファイル \"" + path + "\": " + japanese, path + ": " + english);
}

// GDAL's message about a failure, or `fallback` when it gave none.
std::string said(const std::exception& e, const char* fallback) { return *e.what() ? e.what() : fallback; }

// A double as the float the grid holds; values beyond every float become
// infinite, as the data file writes them.
float toFloat(double v) {
    // Casting a double outside the float range is undefined, hence the test first. NaN fails the
    // comparison and is passed on as NaN.
    if (std::fabs(v) > FLT_MAX) return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// Which source cells hold no data.
class NoData {
public:
    // Example: a nodata value given as -3.4028234663852886e38 or as a decimal such as 0.1 is
    // rounded to float first; the double 0.1 would never equal a cell that holds the float 0.1.
    explicit NoData(const port::BandInfo& band) : mask_(band.maskBand) {
        // A float band's values, read as doubles, are exact floats: its
        // nodata value is compared as the float it stands for.
        if (band.noData) nodata_ = band.float32 ? static_cast<double>(toFloat(*band.noData)) : *band.noData;
    }
    // The band says that it may lack data, whether or not it does.
    bool declared() const { return nodata_.has_value() || mask_; }
    bool usesMask() const { return mask_; }

    bool missing(double v) const {
        // NaN counts as missing whether or not the band declares a nodata value. It also needs
        // this test of its own, because NaN never equals a nodata value of NaN.
        if (std::isnan(v)) return true;
        return nodata_ && v == *nodata_;
    }

private:
    std::optional<double> nodata_;
    bool mask_ = false;
};

// The band's values as quantities: times its scale, plus its offset.
struct Scaling {
    double scale = 1, offset = 0;
    explicit Scaling(const port::BandInfo& band) : scale(band.scale), offset(band.offset) {}
    // With a scale of 0.1 and an offset of 10, a stored 25 becomes 12.5.
    double operator()(double v) const { return scale == 1 && offset == 0 ? v : v * scale + offset; }
};

port::BandInfo checkedBand(const port::Raster& raster, int band, const std::string& path) {
    const int count = raster.bandCount();
    if (band < 1 || band > count)
        failRaster(path, "バンド " + str(band) + " はありません（バンドは 1～" + str(count) + "）。",
                   "there is no band " + str(band) + " (the raster has bands 1.." + str(count) + ")");
    port::BandInfo b = raster.band(band);
    if (b.kind == port::SampleKind::Complex)
        failRaster(path, "バンド " + str(band) + " は複素数（" + b.typeName + "）のため読めません。",
                   "band " + str(band) + " holds complex numbers (" + b.typeName + "), which a grid cannot hold");
    if (b.kind != port::SampleKind::Real)
        failRaster(path, "バンド " + str(band) + " は " + b.typeName + " のため読めません（読めるのは 32 ビットまでの整数と浮動小数点数です）。",
                   "band " + str(band) + " holds " + b.typeName +
                       " values; the import reads integers of up to 32 bits and floating-point numbers");
    return b;
}

// The raster's transform, when it has one; refused when it is rotated or
// not north up.
std::optional<std::array<double, 6>> northUpTransform(const port::Raster& raster, const std::string& path) {
    const auto gt = raster.transform();
    if (!gt) return std::nullopt;
    // Elements 2 and 4 are the transform's rotation terms; both are 0 when rows run exactly east
    // and columns exactly south.
    if ((*gt)[2] != 0 || (*gt)[4] != 0)
        failRaster(path, "ラスタの格子が回転しているため読めません（読めるのは北が上の格子です）。",
                   "the raster's grid is rotated; the import reads north-up grids only");
    // The comparisons are negated so that a NaN cell size is refused too: NaN > 0 is false, and so
    // would NaN <= 0 be. Element 5 is negative in a north-up raster because row numbers grow
    // southwards.
    if (!((*gt)[1] > 0) || !((*gt)[5] < 0) || !std::isfinite((*gt)[0]) || !std::isfinite((*gt)[3]))
        failRaster(path, "ラスタの格子が北を上にしていないため読めません（読めるのは北が上の格子です）。",
                   "the raster's grid is not north up (its transform has a cell width of " +
                       std::to_string((*gt)[1]) + " and a cell height of " + std::to_string((*gt)[5]) +
                       "); the import reads north-up grids only");
    return gt;
}

}  // namespace

RasterFile::RasterFile(const std::string& path) : path_(path), dataset_(std::make_unique<Dataset>()) {
    // GDAL's virtual file systems (/vsizip/, /vsigzip/, /vsitar/, ...) go
    // to GDAL as they are; a .zip is read through /vsizip/, which opens the
    // one raster an archive holds.
    const bool virtualPath = path.starts_with("/vsi");
    const bool zip = !virtualPath && lowerExtension(path) == ".zip";
    if (!virtualPath && !std::filesystem::is_regular_file(path))
        failRaster(path, "ファイルがありません（または通常のファイルではありません）。", "no such file (or not a regular file)");
    try {
        dataset_->raster = gdal().open(zip ? "/vsizip/" + path : path);
    } catch (const std::runtime_error& e) {
        if (zip)
            failRaster(path, "ラスタが一つだけの zip ではありません（" + said(e, "形式が分かりません") +
                                 "）。中のラスタを /vsizip/" + path + "/NAME と指定してください。",
                       "GDAL finds no one raster in the archive (" + said(e, "unknown format") +
                           "); name the raster inside it as /vsizip/" + path + "/NAME");
        failRaster(path, "GDAL で開けるラスタではありません（" + said(e, "形式が分かりません") + "）。",
                   "GDAL cannot open it as a raster (" + said(e, "unknown format") + ")");
    }
    if (dataset_->raster->bandCount() < 1) {
        // A container (netCDF, HDF) holds its rasters as subdatasets, which
        // the batch tool can name instead of the file.
        std::string names;
        const std::vector<std::string> subdatasets = dataset_->raster->subdatasetNames();
        for (size_t i = 0; i < subdatasets.size() && i < 3; ++i) names += (i ? ", " : "") + subdatasets[i];
        failRaster(path, "ラスタにバンドがありません" + (names.empty() ? "。" : "（サブデータセット " + names + " を含むファイルです）。"),
                   "the raster has no band" + (names.empty() ? "" : "; it holds subdatasets, such as " + names));
    }
}

// Defaulted here, where Dataset is complete, as the unique_ptr needs the full type to delete it.
RasterFile::~RasterFile() = default;

long long RasterFile::width() const { return dataset_->raster->width(); }
long long RasterFile::height() const { return dataset_->raster->height(); }
int RasterFile::bandCount() const { return dataset_->raster->bandCount(); }

ImportResult RasterFile::read(int bandNumber, const RasterWindow& w) const {
    const port::Raster& raster = *dataset_->raster;
    const port::BandInfo band = checkedBand(raster, bandNumber, path_);
    const auto gt = northUpTransform(raster, path_);
    checkWindow(w, width(), height(), path_);

    const int nx = w.xCount(), ny = w.yCount(), k = w.reduce;
    ImportResult r = newImportResult(nx, ny, ImportMask::Masked, "", "");
    const NoData noData(band);
    const Scaling scaling(band);

    // Many rows of blocks at a time, so that GDAL decodes the tiles of a read
    // on all processors; up to some 260 000 cells (2 MB) per read.
    const long long rowCells = static_cast<long long>(nx) * k;
    const int blockRowsPerRead = static_cast<int>(std::clamp((1LL << 18) / (rowCells * k), 1LL, static_cast<long long>(ny)));
    std::vector<double> values(static_cast<size_t>(rowCells * k * blockRowsPerRead));
    std::vector<unsigned char> mask(noData.usesMask() ? values.size() : 0);
    bool anyMissing = false;
    for (int first = 0; first < ny; first += blockRowsPerRead) {
        const int blockRows = std::min(blockRowsPerRead, ny - first);
        const int row = static_cast<int>(w.row + static_cast<long long>(first) * k);
        try {
            raster.read(bandNumber, static_cast<int>(w.col), row, static_cast<int>(rowCells), blockRows * k,
                        values.data(), mask.empty() ? nullptr : mask.data());
        } catch (const std::runtime_error& e) {
            failRaster(path_, "行 " + str(row) + " から先を読めません（" + said(e, "読み込みエラー") + "）。",
                       "cannot read from row " + str(row) + " (" + said(e, "read error") + ")");
        }

        for (int j = 0; j < blockRows; ++j) {
            const ImportCells::Row cells = r.cells.row(first + j + 1);
            const size_t rowStart = static_cast<size_t>(j) * static_cast<size_t>(rowCells * k);
            for (int i = 0; i < nx; ++i) {
                double sum = 0;
                int count = 0;
                for (int v = 0; v < k; ++v)
                    for (int u = 0; u < k; ++u) {
                        const size_t at = rowStart + static_cast<size_t>(v * rowCells + static_cast<long long>(i) * k + u);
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
    }
    if (!anyMissing && !noData.declared()) r.cells.clearMask();
    // A raster may lie anywhere on Earth: every finite height may fill.
    fillImportGaps(r, {DefaultFillRadius, std::numeric_limits<float>::infinity()});

    Header& h = r.header;
    h.RegionName = headerText(std::filesystem::path(path_).stem().string());
    h.VariableName = band.description.empty() ? "値" : headerText(band.description);
    h.UnitName = headerText(band.unit);
    r.fileTitle = safeFileTitle(h.RegionName + ".ts2");
    r.filePath = folderOf(path_) + r.fileTitle;

    // The window's cells: k source cells from its first column and row, as a
    // GIS cuts a window out of the raster.
    const double cellWidth = gt ? (*gt)[1] * k : k;
    const double cellHeight = gt ? -(*gt)[5] * k : k;
    const std::optional<port::Crs> crs = gt ? raster.crs() : std::nullopt;
    if (crs)
        r.georef = Georeference{crs->wkt, (*gt)[0] + static_cast<double>(w.col) * (*gt)[1],
                                (*gt)[3] + static_cast<double>(w.row) * (*gt)[5], cellWidth, cellHeight};
    if (crs && crs->geographic) {
        const double toDegrees = crs->angularUnit * 180 / std::numbers::pi;
        const double centreLatitude = (r.georef->originY - ny * cellHeight / 2) * toDegrees;
        setGroundExtents(h, cellWidth, cellHeight, CellUnit::Angular, toDegrees, centreLatitude);
    } else {
        setGroundExtents(h, cellWidth, cellHeight, CellUnit::Linear, crs ? crs->linearUnit : 1.0, 0);
    }
    return r;
}

}  // namespace tessel2::gis
