/*
 * Runs the import commands of the menu and the steps they share. Each command calls BeginImport
 * for the file, reads it into an ImportResult, and hands that to FinishImport, directly or through
 * FinishWindowImport when a window is cut from a larger file. The session carries state between
 * the steps: BeginImport records the source file that FinishImport adds to the recent files, and
 * the centre dialogs store their entries in AppState, where the readers pick them up. The open
 * dataset is replaced only after the reading has succeeded.
 */
#include "commands/imports/import_commands.h"

#include <filesystem>
#include <functional>

#include "commands/files/file_commands.h"
#include "commands/files/recent_files.h"
#include "commands/frame/frame_commands.h"
#include "core/import/elevation_mesh.h"
#include "core/import/global_tiles.h"
#include "core/import/land_use.h"
#include "core/import/mesh5m.h"
#include "core/import/picture_import.h"
#include "core/import/srtm_grid.h"
#include "imageio/image_io.h"

namespace tessel2 {

namespace {

constexpr const char* RangeCaption = "Tessel2";

using Reader = std::function<ImportResult(const std::string& path)>;

// The imports whose reader needs nothing but the file.
void importFile(Session& session, const char* filter, const Reader& read, bool saveAllowed = false) {
    const auto path = BeginImport(session, filter);
    if (!path) return;
    BusyCursor busy(session.ui);
    // The reader runs before FinishImport is entered, so a file that cannot be read leaves the
    // open dataset as it was.
    FinishImport(session, read(*path), saveAllowed);
}

// The GTOPO30 dialog; closing it without OK keeps the centre last accepted.
void askCenter(Session& session, const Gtopo30DialogTexts& texts) {
    // The entries go into AppState instead of back to the caller; the readers take the centre from
    // there, whether it was accepted now or in an earlier import.
    if (const auto c = session.ui.runGtopo30Dialog(texts)) {
        session.s.CenterLat = c->lat;
        session.s.CenterLon = c->lon;
    }
}

std::string str(int n) { return std::to_string(n); }

// "北緯（35_15 ～ 39_45）": the degrees of centres a tile takes, from its lower
// corner (or, south and west, from its edge nearer the equator).
std::string srtmRange(const char* positive, const char* negative, int corner) {
    // South and west the label counts away from the equator: corner -5 gives 0_15 to 4_45, the
    // same numbers as corner 0 under the other label.
    return corner >= 0 ? positive + str(corner) + "_15 ～ " + str(corner + 4) + "_45）"
                       : negative + str(-corner - 5) + "_15 ～ " + str(-corner - 1) + "_45）";
}

}  // namespace

std::optional<std::string> BeginImport(Session& session, const char* filter) {
    session.s.ClosingDataset = false;
    session.OpenDialog.filter = filter;
    auto path = chooseFileToOpen(session);
    // Set on cancel too, to an empty string, so that the file of an earlier import is not taken
    // for this one's.
    session.ImportSource = path.value_or("");
    return path;
}

void FinishImport(Session& session, const ImportResult& result, bool saveAllowed) {
    AppState& s = session.s;
    // A refusal at the save question ends the import here, before anything of the result has
    // reached the state.
    if (!ReplaceOpenDataset(session)) return;
    // Comes before the menus and the caption, which read the mask state and the title of the new
    // dataset.
    commitImport(s, result);
    OpenDataView(session);
    EnableDatasetMenus(session.Menu, saveAllowed, s.MaskActive);
    session.OpenDialog.filter = DataFileFilter;
    session.Caption = datasetCaption(s);
    // Set once the dataset is in place: a fresh import has no changes waiting, so windowCaption
    // shows no "*" for it.
    s.Modified = false;
    s.DataViewOpen = true;
    if (!session.ImportSource.empty()) rememberRecentFile(session.RecentFiles, session.ImportSource);
    // Shown last, when the dataset, menus and caption already belong to the new import.
    for (const ImportNotice& notice : result.notices) session.ui.showMessage(notice.japanese);
}

void FinishWindowImport(Session& session, const std::function<ImportResult()>& read) {
    ImportResult result;
    // Only the reading is guarded. FinishImport stays outside, so an exception from it is not
    // reported as a window out of range, and after the range message the open dataset is still
    // there.
    try {
        result = read();
    } catch (const OutsideDataError& e) {
        session.ui.showErrorBox(RangeCaption, e.japanese());
        return;
    }
    FinishImport(session, result, false);
}

// The three mesh items differ only in their filter and in the mesh size given to the shared
// reader; the lambda supplies that second argument. Saving stays disallowed, importFile's default.
void ImportGSI50ItemClick(Session& session) {
    importFile(session, "地理院50mﾒｯｼｭﾌｧｲﾙ(*mem)|*mem",
               [](const std::string& path) { return readElevationMesh(path, ElevationMesh::Mesh50m); });
}

void ImportGSI250ItemClick(Session& session) {
    importFile(session, "地理院250mﾒｯｼｭﾌｧｲﾙ(*sem)|*sem",
               [](const std::string& path) { return readElevationMesh(path, ElevationMesh::Mesh250m); });
}

void ImportGSI1000ItemClick(Session& session) {
    importFile(session, "地理院1kmﾒｯｼｭﾌｧｲﾙ(*tem)|*tem",
               [](const std::string& path) { return readElevationMesh(path, ElevationMesh::Mesh1km); });
}

void ImportGSI5ItemClick(Session& session) { importFile(session, "地理院5mﾒｯｼｭﾌｧｲﾙ(*lem)|*lem", readMesh5m); }

void ImportDDIItemClick(Session& session) { importFile(session, "細密数値情報ﾌｧｲﾙ(*tdu)|*tdu", readDetailedLandUse); }

void ImportGSI_LU100ItemClick(Session& session) {
    importFile(session, "国土数値情報ﾌｧｲﾙ(*lus)|*lus", readLandUse100m);
}

// The centre stays at least one degree inside the tile: a corner at latitude 40, longitude 100
// gives the ranges 39 to -9 and 101 to 139.
Gtopo30DialogTexts gtopo30DialogTexts(const Gtopo30Tile& tile) {
    const GeoCenter proposed = defaultGtopo30Center(tile);
    return {"緯度（" + str(tile.lat - 1) + " ～ " + str(tile.lat - 49) + "）",
            "経度（" + str(tile.lon + 1) + " ～ " + str(tile.lon + 39) + "）", str(proposed.lat), str(proposed.lon)};
}

Gtopo30DialogTexts glccDialogTexts() {
    return {"緯度（-89 ～ 89）", "経度（-179 ～ 179）", str(DefaultGlccCenter.lat), str(DefaultGlccCenter.lon)};
}

// Only the range labels go through srtmRange; the proposed centre is shown as four separate
// entries, degrees and minutes for each axis.
SrtmDialogTexts srtmDialogTexts(const SrtmTile& tile) {
    const SrtmCenter proposed = defaultSrtmCenter(tile);
    return {srtmRange("北緯（", "南緯（", tile.lat), srtmRange("東経（", "西経（", tile.lon), str(proposed.latDeg),
            str(proposed.latMin), str(proposed.lonDeg), str(proposed.lonMin)};
}

void ImportGtopo30ItemClick(Session& session) {
    const auto path = BeginImport(session, "USGS GTOPO30ﾌｧｲﾙ(*dem)|*dem");
    if (!path) return;
    BusyCursor busy(session.ui);
    // Found before the dialog, which needs the tile's corner for its ranges, and used again by the
    // reader, so both work on the same tile.
    const Gtopo30Tile tile = gtopo30TileOf(*path);
    askCenter(session, gtopo30DialogTexts(tile));
    // The callback captures by reference and reads the centre when it runs; that is safe because
    // FinishWindowImport calls it before returning.
    FinishWindowImport(session, [&] { return readGtopo30(*path, tile, {session.s.CenterLat, session.s.CenterLon}); });
}

void ImportGlccItemClick(Session& session) {
    const auto path = BeginImport(session, "GLCCﾌｧｲﾙ(*img)|*img");
    if (!path) return;
    BusyCursor busy(session.ui);
    // Shares CenterLat and CenterLon with GTOPO30, so closing this dialog without OK can use a
    // centre accepted there.
    askCenter(session, glccDialogTexts());
    FinishWindowImport(session, [&] { return readGlcc(*path, {session.s.CenterLat, session.s.CenterLon}); });
}

void ImportSrtmItemClick(Session& session) {
    const auto path = BeginImport(session, "SRTMﾌｧｲﾙ(*asc)|*asc");
    if (!path) return;
    BusyCursor busy(session.ui);
    const SrtmTile tile = readSrtmTile(*path);
    AppState& s = session.s;
    // Closing the dialog without OK keeps the centre last accepted.
    if (const auto c = session.ui.runSrtmDialog(srtmDialogTexts(tile))) {
        s.SrtmLatDeg = c->latDeg;
        s.SrtmLatMin = c->latMin;
        s.SrtmLonDeg = c->lonDeg;
        s.SrtmLonMin = c->lonMin;
    }
    // The four parts are read from AppState after the dialog, so they are the new entries or,
    // without OK, the previous ones.
    FinishWindowImport(session, [&] {
        return readSrtm(*path, tile, {s.SrtmLatDeg, s.SrtmLatMin, s.SrtmLonDeg, s.SrtmLonMin});
    });
}

void ImportBMPItemClick(Session& session) {
    session.OpenDialog.fileName.clear();
    const auto path = BeginImport(session, "BMPﾌｧｲﾙ(*bmp)|*bmp");
    if (!path) return;
    BusyCursor busy(session.ui);
    RgbImage picture;
    try {
        picture = readImportPicture(*path);
    } catch (const PictureTooLargeError& e) {
        // A picture that is too large ends the command before FinishImport, so the data file
        // filter is put back here.
        session.OpenDialog.filter = DataFileFilter;
        session.ui.showMessage(e.japanese());
        return;
    }
    // The second argument is the process's current folder, not the picture's own. Unlike the other
    // imports here, this one allows File Save.
    FinishImport(session, pictureDataset(picture, std::filesystem::current_path().string()), true);
}

}  // namespace tessel2
