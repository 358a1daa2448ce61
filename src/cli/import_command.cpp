#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "cli/cli_support.h"
#include "core/dataset/dataset_files.h"
#include "core/import/elevation_mesh.h"
#include "core/import/elevation_tiles.h"
#include "core/import/global_tiles.h"
#include "core/import/land_use.h"
#include "core/import/mesh5m.h"
#include "core/import/picture_import.h"
#include "core/import/raster_window.h"
#include "core/import/srtm_grid.h"
#include "core/text/numbers.h"
#include "gis/raster_import.h"
#include "imageio/image_io.h"
#include "survey/fgdem_files.h"

namespace tessel2::cli {

namespace {

enum class Kind {
#define IMPORT_KIND(enumerator, name, what) enumerator,
#include "cli/import_kinds.def"
#undef IMPORT_KIND
};

struct KindEntry {
    const char* name;
    Kind kind;
    const char* what;
};
// In the order of the help and the manual page.
const KindEntry KindList[] = {
#define IMPORT_KIND(enumerator, name, what) {name, Kind::enumerator, what},
#include "cli/import_kinds.def"
#undef IMPORT_KIND
};

Kind kindNamed(const std::string& name) {
    for (const KindEntry& entry : KindList)
        if (name == entry.name) return entry.kind;
    throw UsageError("不明な KIND です: " + name, "unknown KIND: " + name);
}

struct ImportOptions {
    std::string kind;
    std::vector<std::string> inputs;
    std::string input;  // the one input of every kind but fgdem
    std::string output;
    std::string center;
    std::string maskOut;
    // gdal only.
    int band = 1;
    std::string window;
    // gdal, fgdem and gsitiles.
    int reduce = 0;  // 0: not given
    // fgdem only.
    std::string bbox;
    // gsitiles only.
    int zoom = -1;  // -1: not given
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

int wholeNumber(const std::string& text, const std::string& option, const char* name = "--center") {
    const auto n = parseInteger(text);
    if (!n)
        throw UsageError(std::string(name) + " " + option + ": \"" + text + "\" は整数ではありません。",
                         std::string(name) + " " + option + ": \"" + text + "\" is not a whole number");
    return *n;
}

// "N1,N2,..." of `count` whole numbers.
std::vector<int> wholeNumbers(const std::string& text, size_t count, const char* name, const char* form) {
    const auto parts = split(text, ',');
    if (parts.size() != count)
        throw UsageError(std::string(name) + " は " + form + " の形で指定してください: " + text,
                         std::string(name) + " must be " + form + ": " + text);
    std::vector<int> numbers;
    for (const std::string& part : parts) numbers.push_back(wholeNumber(part, text, name));
    return numbers;
}

// The window of a GDAL raster: given as columns and rows, centred on a cell,
// or, without either, the whole raster at the reduction that fits it.
ImportResult readGdal(const ImportOptions& o) {
    if (!o.window.empty() && !o.center.empty())
        throw UsageError("--window と --center はどちらか一方だけを指定してください。",
                         "give either --window or --center, not both");
    const gis::RasterFile raster(o.input);
    RasterWindow w;
    if (!o.window.empty()) {
        const auto n = wholeNumbers(o.window, 4, "--window", "COL,ROW,W,H");
        w = {n[0], n[1], n[2], n[3], o.reduce ? o.reduce : 1};
    } else if (!o.center.empty()) {
        const auto n = wholeNumbers(o.center, 2, "--center", "COL,ROW for gdal");
        w = centredWindow(raster.width(), raster.height(), n[0], n[1], o.reduce ? o.reduce : 1, o.input);
    } else if (o.reduce) {
        w = centredWindow(raster.width(), raster.height(), raster.width() / 2, raster.height() / 2, o.reduce, o.input);
    } else {
        w = wholeRasterWindow(raster.width(), raster.height(), o.input);
    }
    return raster.read(o.band, w);
}

// "LAT,LON" in whole degrees, negative south and west.
GeoCenter degreesCenter(const std::string& text) {
    const auto parts = split(text, ',');
    if (parts.size() != 2)
        throw UsageError("--center は LAT,LON（度、整数。例 35,139）で指定してください: " + text,
                         "--center must be LAT,LON in whole degrees, e.g. 35,139: " + text);
    return {wholeNumber(parts[0], text), wholeNumber(parts[1], text)};
}

// "LATDEG:LATMIN,LONDEG:LONMIN", positive numbers as in the dialog.
SrtmCenter minutesCenter(const std::string& text) {
    const auto parts = split(text, ',');
    const auto lat = split(parts[0], ':');
    const auto lon = parts.size() == 2 ? split(parts[1], ':') : std::vector<std::string>{};
    if (parts.size() != 2 || lat.size() != 2 || lon.size() != 2)
        throw UsageError("srtm の --center は LATDEG:LATMIN,LONDEG:LONMIN（例 37:30,137:30）で指定してください: " + text,
                         "--center must be LATDEG:LATMIN,LONDEG:LONMIN for srtm, e.g. 37:30,137:30: " + text);
    return {wholeNumber(lat[0], text), wholeNumber(lat[1], text), wholeNumber(lon[0], text), wholeNumber(lon[1], text)};
}

// "S,W,N,E" in degrees.
DemBox degreesBox(const std::string& text) {
    const auto parts = split(text, ',');
    std::vector<double> n;
    for (const std::string& part : parts)
        if (const auto v = parseNumber(part)) n.push_back(*v);
    if (parts.size() != 4 || n.size() != 4)
        throw UsageError("--bbox は S,W,N,E（度。例 35.66,139.70,35.70,139.75）で指定してください: " + text,
                         "--bbox must be S,W,N,E in degrees, e.g. 35.66,139.70,35.70,139.75: " + text);
    if (!(n[0] < n[2] && n[1] < n[3]))
        throw UsageError("--bbox S,W,N,E は S を N より小さく、W を E より小さくしてください: " + text,
                         "--bbox S,W,N,E must have S below N and W below E: " + text);
    return {n[0], n[1], n[2], n[3]};
}

// FG-GML elevation models on one grid, at the reduction that fits unless
// one is given.
ImportResult readFgdem(const ImportOptions& o) {
    const DemMosaic mosaic =
        survey::readDemMosaic(o.inputs, o.bbox.empty() ? std::nullopt : std::optional<DemBox>(degreesBox(o.bbox)));
    return mosaic.read(o.reduce ? o.reduce : fittingReduction(mosaic.width(), mosaic.height()));
}

ImportResult readTiles(const ImportOptions& o) {
    const TileSet tiles = findElevationTiles(o.input, o.zoom < 0 ? std::nullopt : std::optional<int>(o.zoom));
    return readElevationTiles(tiles, o.reduce ? o.reduce : fittingReduction(tiles.width(), tiles.height()),
                              readTilePicture);
}

ImportResult readPicture(const std::string& path) {
    return pictureDataset(readImportPicture(path), std::filesystem::current_path().string());
}

ImportResult read(Kind kind, const ImportOptions& o) {
    const bool takesCenter = kind == Kind::Gtopo30 || kind == Kind::Glcc || kind == Kind::Srtm || kind == Kind::Gdal;
    if (!o.center.empty() && !takesCenter)
        throw UsageError("--center は gtopo30、glcc、srtm、gdal にだけ指定できます。",
                         "--center applies only to gtopo30, glcc, srtm and gdal");
    if (kind != Kind::Gdal && (o.band != 1 || !o.window.empty()))
        throw UsageError("--band と --window は gdal にだけ指定できます。", "--band and --window apply only to gdal");
    if (o.reduce && kind != Kind::Gdal && kind != Kind::Fgdem && kind != Kind::GsiTiles)
        throw UsageError("--reduce は gdal、fgdem、gsitiles にだけ指定できます。",
                         "--reduce applies only to gdal, fgdem and gsitiles");
    if (!o.bbox.empty() && kind != Kind::Fgdem)
        throw UsageError("--bbox は fgdem にだけ指定できます。", "--bbox applies only to fgdem");
    if (o.zoom >= 0 && kind != Kind::GsiTiles)
        throw UsageError("--zoom は gsitiles にだけ指定できます。", "--zoom applies only to gsitiles");
    switch (kind) {
        case Kind::Gsi50: return readElevationMesh(o.input, ElevationMesh::Mesh50m);
        case Kind::Gsi250: return readElevationMesh(o.input, ElevationMesh::Mesh250m);
        case Kind::Gsi1km: return readElevationMesh(o.input, ElevationMesh::Mesh1km);
        case Kind::Gsi5m: return readMesh5m(o.input);
        case Kind::LandUse100: return readLandUse100m(o.input);
        case Kind::Ddi: return readDetailedLandUse(o.input);
        case Kind::Gtopo30: {
            const GeoCenter center = o.center.empty() ? GeoCenter{} : degreesCenter(o.center);
            const Gtopo30Tile tile = gtopo30TileOf(o.input);
            return readGtopo30(o.input, tile, o.center.empty() ? defaultGtopo30Center(tile) : center);
        }
        case Kind::Glcc: return readGlcc(o.input, o.center.empty() ? DefaultGlccCenter : degreesCenter(o.center));
        case Kind::Srtm: {
            const SrtmCenter center = o.center.empty() ? SrtmCenter{} : minutesCenter(o.center);
            const SrtmTile tile = readSrtmTile(o.input);
            return readSrtm(o.input, tile, o.center.empty() ? defaultSrtmCenter(tile) : center);
        }
        case Kind::Bmp: return readPicture(o.input);
        case Kind::Gdal: return readGdal(o);
        case Kind::Fgdem: return readFgdem(o);
        case Kind::GsiTiles: return readTiles(o);
    }
    throw UsageError("不明な KIND です。", "unknown KIND");
}

void runImport(ImportOptions& o) {
    if (lowerExtension(o.output) != ".ts2" && !isStandardStream(o.output))
        throw UsageError("OUT は .ts2 で終わる名前にしてください: " + o.output, "OUT must end in .ts2: " + o.output);
    const Kind kind = kindNamed(o.kind);
    if (kind != Kind::Fgdem && o.inputs.size() != 1)
        throw UsageError("import " + o.kind + " の INPUT は一つです。いくつも読めるのは fgdem だけです。",
                         "import " + o.kind + " takes one INPUT; only fgdem takes several");
    o.input = o.inputs.front();
    if (!o.maskOut.empty() && lowerExtension(o.maskOut) != ".ts2")
        throw UsageError("MASK は .ts2 で終わる名前にしてください: " + o.maskOut, "MASK must end in .ts2: " + o.maskOut);
    requireSeparateOutputs({{"--output", o.output}, {"--mask-out", o.maskOut}});
    const ImportResult result = read(kind, o);
    AppState s;
    commitImport(s, result);
    StagedOutputs out;
    saveDataset(out, o.output, s);
    if (!o.maskOut.empty()) saveMask(out, o.maskOut, s);
    out.commit();
    for (const ImportNotice& notice : result.notices) printNote(notice);
}

// The kinds for the help, in the order of the list: "gsi50: the national
// survey's 50 m elevation mesh (.mem); gsi250: ...".
std::string kindsHelp() {
    std::string text;
    for (const KindEntry& entry : KindList) {
        if (!text.empty()) text += "; ";
        text += std::string(entry.name) + ": " + entry.what;
    }
    return text;
}

}  // namespace

void addImportCommand(CLI::App& app) {
    auto* command = app.add_subcommand(
        "import", "Import external geodata as File > Import does and write the dataset as File > Save As would");
    auto o = std::make_shared<ImportOptions>();
    std::vector<std::string> kinds;
    for (const KindEntry& entry : KindList) kinds.push_back(entry.name);
    command->add_option("KIND", o->kind, kindsHelp())->required()->check(CLI::IsMember(kinds));
    command->add_option("INPUT", o->inputs, "The file to import; for fgdem one or more .xml and .zip files, for gsitiles the folder")
        ->required();
    command->add_option("-o,--output", o->output, "The dataset to write (.ts2)")->required();
    command->add_option("--center", o->center,
                        "Window centre: LAT,LON in whole degrees for gtopo30 and glcc (negative south, west; "
                        "default: the tile's north-west window, or 35,135 for glcc); LATDEG:LATMIN,LONDEG:LONMIN "
                        "for srtm, positive (default: the middle of the tile); COL,ROW for gdal, the cell (from 0) "
                        "the window of up to 1200 x 1200 cells (after --reduce) is centred on");
    command->add_option("--band", o->band, "gdal: the band to read, from 1 (default 1)")->check(positiveWholeNumber("N"));
    command->add_option("--window", o->window,
                        "gdal: the window COL,ROW,W,H in the raster's cells (from 0); W / K by H / K cells result");
    command->add_option("--reduce", o->reduce,
                        "gdal, fgdem, gsitiles: average K x K cells into one, cells without data left out (gdal's "
                        "default: 1 with --window or --center; otherwise the least K with which the whole grid fits "
                        "1200 x 1200)")
        ->check(positiveWholeNumber("K"));
    command->add_option("--bbox", o->bbox,
                        "fgdem: S,W,N,E in degrees; only the whole cells inside the box are kept (before --reduce)");
    command->add_option("--zoom", o->zoom, "gsitiles: the zoom level Z to read (default: the highest in the folder)")
        ->check(wholeNumberFrom(0, HighestZoom, "Z", "INT in [0 - " + std::to_string(HighestZoom) + "]"));
    command->add_option("--mask-out", o->maskOut,
                        "Also write the import's mask as Save Mask would (.ts2): 0 inside, -1 where the source has "
                        "no data");
    command->callback([o] { runImport(*o); });
}

}  // namespace tessel2::cli
