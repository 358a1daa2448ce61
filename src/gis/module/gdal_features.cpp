#include <ogrsf_frmts.h>

#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "gis/module/gdal_session.h"

namespace tessel2::gis::module {

namespace {

// The CSV driver takes a point's longitude and latitude from the first
// columns of these names (in any case), and leaves them out of the attributes.
const char* const CsvOptions[] = {"X_POSSIBLE_NAMES=lon,long,longitude,lng,経度",
                                  "Y_POSSIBLE_NAMES=lat,latitude,緯度", "KEEP_GEOM_COLUMNS=NO"};

bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) return false;
    return true;
}

// Whether a shapefile's attributes are to be read as CP932 although nothing
// says so: the survey's shapefiles and most made in Japan are, and come
// without a .cpg, and their .dbf's language byte is 0 or 0x57 ("ANSI"), which
// OGR would read as Latin-1. A .cpg or another language byte is followed.
bool shapefileWithoutEncoding(const std::string& path) {
    if (!endsWithIgnoringCase(path, ".shp") && !endsWithIgnoringCase(path, ".dbf")) return false;
    const std::filesystem::path shp(path);
    for (const char* cpg : {".cpg", ".CPG"}) {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::path(shp).replace_extension(cpg), error)) return false;
    }
    for (const char* dbf : {".dbf", ".DBF"}) {
        std::ifstream in(std::filesystem::path(shp).replace_extension(dbf), std::ios::binary);
        char header[30];
        if (in.read(header, sizeof header)) return header[29] == 0 || header[29] == 0x57;
    }
    return false;
}

std::vector<const char*> openOptions(const std::string& path) {
    std::vector<const char*> options(std::begin(CsvOptions), std::end(CsvOptions));
    if (shapefileWithoutEncoding(path)) options.push_back("ENCODING=CP932");
    options.push_back(nullptr);
    return options;
}

// The layer's CRS. GPX and KML are WGS 84 by definition (OGR says so itself),
// and so are a CSV's longitudes and latitudes without a .prj beside it, as
// receivers and web maps give them; a CSV's geometries of a WKT column have
// no CRS without one. The CRS keeps the driver's order of the axes in its
// geometries.
std::optional<OGRSpatialReference> layerCrs(OGRLayer& layer, std::string_view driver) {
    if (const OGRSpatialReference* crs = layer.GetSpatialRef(); crs && !crs->IsEmpty() && !crs->IsLocal())
        return *crs;
    const bool wgs84 = driver == "GPX" || driver == "KML" || driver == "LIBKML" ||
                       (driver == "CSV" && wkbFlatten(layer.GetGeomType()) == wkbPoint);
    if (!wgs84) return std::nullopt;
    OGRSpatialReference crs;
    crs.SetWellKnownGeogCS("WGS84");
    crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return crs;
}

// A GPX's route and track points repeat the routes' and tracks' vertices.
bool repeatsOtherLayers(OGRLayer& layer, std::string_view driver) {
    const std::string_view name = layer.GetName();
    return driver == "GPX" && (name == "route_points" || name == "track_points");
}

// Collects the features of one layer after another into `out`.
class FeatureReader {
public:
    explicit FeatureReader(port::VectorFeatures& out) : out_(out) {}

    void readLayer(OGRLayer& layer, const std::optional<OGRSpatialReference>& crs, const OGRSpatialReference& target) {
        const Mark start = mark();
        const std::vector<std::size_t> names = attributeNames(*layer.GetLayerDefn());
        layer.ResetReading();
        for (const auto& feature : layer)
            if (const OGRGeometry* geometry = feature->GetGeometryRef()) {
                add(*geometry);
                finishFeature(*feature, names);
            }
        if (out_.features.size() == start.features) return;
        port::VectorFeatures::Unplaced unplaced{layer.GetName(), "", ""};
        if (crs) {
            CPLErrorReset();  // the message of a failure below is PROJ's, not an earlier warning
            std::unique_ptr<OGRCoordinateTransformation> transform(OGRCreateCoordinateTransformation(&*crs, &target));
            if (transform) return place(*transform, start.points);
            unplaced.crsName = crs->GetName() ? crs->GetName() : "";
            const char* said = CPLGetLastErrorMsg();
            unplaced.message = said && *said ? said : "no coordinate operation";
        }
        out_.unplacedLayers.push_back(unplaced);
        rollBack(start);
    }

private:
    struct Mark {
        std::size_t points, parts, features, attributes;
    };
    Mark mark() const { return {out_.x.size(), out_.partFirst.size(), out_.features.size(), out_.attributes.size()}; }
    void rollBack(const Mark& m) {
        out_.x.resize(m.points);
        out_.y.resize(m.points);
        out_.partFirst.resize(m.parts);
        out_.partCount.resize(m.parts);
        out_.features.resize(m.features);
        out_.attributes.resize(m.attributes);
    }

