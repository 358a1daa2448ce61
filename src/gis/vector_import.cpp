/*
 * Turns a vector file into a VectorLayer in the dataset's CRS, or fails with the reason in
 * Japanese and English. The GDAL port returns flat arrays in which features, parts, points and
 * attributes refer to each other by first index and count. readVectorLayer checks its arguments,
 * fetches these arrays, refuses them if a layer has no usable CRS, and has placedFeatures copy
 * what could be placed. The layer is returned once one feature meets the grid's rectangle.
 */
#include "gis/vector_import.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "core/error.h"
#include "core/import/import_result.h"
#include "core/io/files.h"
#include "gis/gdal_loader.h"

namespace tessel2::gis {

namespace {

std::string said(const std::string& message, const char* fallback) { return message.empty() ? fallback : message; }

// One unplaced layer refuses the whole file, even when others were placed, and the first is the
// one named. An empty message means the layer has no CRS; otherwise it holds the reason its
// transformation failed.
void refuseUnplacedLayers(const std::string& path, const port::VectorFeatures& read) {
    if (read.unplacedLayers.empty()) return;
    const port::VectorFeatures::Unplaced& u = read.unplacedLayers.front();
    if (u.message.empty())
        failImport(path, "レイヤ「" + u.layer + "」に座標参照系がないため、位置が決まりません（.prj などで座標参照系を与えてください）。",
                   "the layer \"" + u.layer +
                       "\" has no coordinate reference system, so it cannot be placed (give it one, e.g. a .prj)");
    failImport(path, "レイヤ「" + u.layer + "」の座標参照系「" + u.crsName + "」からデータの座標参照系へ変換できません（" +
                         u.message + "）。",
               "the layer \"" + u.layer + "\" cannot be transformed from its coordinate reference system \"" +
                   u.crsName + "\" to the dataset's (" + u.message + ")");
}

// A NaN x marks a point that could not be placed. One such point rejects the whole feature, so no
// shape is kept with a gap in it.
bool placed(const port::VectorFeatures& read, const port::VectorFeatures::Feature& f) {
    for (std::size_t p = f.firstPart; p < f.firstPart + f.partCount; ++p)
        for (std::size_t i = read.partFirst[p]; i < read.partFirst[p] + read.partCount[p]; ++i)
            if (std::isnan(read.x[i])) return false;
    return true;
}

// The features PROJ placed, in the layout the program keeps.
VectorLayer placedFeatures(const std::string& path, port::VectorFeatures& read) {
    VectorLayer layer;
    layer.path = path;
    layer.attributeNames = std::move(read.attributeNames);
    layer.points.reserve(read.x.size());
    for (const port::VectorFeatures::Feature& f : read.features) {
        // Tested before anything is appended, so a skipped feature leaves no parts, points or
        // attributes behind.
        if (!placed(read, f)) {
            ++layer.unplaced;
            continue;
        }
        // The first indices are the current sizes, not the port's, because skipped features shift
        // them: if feature 0 with 2 parts is left out, feature 1 starts at part 2 in the port's
        // arrays but at part 0 here. The kind is cast unchecked, so the port's numbers must match
        // FeatureKind's values.
        layer.features.push_back({static_cast<FeatureKind>(f.kind), layer.parts.size(), f.partCount,
                                  layer.attributes.size(), f.attributeCount});
        for (std::size_t p = f.firstPart; p < f.firstPart + f.partCount; ++p) {
            layer.parts.push_back({layer.points.size(), read.partCount[p]});
            for (std::size_t i = read.partFirst[p]; i < read.partFirst[p] + read.partCount[p]; ++i)
                layer.points.push_back({read.x[i], read.y[i]});
        }
        for (std::size_t a = f.firstAttribute; a < f.firstAttribute + f.attributeCount; ++a)
            layer.attributes.push_back({read.attributes[a].name, std::move(read.attributes[a].text)});
    }
    return layer;
}

}  // namespace

VectorLayer readVectorLayer(const std::string& path, const std::optional<Georeference>& georef, long long xCount,
                            long long yCount) {
    if (!georef || georef->crs.empty())
        failImport(path, "データにジオリファレンスがないため、重ね合わせる位置が決まりません。",
                   "the dataset has no georeference, so the layer cannot be placed on it");
    // This also refuses directories and GDAL's virtual paths such as /vsizip/, which are no files
    // on disk.
    if (!std::filesystem::is_regular_file(path))
        failImport(path, "ファイルがありません（または通常のファイルではありません）。", "no such file (or not a regular file)");
    port::VectorFeatures read;
    try {
        read = gdal().vectorFeatures(path, georef->crs);
    } catch (const std::invalid_argument&) {
        const std::string& prj = georef->crsFile;
        failImport(path, "データの座標参照系（WKT" + (prj.empty() ? "" : "、\"" + prj + "\"") + "）を GDAL が解釈できないため、重ね合わせる位置が決まりません。",
                   "GDAL does not understand the dataset's coordinate reference system (WKT" +
                       (prj.empty() ? "" : ", " + prj) + "), so the layer cannot be placed on it");
    } catch (const std::runtime_error& e) {
        failImport(path, "GDAL（OGR）で開けるベクタファイルではありません（" + said(e.what(), "形式が分かりません") + "）。",
                   "OGR cannot open it as a vector file (" + said(e.what(), "unknown format") + ")");
    }
    // Comes before the test for an empty result, so that a CRS problem is reported as such.
    refuseUnplacedLayers(path, read);
    if (read.features.empty()) {
        const bool csv = lowerExtension(path) == ".csv";
        failImport(path,
                   "形のある地物がひとつもありません。" +
                       std::string(csv ? "CSV では経度と緯度の列を lon（longitude）と lat（latitude）の名前にしてください。" : ""),
                   "it has no feature with a geometry" +
                       std::string(csv ? " (a CSV needs columns named lon or longitude and lat or latitude)" : ""));
    }
    VectorLayer layer = placedFeatures(path, read);
    const MapRect region = gridRect(*georef, xCount, yCount);
    // One feature over the grid is enough, and the layer is then returned whole, with the features
    // outside it.
    for (const VectorLayer::Feature& f : layer.features)
        if (meets(layer, f, region)) return layer;
    failImport(path, "レイヤはデータの範囲の外にあります（どの地物もデータのセルにかかりません）。",
               "the layer lies outside the region: none of its features falls on the dataset's cells");
}

}  // namespace tessel2::gis
