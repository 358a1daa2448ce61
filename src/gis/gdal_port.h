#pragma once

// What the gis layer asks of GDAL, and the only thing the GDAL module and the
// rest of the program share. The module (src/gis/module, the one piece of the
// program linked with GDAL) is loaded on the first GDAL call: GDAL and the
// hundred-odd libraries it needs would otherwise be loaded and relocated at
// the start of every command, GIS or not.
//
// Only standard types cross. A call that fails throws std::runtime_error
// carrying GDAL's own message (empty when GDAL gave none); a CRS that GDAL
// does not understand throws std::invalid_argument.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessel2::gis::port {

enum class SampleKind {
    Real,     // integers of up to 32 bits and floating-point numbers
    Complex,  // complex numbers of any width
    Int64,    // 64-bit integers, signed or not
    Unknown,
};

struct BandInfo {
    SampleKind kind = SampleKind::Unknown;
    std::string typeName;  // GDAL's name of the sample type ("Float32", "CInt16"...)
    bool float32 = false;
    std::optional<double> noData;  // the band's nodata value, as GDAL gives it
    bool maskBand = false;         // cells without data are marked by a mask band
    double scale = 1, offset = 0;  // quantity = value * scale + offset
    std::string description, unit;
};

struct Crs {
    std::string wkt;  // WKT 1 as GDAL writes it, or WKT 2 when WKT 1 cannot say it
    bool geographic = false;
    double angularUnit = 0;  // radians per unit of a geographic CRS
    double linearUnit = 1;   // metres per unit of a projected one
};

// An open raster.
class Raster {
public:
    virtual ~Raster() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int bandCount() const = 0;
    // The names of the rasters a container (netCDF, HDF) holds instead of bands.
    virtual std::vector<std::string> subdatasetNames() const = 0;
    // Band 1..bandCount.
    virtual BandInfo band(int number) const = 0;
    // The six coefficients of the affine transform, when the raster has one.
    virtual std::optional<std::array<double, 6>> transform() const = 0;
    virtual std::optional<Crs> crs() const = 0;
    // `rows` rows of `columns` cells from (col, row), row by row, as doubles;
    // and, when `mask` is given, the band's mask (0 where a cell has no data).
    virtual void read(int band, int col, int row, int columns, int rows, double* values,
                      unsigned char* mask) const = 0;
};

// Where a GeoTIFF's pixels lie: the top-left corner and the cell size, in
// the CRS (empty: none).
struct Frame {
    std::string crsWkt;
    double originX = 0, originY = 0, cellWidth = 1, cellHeight = 1;
};

// One band of 32-bit floats, row by row.
struct FloatBand {
    const float* cells = nullptr;
    int width = 0, height = 0;
    std::string description, unit;
    std::optional<double> noData;
};

// Packed R, G, B bytes, row by row.
struct RgbPixels {
    const unsigned char* rgb = nullptr;
    int width = 0, height = 0;
};

// Lines with a height, for a vector file: line i has the points
// xy[2 * first[i] ..] (x, y after each other) up to first[i + 1].
struct HeightLines {
    const double* xy = nullptr;
    std::vector<std::size_t> first;  // one more than there are lines
    std::vector<double> height;      // per line: the attribute "elev"
    std::vector<int> index;          // per line: the attribute "index" (0 or 1)
};

// A file GDAL wrote into memory: its name (no folder) and its bytes.
struct WrittenFile {
    std::string name;
    std::string bytes;
};

enum class FeatureKind { Point, Line, Polygon };

// The features of a vector file, every layer of it, placed in a CRS. A
// feature's parts are the parts firstPart to firstPart + partCount - 1;
// part i's points are (x[j], y[j]) for j from partFirst[i] to partFirst[i] +
// partCount[i] - 1; its attributes are attributes[firstAttribute] on, as
// many as attributeCount. A point PROJ could not place holds NaN. A layer
// that could not be placed at all gives no feature, only its entry in
// unplacedLayers.
struct VectorFeatures {
    struct Feature {
        FeatureKind kind = FeatureKind::Point;
        std::size_t firstPart = 0, partCount = 0;
        std::size_t firstAttribute = 0, attributeCount = 0;
    };
    struct Attribute {
        std::size_t name = 0;  // into attributeNames
        std::string text;
    };
    // A layer with features whose points were not placed: it has no CRS
    // (message empty), or PROJ found no way from its CRS (named) to the target.
    struct Unplaced {
        std::string layer, crsName, message;
    };

    std::vector<std::string> attributeNames;
    std::vector<double> x, y;
    std::vector<std::size_t> partFirst, partCount;
    std::vector<Feature> features;
    std::vector<Attribute> attributes;
    std::vector<Unplaced> unplacedLayers;
};

// An ellipsoid: the semi-major axis in metres and the flattening.
struct Ellipsoid {
    double a = 0, f = 0;
};

enum class LonLatDirection { FromCrs, ToCrs };

class Gdal {
public:
    // Opens a raster read-only. Throws when GDAL cannot open it as a raster.
    virtual std::unique_ptr<Raster> open(const std::string& path) = 0;
    // The bytes of a tiled, DEFLATE-compressed GeoTIFF.
    virtual std::string geoTiff(const FloatBand& band, const Frame& frame) = 0;
    virtual std::string geoTiff(const RgbPixels& picture, const Frame& frame) = 0;
    // The files of a vector dataset named `fileName`, written by the OGR
    // driver `driver` ("GeoJSON", "GPKG", "ESRI Shapefile") with one layer of
    // line strings in the CRS (empty: none): the file itself and those beside
    // it (a shapefile's .shx, .dbf, .prj, .cpg). Throws std::domain_error
    // (with the CRS's name) for GeoJSON and a CRS without an EPSG code, which
    // GeoJSON cannot name.
    virtual std::vector<WrittenFile> lineLayer(const HeightLines& lines, const std::string& crsWkt,
                                               const std::string& driver, const std::string& fileName) = 0;

    // The features of every layer of a vector file, in the CRS `crsWkt`
    // (axes east, north). A CSV's points come from columns named lon, long,
    // longitude, lng or 経度 and lat, latitude or 緯度 (in any case); GPX, KML
    // and such a CSV without a .prj are in WGS 84. A GPX's route and track
    // points are read once, as the routes and tracks. Throws when OGR cannot
    // open the file as a vector dataset.
    virtual VectorFeatures vectorFeatures(const std::string& path, const std::string& crsWkt) = 0;
    // The ellipsoid of a CRS's datum.
    virtual Ellipsoid ellipsoid(const std::string& crsWkt) = 0;
    // Transforms `count` points in place between a CRS (axes east, north) and
    // the longitude and latitude of its own datum, in degrees. A point PROJ
    // cannot transform becomes NaN.
    virtual void lonLat(const std::string& crsWkt, LonLatDirection direction, double* x, double* y,
                        std::size_t count) = 0;

protected:
    ~Gdal() = default;
};

// The module's one entry point, looked up by this name.
inline constexpr const char* EntryPoint = "tessel2_gdal_port";
using Entry = Gdal& (*)();

}  // namespace tessel2::gis::port
