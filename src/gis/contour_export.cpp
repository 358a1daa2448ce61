#include "gis/contour_export.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/error.h"
#include "core/io/files.h"
#include "gis/gdal_loader.h"

namespace tessel2::gis {

namespace {

// The lines' points in the frame's coordinates, line after line.
std::vector<double> frameCoordinates(const ContourSet& lines, const Georeference& frame, port::HeightLines& out) {
    std::vector<double> xy;
    xy.reserve(2 * lines.points.size());
    out.first.reserve(lines.lines.size() + 1);
    for (const ContourLine& line : lines.lines) {
        out.first.push_back(xy.size() / 2);
        out.height.push_back(line.level);
        out.index.push_back(line.index ? 1 : 0);
        for (const ContourPoint& p : lines.pointsOf(line)) {
            xy.push_back(frame.originX + (p.x - 0.5) * frame.cellWidth);
            xy.push_back(frame.originY - (p.y - 0.5) * frame.cellHeight);
        }
    }
    out.first.push_back(xy.size() / 2);
    return xy;
}

// Files an earlier shapefile of the same name may have left beside it that
// would not fit the new one: spatial indexes of other lines, a CRS or an
// encoding it does not have.
// A shapefile replaced by one without some of its optional parts (or an
// index another program built) would keep the old ones beside it.
void stageStaleShapefileParts(StagedOutputs& out, const std::filesystem::path& target,
                              const std::vector<port::WrittenFile>& written) {
    for (const char* extension : {".prj", ".cpg", ".qix", ".sbn", ".sbx", ".PRJ", ".CPG", ".QIX", ".SBN", ".SBX"}) {
        const std::filesystem::path part = std::filesystem::path(target).replace_extension(extension);
        const bool writtenNow = std::any_of(written.begin(), written.end(), [&](const port::WrittenFile& file) {
            return file.name == part.filename().string();
        });
        if (!writtenNow) out.stageRemoval(part.string());
    }
}

}  // namespace

std::string contourDriver(const std::string& path) {
    const std::string ext = lowerExtension(path);
    if (ext == ".geojson" || ext == ".json") return "GeoJSON";
    if (ext == ".gpkg") return "GPKG";
    if (ext == ".shp") return "ESRI Shapefile";
    throw Error("\"" + path + "\" には等高線を書き出せません。拡張子を .geojson、.gpkg、.shp のどれかにしてください。",
                path + ": contour lines are written as .geojson, .gpkg or .shp" +
                    (ext.empty() ? std::string(" (the name has no extension)") : ", not as " + ext));
}

void writeContourFile(const std::string& path, const ContourSet& lines, const Georeference& frame) {
    const std::string driver = contourDriver(path);
    if (lines.empty())
        throw Error("\"" + path + "\" に書き出す等高線が 1 本もありません。", path + ": no contour line to write");
    port::HeightLines portLines;
    const std::vector<double> xy = frameCoordinates(lines, frame, portLines);
    portLines.xy = xy.data();
    const std::filesystem::path target(path);
    std::vector<port::WrittenFile> written;
    try {
        written = exportingWithGdal(path, frame.crsFile, [&] {
            return gdal().lineLayer(portLines, frame.crs, driver, target.filename().string());
        });
    } catch (const std::domain_error& e) {
        const std::string name = e.what();
        throw Error("\"" + path + "\": GeoJSON では座標参照系「" + name +
                        "」を表せません（EPSG コードがありません）。.gpkg か .shp に書き出してください。",
                    path + ": GeoJSON cannot name the coordinate reference system \"" + name +
                        "\" (it has no EPSG code): write .gpkg or .shp");
    }
    // The parts stand or fall together; the stale ones go before the main
    // file, which is the last to change.
    StagedOutputs out;
    if (driver == "ESRI Shapefile") stageStaleShapefileParts(out, target, written);
    std::sort(written.begin(), written.end(), [&](const port::WrittenFile& a, const port::WrittenFile& b) {
        return (a.name == target.filename().string()) < (b.name == target.filename().string());
    });
    for (const port::WrittenFile& file : written) out.stage((target.parent_path() / file.name).string(), file.bytes);
    out.commit();
}

}  // namespace tessel2::gis
