/*
 * Imports the survey's elevation models and tiles, from the menu and in batch. The menu functions
 * choose the input, find the grid's size and leave the reduction to finishReducedImport, which may
 * ask the user. The batch readers ask nothing: they take the reduction from the choices or work
 * one out. Both ways read through the same mosaic and tile functions, and the format records at
 * the end tie them to their menu items.
 */
#include "commands/imports/survey_download_imports.h"

#include <functional>

#include "commands/imports/import_steps.h"
#include "core/dataset/grid.h"
#include "core/import/elevation_tiles.h"
#include "core/import/raster_window.h"
#include "imageio/image_io.h"
#include "survey/fgdem_files.h"

namespace tessel2 {

namespace {

constexpr const char* FgdemCaption = "基盤地図情報DEM";
constexpr const char* TilesCaption = "標高タイル";

std::string str(long long n) { return std::to_string(n); }

// The import of a grid of width x height cells: read at once when it fits,
// else after the reduction dialog (Cancel ends the command with nothing read).
void finishReducedImport(Session& session, const ImportFormat& format, const char* caption, long long width,
                         long long height, const std::function<ImportResult(int reduce)>& read) {
    // A grid within the limit on both axes is read at full size, without a dialog.
    int reduce = 1;
    if (width > MaxGridCount || height > MaxGridCount) {
        const auto entered = session.ui.runReduceDialog(reduceDialogTexts(caption, width, height));
        if (!entered) {
            // The callers may have set the filter to their own format, and FinishImport will not
            // run to reset it.
            session.OpenDialog.filter = DataFileFilter;
            return;
        }
        reduce = *entered;
    }
    // The reader runs here, after the dialog, so a cancel costs no reading of cells.
    FinishImport(session, read(reduce), format.saveAllowed);
}

// The models on one grid, within the box given, at the reduction given or
// else the least that fits.
ImportResult readFgdem(const ImportChoices& c) {
    const DemMosaic mosaic = survey::readDemMosaic(c.inputs, c.bbox);
    // The size is asked of the mosaic already built with the box, so the factor suits that grid. A
    // grid of 3000 × 2000 cells gets 3, which leaves 1000 columns.
    return mosaic.read(c.reduce.value_or(fittingReduction(mosaic.width(), mosaic.height())));
}

ImportResult readTiles(const ImportChoices& c) {
    // The zoom from the choices goes to the search, so the size used below is that of the tiles
    // found.
    const TileSet tiles = findElevationTiles(c.input(), c.zoom);
    return readElevationTiles(tiles, c.reduce.value_or(fittingReduction(tiles.width(), tiles.height())),
                              readTilePicture);
}

// Sets up the session itself instead of calling BeginImport, which can return only one path.
void importFgdem(Session& session, const ImportFormat& format, const std::optional<std::string>& file) {
    session.s.ClosingDataset = false;
    session.OpenDialog.filter = format.filter;
    session.OpenDialog.fileName.clear();
    // A file given from outside becomes a list of one, so it takes the same route as files from
    // the dialog and also joins the recent files.
    const auto paths = file ? std::optional(std::vector{*file}) : session.ui.runOpenFilesDialog(session.OpenDialog);
    // An empty list counts as a cancel.
    if (!paths || paths->empty()) return;
    // One file read alone is a file the recent files can open again.
    session.ImportSource = paths->size() == 1 ? paths->front() : "";
    BusyCursor busy(session.ui);
    const DemMosaic mosaic = survey::readDemMosaic(*paths);
    finishReducedImport(session, format, FgdemCaption, mosaic.width(), mosaic.height(),
                        [&](int reduce) { return mosaic.read(reduce); });
}

// A folder given from outside is the folder the dialog would have chosen.
// The tiles never join the recent files.
void importTiles(Session& session, const ImportFormat& format, const std::optional<std::string>& folder) {
    session.s.ClosingDataset = false;
    // Cleared before the dialog, so the path of an earlier import cannot reach FinishImport.
    session.ImportSource.clear();
    const auto chosen = folder ? folder : session.ui.runFolderDialog(session.OpenDialog);
    if (!chosen) return;
    BusyCursor busy(session.ui);
    // No zoom is passed here, unlike in readTiles; the function's default applies.
    const TileSet tiles = findElevationTiles(*chosen);
    // The tile set is captured by reference and stays alive until the import is finished.
    finishReducedImport(session, format, TilesCaption, tiles.width(), tiles.height(),
                        [&](int reduce) { return readElevationTiles(tiles, reduce, readTilePicture); });
}

constexpr ImportFormat Fgdem{
    .item = {menu::ImportFgdemItem, 2, "基盤地図情報DEM（XML・ZIP）(&F)", "", true, ImportFgdemItemClick},
    .kind = "fgdem",
    .reads = "the survey's FG-GML elevation models: .xml files and .zip archives of them",
    .filter = "基盤地図情報DEM(*.xml;*.zip)|*.xml;*.zip",
    .import = importFgdem,
    .read = readFgdem,
    .reduce = true,
    .bbox = true,
    .input = "one or more .xml and .zip files",
    .severalInputs = true,
    .extensions = ".xml .zip",
    .masked = MaskedResult::Always,
};

// Has neither filter nor extensions, since its input is a folder and not a file.
constexpr ImportFormat GsiTiles{
    .item = {menu::ImportGsiTilesItem, 2, "標高タイル（PNG）(&T)", "", true, ImportGsiTilesItemClick},
    .kind = "gsitiles",
    .reads = "a folder of the survey's elevation tiles Z/X/Y.png",
    .import = importTiles,
    .read = readTiles,
    .reduce = true,
    .zoom = true,
    .input = "the folder",
    .masked = MaskedResult::Always,
};

// The menu follows this order, and importFormats() gathers the records from here.
constexpr ImportFormat SurveyDownloadImports[] = {Fgdem, GsiTiles};

}  // namespace

// The label's lower bound and the proposed entry are the same number, so accepting the proposal
// always meets the bound shown.
ReduceDialogTexts reduceDialogTexts(const std::string& caption, long long width, long long height) {
    const int least = fittingReduction(width, height);
    return {caption, "格子の大きさ：" + str(width) + " × " + str(height) + " セル", "縮小率（" + str(least) + " 以上）",
            str(least)};
}

// Passes no file, so importFgdem opens its dialog.
void ImportFgdemItemClick(Session& session) { importFromMenu(session, Fgdem); }
void ImportGsiTilesItemClick(Session& session) { importFromMenu(session, GsiTiles); }

std::span<const ImportFormat> surveyDownloadImports() { return SurveyDownloadImports; }

}  // namespace tessel2
