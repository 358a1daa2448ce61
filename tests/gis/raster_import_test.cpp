/*
 * Makes rasters with GDAL, reads windows of them through gis::RasterFile and commitImport into an
 * AppState, and checks the resulting grid, mask, extents and georeference. Cell values are mostly
 * formulas of column and row, so an expected value can be worked out by hand from the cell it came
 * from. Raster columns and rows count from 0, while Data and MaskData are indexed from 1 with x
 * first: raster cell (2, 1) is Data[3][2]. The two exports, of a dataset and of a picture, are
 * read back with plain GDAL rather than with the importer. Rasters and windows that cannot be
 * imported are checked by the error they raise.
 */
#include "gis/raster_import.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/error.h"
#include "core/geo/georeference.h"
#include "gis/geotiff_export.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::TempDir;
using testing::writeBytes;

using Transform = std::array<double, 6>;

// A raster made by GDAL: `bands` bands of `type`, each cell `value(col, row)`
// (from 0), with the transform and EPSG code when given.
void makeRaster(const std::string& path, int w, int h, GDALDataType type, const std::function<double(int, int)>& value,
                const Transform* gt = nullptr, int epsg = 0, const double* nodata = nullptr, int bands = 1,
                const char* driver = "GTiff") {
    GDALAllRegister();
    const char* const options[] = {"TILED=YES", "COMPRESS=DEFLATE", nullptr};
    GDALDatasetUniquePtr d(GetGDALDriverManager()->GetDriverByName(driver)->Create(
        path.c_str(), w, h, bands, type, const_cast<char**>(options)));
    // A fatal assertion leaves only this helper, not the test that called it, and it needs a
    // function returning void.
    ASSERT_TRUE(d);
    if (gt) d->SetGeoTransform(const_cast<double*>(gt->data()));
    if (epsg) {
        OGRSpatialReference crs;
        crs.importFromEPSG(epsg);
        d->SetSpatialRef(&crs);
    }
    // One row of doubles serves every type: RasterIO converts it to the band's own type as it
    // writes.
    std::vector<double> row(static_cast<size_t>(w));
    for (int b = 1; b <= bands; ++b) {
        GDALRasterBand* band = d->GetRasterBand(b);
        if (nodata) band->SetNoDataValue(*nodata);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) row[static_cast<size_t>(x)] = value(x, y);
            ASSERT_EQ(band->RasterIO(GF_Write, 0, y, w, 1, row.data(), w, 1, GDT_Float64, 0, 0, nullptr), CE_None);
        }
    }
}

