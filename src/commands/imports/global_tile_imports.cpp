/*
 * Describes the three global tile formats and runs their imports, from the menu or without
 * dialogs. A menu item hands its descriptor to importFromMenu; the descriptor's import command
 * takes a file, asks for the centre and passes both to the descriptor's read function. Called
 * without a centre, that read function falls back on the one the dialog would propose. The centre
 * last accepted is kept in AppState, shared by GTOPO30 and GLCC but separate for SRTM, whose
 * centres have minutes too.
 */
#include "commands/imports/global_tile_imports.h"

#include "commands/imports/import_steps.h"
#include "core/error.h"

namespace tessel2 {

namespace {

std::string str(int n) { return std::to_string(n); }

// "北緯（35_15 ～ 39_45）": the degrees of centres a tile takes, from its lower
// corner (or, south and west, from its edge nearer the equator).
std::string srtmRange(const char* positive, const char* negative, int corner) {
    // Corner 35 gives 35_15 to 39_45. Corner -40 gives the same numbers under the negative label,
    // since 40 - 5 = 35 and 40 - 1 = 39. Corner 0 takes the positive label and gives 0_15 to 4_45.
    return corner >= 0 ? positive + str(corner) + "_15 ～ " + str(corner + 4) + "_45）"
                       : negative + str(-corner - 5) + "_15 ～ " + str(-corner - 1) + "_45）";
}

// The GTOPO30 dialog; closing it without OK keeps the centre last accepted.
GeoCenter askCenter(Session& session, const Gtopo30DialogTexts& texts) {
    if (const auto c = session.ui.runGtopo30Dialog(texts)) {
        session.s.CenterLat = c->lat;
        session.s.CenterLon = c->lon;
    }
    // After a dialog closed without OK this can be a centre accepted for another tile, or for the
    // other format, and not the one just proposed.
    return {session.s.CenterLat, session.s.CenterLon};
}

// Needs at least one input, as input() takes the front of the list. The tile found from the path
// serves both the reader and the fallback centre.
ImportResult readGtopo30Window(const ImportChoices& c) {
    const Gtopo30Tile tile = gtopo30TileOf(c.input());
    return readGtopo30(c.input(), tile, c.center.value_or(defaultGtopo30Center(tile)));
}

ImportResult readGlccWindow(const ImportChoices& c) {
    return readGlcc(c.input(), c.center.value_or(DefaultGlccCenter));
}

// The tile is read first because the fallback centre depends on it: a centre proposed for one tile
// need not lie in another.
ImportResult readSrtmWindow(const ImportChoices& c) {
    const SrtmTile tile = readSrtmTile(c.input());
    return readSrtm(c.input(), tile, c.srtmCenter.value_or(defaultSrtmCenter(tile)));
}

void importGtopo30(Session& session, const ImportFormat& format, const std::optional<std::string>& file) {
    const auto path = BeginImport(session, format.filter, file);
    if (!path) return;
    BusyCursor busy(session.ui);
    // The tile is worked out before the dialog opens, as its corner gives the ranges shown; a path
    // that names no tile throws here, before any centre is asked for or stored.
    const GeoCenter center = askCenter(session, gtopo30DialogTexts(gtopo30TileOf(*path)));
    // The centre is handed over even when the dialog was closed without OK, so the fallback inside
    // the read function is not used on this way.
    FinishWindowImport(session, format, [&] { return format.read({.inputs = {*path}, .center = center}); });
}

void importGlcc(Session& session, const ImportFormat& format, const std::optional<std::string>& file) {
    const auto path = BeginImport(session, format.filter, file);
    if (!path) return;
    BusyCursor busy(session.ui);
    // The dialog's texts do not depend on the file, so the same ranges and proposal appear for
    // each one.
    const GeoCenter center = askCenter(session, glccDialogTexts());
    FinishWindowImport(session, format, [&] { return format.read({.inputs = {*path}, .center = center}); });
}

void importSrtm(Session& session, const ImportFormat& format, const std::optional<std::string>& file) {
    const auto path = BeginImport(session, format.filter, file);
    if (!path) return;
    BusyCursor busy(session.ui);
    AppState& s = session.s;
    // Closing the dialog without OK keeps the centre last accepted.
    if (const auto c = session.ui.runSrtmDialog(srtmDialogTexts(readSrtmTile(*path)))) {
        s.SrtmLatDeg = c->latDeg;
        s.SrtmLatMin = c->latMin;
        s.SrtmLonDeg = c->lonDeg;
        s.SrtmLonMin = c->lonMin;
    }
    // Built from AppState after the dialog, so it holds either the entries just accepted or the
    // earlier ones, with all four parts from the same source.
    const SrtmCenter center{s.SrtmLatDeg, s.SrtmLatMin, s.SrtmLonDeg, s.SrtmLonMin};
    FinishWindowImport(session, format, [&] { return format.read({.inputs = {*path}, .srtmCenter = center}); });
}

// A GTOPO30 tile is named by its north-west corner ("E100N40.DEM"); other
// files of its extension are not the import's.
bool isGtopo30Tile(const std::string& path) {
    // Asks the same function the import uses, so the test and the import agree on what a tile is.
    // Only an Error means no; another exception goes on to the caller.
    try {
        gtopo30TileOf(path);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// An SRTM tile is an ESRI grid of 6000 x 6000 cells; other grids are not.
bool isSrtmTile(const std::string& path) {
    // Any Error while reading the tile counts as no, which lets importFormatForFile go on to
    // another format instead of failing.
    try {
        readSrtmTile(path);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// The initialisers must keep the order of ImportFormat's members. A member left out takes its
// default, so saveAllowed stays false for all three formats here.
constexpr ImportFormat Gtopo30{
    .item = {menu::ImportGtopo30Item, 2, "GTOPO30(&3)", "", true, ImportGtopo30ItemClick},
    .kind = "gtopo30",
    .reads = "a GTOPO30 tile (.dem)",
    .filter = "USGS GTOPO30ﾌｧｲﾙ(*dem)|*dem",
    .import = importGtopo30,
    .read = readGtopo30Window,
    .center = CenterForm::Degrees,
    .extensions = ".dem",
    .claims = isGtopo30Tile,
    .masked = MaskedResult::Always,
};

// A GLCC file is named by no tile: any raster of its extension goes to GDAL.
constexpr ImportFormat Glcc{
    .item = {menu::ImportGlccItem, 2, "GLCC(&C)", "", true, ImportGlccItemClick},
    .kind = "glcc",
    .reads = "a GLCC land-cover tile (.img)",
    .filter = "GLCCﾌｧｲﾙ(*img)|*img",
    .import = importGlcc,
    .read = readGlccWindow,
    .center = CenterForm::Degrees,
};

// The centre form must match the choice that the read function looks at: DegreesMinutes goes with
// srtmCenter, Degrees with center.
constexpr ImportFormat Srtm{
    .item = {menu::ImportSrtmItem, 2, "SRTM (ASC)(&S)", "", true, ImportSrtmItemClick},
    .kind = "srtm",
    .reads = "an SRTM tile (.asc)",
    .filter = "SRTMﾌｧｲﾙ(*asc)|*asc",
    .import = importSrtm,
    .read = readSrtmWindow,
    .center = CenterForm::DegreesMinutes,
    .extensions = ".asc",
    .claims = isSrtmTile,
    .masked = MaskedResult::Always,
};

// Holds copies of the descriptors, so an entry has another address than the constant it came from;
// tell formats apart by kind, not by pointer.
constexpr ImportFormat GlobalTileImports[] = {Gtopo30, Glcc, Srtm};

}  // namespace

// The ranges keep the centre at least one degree inside the tile. A corner at latitude 40,
// longitude 100 gives 39 to -9 and 101 to 139.
Gtopo30DialogTexts gtopo30DialogTexts(const Gtopo30Tile& tile) {
    const GeoCenter proposed = defaultGtopo30Center(tile);
    return {"緯度（" + str(tile.lat - 1) + " ～ " + str(tile.lat - 49) + "）",
            "経度（" + str(tile.lon + 1) + " ～ " + str(tile.lon + 39) + "）", str(proposed.lat), str(proposed.lon)};
}

Gtopo30DialogTexts glccDialogTexts() {
    return {"緯度（-89 ～ 89）", "経度（-179 ～ 179）", str(DefaultGlccCenter.lat), str(DefaultGlccCenter.lon)};
}

SrtmDialogTexts srtmDialogTexts(const SrtmTile& tile) {
    const SrtmCenter proposed = defaultSrtmCenter(tile);
    return {srtmRange("北緯（", "南緯（", tile.lat), srtmRange("東経（", "西経（", tile.lon), str(proposed.latDeg),
            str(proposed.latMin), str(proposed.lonDeg), str(proposed.lonMin)};
}

void ImportGtopo30ItemClick(Session& session) { importFromMenu(session, Gtopo30); }
void ImportGlccItemClick(Session& session) { importFromMenu(session, Glcc); }
void ImportSrtmItemClick(Session& session) { importFromMenu(session, Srtm); }

// The array lives as long as the program, so callers may keep the span and pointers into it.
std::span<const ImportFormat> globalTileImports() { return GlobalTileImports; }

}  // namespace tessel2
