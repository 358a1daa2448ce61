/*
 * Implements the port's Raster on top of an open GDAL dataset. openRaster registers the drivers,
 * opens the file and hands the dataset to a GdalRaster, which owns it and closes it on
 * destruction. The accessors query the dataset on each call and translate GDAL's types, flags and
 * null strings into standard ones. Cell values leave through read(), converted to doubles by GDAL
 * whatever the band's own type.
 */
#include <string_view>

#include "gis/module/gdal_session.h"

namespace tessel2::gis::module {

namespace {

// Whatever is not complex, 64-bit integer or unknown falls through to Real, so the order of the
// tests matters only in that Real comes last.
port::SampleKind kindOf(GDALDataType type) {
    if (GDALDataTypeIsComplex(type)) return port::SampleKind::Complex;
    if (type == GDT_Int64 || type == GDT_UInt64) return port::SampleKind::Int64;
    if (type == GDT_Unknown) return port::SampleKind::Unknown;
    return port::SampleKind::Real;
}

class GdalRaster final : public port::Raster {
public:
    explicit GdalRaster(DatasetPtr dataset) : dataset_(std::move(dataset)) {}

    int width() const override { return dataset_->GetRasterXSize(); }
    int height() const override { return dataset_->GetRasterYSize(); }
    int bandCount() const override { return dataset_->GetRasterCount(); }

    std::vector<std::string> subdatasetNames() const override {
        std::vector<std::string> names;
        // GDAL lists the subdatasets as KEY=value strings, a _NAME and a _DESC entry for each.
        // Only the names are kept, cut at the first '=': SUBDATASET_1_NAME=NETCDF:a.nc:t yields
        // NETCDF:a.nc:t, and a later '=' stays in the name.
        if (char** list = dataset_->GetMetadata("SUBDATASETS"))
            for (int i = 0; list[i]; ++i)
                if (std::string_view item = list[i]; item.find("_NAME=") != std::string_view::npos)
                    names.emplace_back(item.substr(item.find('=') + 1));
        return names;
    }

    port::BandInfo band(int number) const override {
        // The band pointer is dereferenced at once, so `number` has to lie in 1..bandCount.
        GDALRasterBand& b = *dataset_->GetRasterBand(number);
        port::BandInfo info;
        const GDALDataType type = b.GetRasterDataType();
        info.kind = kindOf(type);
        info.typeName = GDALGetDataTypeName(type) ? GDALGetDataTypeName(type) : "Unknown";
        info.float32 = type == GDT_Float32;
        int has = 0;
        // The flag, not the value, tells whether a nodata value exists, since any double could be
        // one.
        const double noData = b.GetNoDataValue(&has);
        if (has) info.noData = noData;
        const int flags = b.GetMaskFlags();
        // True for a mask stored with the raster or an alpha band, but not when all cells are
        // valid or when GDAL derives the mask from the nodata value, which noData already covers.
        info.maskBand = (flags & GMF_ALL_VALID) == 0 && (flags & GMF_NODATA) == 0;
        int hasScale = 0, hasOffset = 0;
        const double scale = b.GetScale(&hasScale);
        const double offset = b.GetOffset(&hasOffset);
        // A band without a scale or offset keeps the defaults 1 and 0, which leave its values
        // unchanged.
        if (hasScale) info.scale = scale;
        if (hasOffset) info.offset = offset;
        const char* description = b.GetDescription();
        info.description = description ? description : "";
        const char* unit = b.GetUnitType();
        info.unit = unit ? unit : "";
        return info;
    }

    std::optional<std::array<double, 6>> transform() const override {
        std::array<double, 6> gt{};
        if (dataset_->GetGeoTransform(gt.data()) != CE_None) return std::nullopt;
        return gt;
    }

    std::optional<port::Crs> crs() const override {
        const OGRSpatialReference* crs = dataset_->GetSpatialRef();
        if (!crs) return std::nullopt;
        port::Crs c{wktOf(*crs), crs->IsGeographic() != 0, crs->GetAngularUnits(nullptr), crs->GetLinearUnits(nullptr)};
        // A CRS that neither WKT form can express is reported as no CRS at all.
        if (c.wkt.empty()) return std::nullopt;
        return c;
    }

    // `values`, and `mask` when given, must each have room for columns * rows entries; the zero
    // spacings in the RasterIO calls mean tightly packed rows.
    void read(int band, int col, int row, int columns, int rows, double* values, unsigned char* mask) const override {
        // Clears the last error first, so that fail() reports this read and not something older.
        GdalMessages messages;
        GDALRasterBand& b = *dataset_->GetRasterBand(band);
        if (b.RasterIO(GF_Read, col, row, columns, rows, values, columns, rows, GDT_Float64, 0, 0, nullptr) != CE_None)
            GdalMessages::fail();
        if (mask && b.GetMaskBand()->RasterIO(GF_Read, col, row, columns, rows, mask, columns, rows, GDT_Byte, 0, 0,
                                              nullptr) != CE_None)
            GdalMessages::fail();
    }

private:
    DatasetPtr dataset_;
};

}  // namespace

std::unique_ptr<port::Raster> openRaster(const std::string& path) {
    // The drivers have to be registered before Open can recognise a format.
    useGdal();
    GdalMessages messages;
    DatasetPtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!dataset) GdalMessages::fail();
    return std::make_unique<GdalRaster>(std::move(dataset));
}

}  // namespace tessel2::gis::module