// Returns null when GDAL cannot open the file, so callers assert the pointer before using it. The
// dataset closes when the pointer goes out of scope.
GDALDatasetUniquePtr openWithGdal(const std::string& path) {
    GDALAllRegister();
    return GDALDatasetUniquePtr(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
}

// The dataset an import of the window makes.
AppState imported(const std::string& path, const RasterWindow& w, int band = 1) {
    AppState s;
    commitImport(s, gis::RasterFile(path).read(band, w));
    return s;
}

// In GDAL's order: west edge, cell width, rotation, north edge, rotation, cell height (negative
// for north up). The fractions are exact in binary, so the round trip can compare transforms for
// equality. Width and height differ so that a swap of the two would show.
const Transform Utm{500000.5, 30, 0, 4000090.25, 0, -27.5};

// A raster may lie in the Himalaya: heights of 4000 m and more fill its
// gaps too (the survey's ceiling does not apply), NaN included.
TEST(GisRaster, GapsOfHighMountainsAreFilledFromTheirHeights) {
    TempDir dir;
    const std::string in = dir.path("high.tif");
    const double nodata = -9999;
    // Two neighbouring gaps in the middle row, one by the declared no-data value and one by NaN,
    // which no comparison with that value would find.
    const auto value = [](int x, int y) {
        if (x == 1 && y == 1) return -9999.0;
        if (x == 2 && y == 1) return std::nan("");
        return 5000.0 + x + 10 * y;
    };
    makeRaster(in, 4, 3, GDT_Float32, value, &Utm, 32645, &nodata);
    AppState s = imported(in, {0, 0, 4, 3, 1});
    EXPECT_EQ(s.Data[2][2], 5000);  // the lowest of the row above
    // The three cells above are 5001, 5002 and 5003, and the least of them is expected; the lowest
    // of the whole row would be 5000.
    EXPECT_EQ(s.Data[3][2], 5001);
    EXPECT_LT(s.MaskData[2][2], 0);
    EXPECT_LT(s.MaskData[3][2], 0);
    // A filled cell is told from a measured one by its negative mask; this neighbour had a value
    // and stays at 0.
    EXPECT_EQ(s.MaskData[1][2], 0);
}

TEST(GisRaster, GeoTiffRoundTripKeepsValuesNodataAndTransform) {
    TempDir dir;
    const std::string in = dir.path("dem.tif"), out = dir.path("out.tif");
    const double nodata = -32768;
    const auto value = [](int x, int y) { return (x == 2 && y == 1) || (x == 0 && y == 3) ? -32768 : 0.1 * x - 1e-3 * y; };
    makeRaster(in, 7, 4, GDT_Float32, value, &Utm, 32654, &nodata);

    AppState s = imported(in, {0, 0, 7, 4, 1});
    EXPECT_EQ(s.XCount, 7);
    EXPECT_EQ(s.YCount, 4);
    EXPECT_TRUE(s.MaskActive);
    EXPECT_EQ(s.Data[3][2], static_cast<float>(0.1));  // no data: filled from the row above, and masked
    EXPECT_LT(s.MaskData[3][2], 0);
    EXPECT_EQ(s.Data[2][1], static_cast<float>(0.1));
    EXPECT_EQ(s.RegionName, "dem");
    EXPECT_EQ(s.VariableName, "値");
    // 7 columns of 30 m are 0.21 km, and 4 rows of 27.5 m are 0.11 km.
    EXPECT_FLOAT_EQ(s.XSizeKm, 0.21f);
    EXPECT_FLOAT_EQ(s.YSizeKm, 0.11f);

    gis::writeDatasetGeoTiff(out, s);
    const auto back = openWithGdal(out);
    ASSERT_TRUE(back);
    Transform gt{};
    back->GetGeoTransform(gt.data());
    EXPECT_EQ(gt, Utm);
    EXPECT_EQ(back->GetSpatialRef()->GetEPSGGeogCS(), 4326);
    EXPECT_TRUE(back->GetSpatialRef()->IsProjected());
    EXPECT_STREQ(back->GetSpatialRef()->GetAuthorityCode(nullptr), "32654");
    GDALRasterBand* band = back->GetRasterBand(1);
    EXPECT_EQ(band->GetRasterDataType(), GDT_Float32);
    int hasNodata = 0;
    // Read from the exported band instead of assumed to be the input's -32768. The comparison
    // below expects this value at both gaps, although Data holds a filled height there.
    const double outNodata = band->GetNoDataValue(&hasNodata);
    ASSERT_TRUE(hasNodata);
    std::vector<float> cells(7 * 4);
    ASSERT_EQ(band->RasterIO(GF_Read, 0, 0, 7, 4, cells.data(), 7, 4, GDT_Float32, 0, 0, nullptr), CE_None);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x) {
            const double v = value(x, y);
            if (v == nodata)
                EXPECT_EQ(cells[static_cast<size_t>(y * 7 + x)], outNodata) << x << "," << y;
            else
                EXPECT_EQ(cells[static_cast<size_t>(y * 7 + x)], static_cast<float>(v)) << x << "," << y;
        }
    EXPECT_STREQ(GDALGetMetadataItem(back.get(), "COMPRESSION", "IMAGE_STRUCTURE"), "DEFLATE");
    int blockX = 0, blockY = 0;
    band->GetBlockSize(&blockX, &blockY);
    // Strips would give blocks as wide as the raster, 7 cells here.
    EXPECT_EQ(blockX, 256);  // tiled
}