    // The layer's fields as indices into the file's attribute names.
    std::vector<std::size_t> attributeNames(OGRFeatureDefn& definition) {
        std::vector<std::size_t> indices;
        for (int i = 0; i < definition.GetFieldCount(); ++i) {
            const std::string name = definition.GetFieldDefn(i)->GetNameRef();
            const auto [at, added] = nameIndex_.emplace(name, out_.attributeNames.size());
            if (added) out_.attributeNames.push_back(name);
            indices.push_back(at->second);
        }
        return indices;
    }

    void addPart(port::FeatureKind kind, std::size_t first) {
        if (out_.x.size() > first) parts_[static_cast<int>(kind)].push_back({first, out_.x.size() - first});
    }

    void addCurve(port::FeatureKind kind, const OGRSimpleCurve& curve) {
        const std::size_t first = out_.x.size();
        for (int i = 0; i < curve.getNumPoints(); ++i) {
            out_.x.push_back(curve.getX(i));
            out_.y.push_back(curve.getY(i));
        }
        addPart(kind, first);
    }

    void add(const OGRGeometry& g) {
        if (g.IsEmpty()) return;
        switch (wkbFlatten(g.getGeometryType())) {
            case wkbPoint:
                out_.x.push_back(g.toPoint()->getX());
                out_.y.push_back(g.toPoint()->getY());
                addPart(port::FeatureKind::Point, out_.x.size() - 1);
                return;
            case wkbLineString:
                return addCurve(port::FeatureKind::Line, *g.toLineString());
            case wkbPolygon:
            case wkbTriangle:
                for (const OGRLinearRing* ring : *g.toPolygon()) addCurve(port::FeatureKind::Polygon, *ring);
                return;
            case wkbMultiPoint:
            case wkbMultiLineString:
            case wkbMultiPolygon:
            case wkbGeometryCollection:
                for (const OGRGeometry* member : *g.toGeometryCollection()) add(*member);
                return;
            case wkbPolyhedralSurface:
            case wkbTIN: {
                const std::unique_ptr<OGRGeometry> polygons(OGRGeometryFactory::forceToMultiPolygon(g.clone()));
                if (polygons) add(*polygons);
                return;
            }
            default:
                // Arcs and curves, as line strings.
                if (g.hasCurveGeometry()) {
                    const std::unique_ptr<OGRGeometry> linear(g.getLinearGeometry());
                    if (linear) add(*linear);
                }
                return;
        }
    }

    // One feature of each kind the geometry held, with the feature's attributes.
    void finishFeature(const OGRFeature& feature, const std::vector<std::size_t>& names) {
        for (int k = 0; k < 3; ++k) {
            std::vector<std::pair<std::size_t, std::size_t>>& parts = parts_[k];
            if (parts.empty()) continue;
            port::VectorFeatures::Feature f{static_cast<port::FeatureKind>(k), out_.partFirst.size(), parts.size(),
                                            out_.attributes.size(), 0};
            for (const auto& [first, count] : parts) {
                out_.partFirst.push_back(first);
                out_.partCount.push_back(count);
            }
            for (int i = 0; i < feature.GetFieldCount(); ++i)
                if (feature.IsFieldSetAndNotNull(i)) out_.attributes.push_back({names[i], feature.GetFieldAsString(i)});
            f.attributeCount = out_.attributes.size() - f.firstAttribute;
            out_.features.push_back(f);
            parts.clear();
        }
    }

    // The layer's points, from `first` on, in the target CRS, all in one call.
    void place(OGRCoordinateTransformation& transform, std::size_t first) {
        const std::size_t n = out_.x.size() - first;
        std::vector<int> placed(n, FALSE);
        double* x = out_.x.data() + first;
        double* y = out_.y.data() + first;
        transform.Transform(n, x, y, nullptr, nullptr, placed.data());
        for (std::size_t i = 0; i < n; ++i)
            if (!placed[i] || !std::isfinite(x[i]) || !std::isfinite(y[i]))
                x[i] = y[i] = std::numeric_limits<double>::quiet_NaN();
    }

    port::VectorFeatures& out_;
    std::map<std::string, std::size_t> nameIndex_;
    // The current feature's parts (first point, count), by kind.
    std::array<std::vector<std::pair<std::size_t, std::size_t>>, 3> parts_;
};

}  // namespace

port::VectorFeatures vectorFeatures(const std::string& path, const std::string& crsWkt) {
    useGdal();
    GdalMessages messages;
    const OGRSpatialReference target = crsFromWkt(crsWkt);
    const std::vector<const char*> options = openOptions(path);
    DatasetPtr dataset(GDALDataset::FromHandle(
        GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, options.data(), nullptr)));
    if (!dataset) GdalMessages::fail();
    const std::string_view driver = dataset->GetDriver() ? dataset->GetDriver()->GetDescription() : "";
    port::VectorFeatures out;
    FeatureReader reader(out);
    for (OGRLayer* layer : dataset->GetLayers())
        if (!repeatsOtherLayers(*layer, driver)) reader.readLayer(*layer, layerCrs(*layer, driver), target);
    return out;
}

}  // namespace tessel2::gis::module
