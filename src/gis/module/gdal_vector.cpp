#include <ogrsf_frmts.h>

#include <optional>
#include <stdexcept>

#include "gis/module/gdal_memory.h"

namespace tessel2::gis::module {

namespace {

// GeoJSON can name a CRS only by its EPSG code: a file without one would be
// read as WGS 84 degrees. The code of a CRS given without it is looked up
// among the EPSG definitions that say the same.
bool hasEpsgCode(const OGRSpatialReference& crs) {
    const char* authority = crs.GetAuthorityName(nullptr);
    return authority && EQUAL(authority, "EPSG") && crs.GetAuthorityCode(nullptr);
}

void requireEpsgCode(OGRSpatialReference& crs) {
    if (hasEpsgCode(crs) || crs.AutoIdentifyEPSG() == OGRERR_NONE) return;
    int count = 0;
    int* confidence = nullptr;
    OGRSpatialReferenceH* matches = crs.FindMatches(nullptr, &count, &confidence);
    std::optional<OGRSpatialReference> same;
    for (int i = 0; i < count && !same; ++i)
        if (confidence[i] == 100 && hasEpsgCode(*OGRSpatialReference::FromHandle(matches[i])))
            same = *OGRSpatialReference::FromHandle(matches[i]);
    OSRFreeSRSArray(matches);
    CPLFree(confidence);
    if (!same) throw std::domain_error(crs.GetName() ? crs.GetName() : "");
    crs = *same;
    crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
}

// A GeoPackage's own entry for coordinates in no CRS (srs_id -1), which GDAL
// writes for this name.
const char* const UndefinedCartesian = "LOCAL_CS[\"Undefined Cartesian SRS\"]";

// GeoJSON with 15 significant digits, which every double holds exactly:
// GDAL's default of 15 decimal places writes digits no double has, and
// takes twice as long over them (a 1200 x 1200 grid's 450 000 points: 0.98 s
// against 0.49 s).
const char* const* layerOptions(const std::string& driver) {
    static const char* const geoJson[] = {"SIGNIFICANT_FIGURES=15", nullptr};
    static const char* const none[] = {nullptr};
    return driver == "GeoJSON" ? geoJson : none;
}

void addField(OGRLayer& layer, const char* name, OGRFieldType type) {
    OGRFieldDefn field(name, type);
    if (layer.CreateField(&field) != OGRERR_NONE) GdalMessages::fail();
}

void writeLines(OGRLayer& layer, const port::HeightLines& lines) {
    OGRFeature feature(layer.GetLayerDefn());
    const int elev = feature.GetFieldIndex("elev"), index = feature.GetFieldIndex("index");
    const auto* points = reinterpret_cast<const OGRRawPoint*>(lines.xy);
    for (size_t i = 0; i + 1 < lines.first.size(); ++i) {
        auto* line = new OGRLineString;
        line->setPoints(static_cast<int>(lines.first[i + 1] - lines.first[i]), points + lines.first[i]);
        feature.SetGeometryDirectly(line);
        feature.SetField(elev, lines.height[i]);
        feature.SetField(index, lines.index[i]);
        feature.SetFID(OGRNullFID);
        if (layer.CreateFeature(&feature) != OGRERR_NONE) GdalMessages::fail();
    }
}

}  // namespace

std::vector<port::WrittenFile> lineLayer(const port::HeightLines& lines, const std::string& crsWkt,
                                         const std::string& driverName, const std::string& fileName) {
    useGdal();
    GdalMessages messages;
    std::optional<OGRSpatialReference> crs;
    if (!crsWkt.empty())
        crs = crsFromWkt(crsWkt);
    else if (driverName == "GPKG")
        crs = crsFromWkt(UndefinedCartesian);  // not the "undefined geographic" GDAL takes for none
    if (crs && driverName == "GeoJSON") requireEpsgCode(*crs);
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName.c_str());
    if (!driver) GdalMessages::fail();
    MemoryFolder folder;
    DatasetPtr dataset(driver->Create(folder.path(fileName).c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!dataset) GdalMessages::fail();
    OGRLayer* layer = dataset->CreateLayer("contour", crs ? &*crs : nullptr, wkbLineString,
                                           const_cast<char**>(layerOptions(driverName)));
    if (!layer) GdalMessages::fail();
    addField(*layer, "elev", OFTReal);
    addField(*layer, "index", OFTInteger);
    // A GeoPackage writes every feature in one transaction, not one each.
    const bool transaction = dataset->TestCapability(ODsCTransactions);
    if (transaction && dataset->StartTransaction() != OGRERR_NONE) GdalMessages::fail();
    writeLines(*layer, lines);
    if (transaction && dataset->CommitTransaction() != OGRERR_NONE) GdalMessages::fail();
    closeWritten(dataset);
    return folder.files();
}

}  // namespace tessel2::gis::module