// 5000 x 3000 cells of x + 2y: a mean of a K x K block is the value at its
// middle, so every cell of a reduced window says where it came from.
class LargeRaster : public ::testing::Test {
protected:
    // Runs once for the suite: the tests share this file and only read it. The directory must
    // exist before path() is called, since path() goes through dir_.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        const double nodata = -1;
        // The one gap, cell (7, 3), would hold 7 + 2 x 3 = 13 by the formula; the reduced block
        // around it is worked out from that.
        makeRaster(path(), 5000, 3000, GDT_Float32, [](int x, int y) { return x == 7 && y == 3 ? -1 : x + 2.0 * y; },
                   nullptr, 0, &nodata);
    }
    static void TearDownTestSuite() { delete dir_; }
    static std::string path() { return dir_->path("large.tif"); }
    static inline TempDir* dir_ = nullptr;
};

TEST_F(LargeRaster, WindowsAreCutAndReducedAsAsked) {
    const gis::RasterFile raster(path());
    EXPECT_EQ(raster.width(), 5000);
    EXPECT_EQ(raster.height(), 3000);

    // The whole raster at the least reduction that fits: 5 gives 1000 x 600.
    const RasterWindow whole = wholeRasterWindow(5000, 3000, path());
    // A reduction of 4 would still leave 1250 columns, a width refused in the next test.
    EXPECT_EQ(whole, (RasterWindow{0, 0, 5000, 3000, 5}));
    AppState s = imported(path(), whole);
    EXPECT_EQ(s.XCount, 1000);
    EXPECT_EQ(s.YCount, 600);
    // Block i starts at column 5(i - 1) and its middle is 2 further on. For (417, 123) that is
    // column 2082 and row 612, so the mean is 2082 + 2 x 612 = 3306.
    for (const auto& [i, j] : {std::pair{1, 1}, {1000, 600}, {417, 123}})
        EXPECT_EQ(s.Data[i][j], 5 * (i - 1) + 2 + 2.0 * (5 * (j - 1) + 2)) << i << "," << j;
    // The block holding the cell without data averages the other 24.
    EXPECT_EQ(s.Data[2][1], ((5 + 2 + 2 * 2) * 25 - (7 + 2 * 3)) / 24.0f);
    // The block covers columns 5 to 9 and rows 0 to 4. Its full sum is 25 x 11 = 275; without the
    // gap's 13 it is 262, and 262 / 24 is about 10.92. One gap among cells with data does not mask
    // the reduced cell.
    EXPECT_GE(s.MaskData[2][1], 0);

    // Centred on a cell, 1200 x 1200 at reduction 1, moved inside at the edge.
    EXPECT_EQ(centredWindow(5000, 3000, 2500, 1500, 1, path()), (RasterWindow{1900, 900, 1200, 1200, 1}));
    // At reduction 2 the window spans 2400 raster cells. Centred it would start at column 3790 and
    // row -1190, so it moves left to 5000 - 2400 = 2600 and down to 0.
    EXPECT_EQ(centredWindow(5000, 3000, 4990, 10, 2, path()), (RasterWindow{2600, 0, 2400, 2400, 2}));
    s = imported(path(), centredWindow(5000, 3000, 2500, 1500, 1, path()));
    EXPECT_EQ(s.XCount, 1200);
    EXPECT_EQ(s.Data[1][1], 1900 + 2.0f * 900);
    // The last grid cell is 1199 cells on from the window's corner: 1900 + 1199 = 3099 and 900 +
    // 1199 = 2099.
    EXPECT_EQ(s.Data[1200][1200], 3099 + 2.0f * 2099);

    // A window given in cells, reduced by 3: 300 x 100 cells.
    s = imported(path(), {4100, 2700, 900, 300, 3});
    EXPECT_EQ(s.XCount, 300);
    EXPECT_EQ(s.YCount, 100);
    // The last block starts at column 4100 + 3 x 299 = 4997 and row 2700 + 3 x 99 = 2997; its
    // middle is one further on in both.
    EXPECT_EQ(s.Data[300][100], 4998 + 2.0f * 2998);
}

TEST_F(LargeRaster, WindowsOutsideOrTooLargeAreRefused) {
    const gis::RasterFile raster(path());
    // 4500 + 600 = 5100 runs past the last column; the next window starts before the first.
    EXPECT_THROW(raster.read(1, {4500, 0, 600, 10, 1}), OutsideDataError);
    EXPECT_THROW(raster.read(1, {-1, 0, 10, 10, 1}), OutsideDataError);
    // Columns end at 4999, so a centre at 5000 is already outside and is refused rather than moved
    // in.
    EXPECT_THROW(centredWindow(5000, 3000, 5000, 0, 1, path()), OutsideDataError);
    try {
        // The window lies inside the raster; only its reduced width, 2500 / 2 = 1250, is too much.
        raster.read(1, {0, 0, 2500, 10, 2});
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(e.english().find("gives 1250 x 5 cells"), std::string::npos) << e.english();
    }
    // The file has a single band.
    EXPECT_THROW(raster.read(2, {0, 0, 10, 10, 1}), Error);
}

// Geographic cells: the extents are the ground distance at the window's centre.
TEST(GisRaster, GeographicCellsGiveGroundExtents) {
    TempDir dir;
    const std::string path = dir.path("geo.tif");
    const Transform gt{135, 1.0 / 1200, 0, 38, 0, -1.0 / 1200};
    makeRaster(path, 600, 1200, GDT_Int16, [](int, int) { return 3; }, &gt, 4326);
    const AppState s = imported(path, {0, 0, 600, 1200, 1});
    EXPECT_EQ(s.XSizeKm, 44.1f);  // 6370 km x cos 37.5 deg x 0.5 deg
    // The 1200 rows span one degree, from 38 down to 37, which puts the centre at 37.5. One degree
    // on a sphere of 6370 km is 111.177 km; the extents are expected rounded to 0.01 km.
    EXPECT_EQ(s.YSizeKm, 111.18f);
    EXPECT_FALSE(s.MaskActive);
    ASSERT_TRUE(s.Georef);
    EXPECT_EQ(s.Georef->originX, 135);
    EXPECT_EQ(s.Georef->originY, 38);
}

TEST(GisRaster, RastersTheGridCannotHoldGetAClearMessage) {
    TempDir dir;
    const Transform rotated{0, 1, 0.1, 0, 0, -1};
    // A positive cell height means that rows run northwards. This raster gets no CRS, so it must
    // be refused on its transform alone.
    const Transform southUp{0, 1, 0, 0, 0, 1};
    makeRaster(dir.path("complex.tif"), 4, 4, GDT_CFloat32, [](int, int) { return 1; });
    makeRaster(dir.path("int64.tif"), 4, 4, GDT_Int64, [](int, int) { return 1; });
    makeRaster(dir.path("rotated.tif"), 4, 4, GDT_Byte, [](int, int) { return 1; }, &rotated, 32654);
    makeRaster(dir.path("southup.tif"), 4, 4, GDT_Byte, [](int, int) { return 1; }, &southUp);
    {
        // Two arrays in a netCDF file: the file itself has no band.
        GDALDatasetUniquePtr nc(GetGDALDriverManager()->GetDriverByName("netCDF")->CreateMultiDimensional(
            dir.path("nobands.nc").c_str(), nullptr, nullptr));
        // The dataset lives in this inner scope so that it is closed, and the file complete,
        // before the loop below opens it.
        ASSERT_TRUE(nc);
        const auto root = nc->GetRootGroup();
        const std::vector<std::shared_ptr<GDALDimension>> dims{root->CreateDimension("y", "", "", 4),
                                                               root->CreateDimension("x", "", "", 4)};
        // With a single array GDAL would open that array directly as a raster with a band; two
        // make it list subdatasets instead.
        for (const char* name : {"a", "b"})
            ASSERT_TRUE(root->CreateMDArray(name, dims, GDALExtendedDataType::Create(GDT_Float32)));
    }
    writeBytes(dir.path("text.tif"), "not a raster\n");
    const std::pair<const char*, const char*> cases[] = {
        {"complex.tif", "holds complex numbers (CFloat32)"},
        {"int64.tif", "holds Int64 values"},
        {"rotated.tif", "rotated"},
        {"southup.tif", "not north up"},
        {"nobands.nc", "the raster has no band; it holds subdatasets, such as NETCDF:"},
        {"text.tif", "GDAL cannot open it as a raster"},
        {"missing.tif", "no such file"},
    };
    for (const auto& [name, reason] : cases) {
        try {
            const gis::RasterFile raster(dir.path(name));
            // Opening and reading share one try block, so a case passes whichever of the two
            // raises the error.
            raster.read(1, {0, 0, 4, 4, 1});
            ADD_FAILURE() << name << " was read";
        } catch (const Error& e) {
            // The reason is looked for in the English text and the file's name in the Japanese
            // one, so both messages are covered.
            EXPECT_NE(e.english().find(reason), std::string::npos) << name << ": " << e.english();
            EXPECT_NE(e.japanese().find(name), std::string::npos) << e.japanese();
        }
    }
}

TEST(GisRaster, WithoutCrsTheRasterIsImportedWithoutGeoreference) {
    TempDir dir;
    const std::string path = dir.path("plain.tif");
    // A transform but no EPSG code: the cell size is still used, 3 x 30 = 90 m or 0.09 km, while
    // no georeference is kept.
    makeRaster(path, 3, 2, GDT_UInt16, [](int x, int y) { return 100 * y + x; }, &Utm);
    const AppState s = imported(path, {0, 0, 3, 2, 1});
    EXPECT_FALSE(s.Georef);
    EXPECT_EQ(s.Data[3][2], 102);
    EXPECT_FLOAT_EQ(s.XSizeKm, 0.09f);  // the transform's units as metres
}

// A picture over the map: its pixels placed by the frame, its bands R, G, B.
TEST(GisPicture, PictureGeoTiffHoldsTheRgbBandsInTheFrame) {
    TempDir dir;
    RgbImage picture(5, 3);
    // The last column of the last row, in a picture wider than high, so that a flipped or
    // transposed image would not have these values there.
    picture.at(4, 2) = {10, 20, 30};
    const Georeference frame{std::string(Wgs84Wkt), 135, 36, 0.01, 0.02};
    writeAlone([&](StagedOutputs& out) { gis::writePictureGeoTiff(out, dir.path("p.tif"), picture, frame); });
    const auto back = openWithGdal(dir.path("p.tif"));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetRasterCount(), 3);
    Transform gt{};
    back->GetGeoTransform(gt.data());
    // The frame's cell height is positive; the file's is negative because rows run south from the
    // north edge.
    EXPECT_EQ(gt, (Transform{135, 0.01, 0, 36, 0, -0.02}));
    for (int b = 0; b < 3; ++b) {
        std::uint8_t v = 0;
        ASSERT_EQ(back->GetRasterBand(b + 1)->RasterIO(GF_Read, 4, 2, 1, 1, &v, 1, 1, GDT_Byte, 0, 0, nullptr),
                  CE_None);
        // Bands 1, 2 and 3 must give 10, 20 and 30, so bands in the wrong order would show. GDAL
        // numbers red, green and blue consecutively, which lets b be added to GCI_RedBand.
        EXPECT_EQ(v, 10 * (b + 1));
        EXPECT_EQ(static_cast<int>(back->GetRasterBand(b + 1)->GetColorInterpretation()), GCI_RedBand + b);
    }
}

}  // namespace
}  // namespace tessel2
