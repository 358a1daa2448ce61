/*
 * Runs the two commands that import the survey's elevation models and its elevation tiles. Each
 * lets the user choose its input, lays it out as a mosaic or tile set to learn the grid's size,
 * and passes that size with a reading function to finishReducedImport. The cells are read only
 * once the reduction is settled.
 */
#include "commands/imports/survey_commands.h"

#include <functional>

#include "commands/files/file_commands.h"
#include "commands/imports/import_commands.h"
#include "core/dataset/grid.h"
#include "core/import/elevation_tiles.h"
#include "core/import/raster_window.h"
#include "imageio/image_io.h"
#include "survey/fgdem_files.h"

namespace tessel2 {

namespace {

constexpr const char* FgdemFilter = "基盤地図情報DEM(*.xml;*.zip)|*.xml;*.zip";
constexpr const char* FgdemCaption = "基盤地図情報DEM";
constexpr const char* TilesCaption = "標高タイル";

std::string str(long long n) { return std::to_string(n); }

// The import of a grid of width x height cells: read at once when it fits,
// else after the reduction dialog (Cancel ends the command with nothing read).
void finishReducedImport(Session& session, const char* caption, long long width, long long height,
                         const std::function<ImportResult(int reduce)>& read) {
    int reduce = 1;
    // One axis over the limit is enough to ask.
    if (width > MaxGridCount || height > MaxGridCount) {
        const auto entered = session.ui.runReduceDialog(reduceDialogTexts(caption, width, height));
        if (!entered) {
            // A cancel skips FinishImport, which would otherwise put the filter back.
            session.OpenDialog.filter = DataFileFilter;
            return;
        }
        reduce = *entered;
    }
    // The false means File Save is not allowed for these datasets.
    FinishImport(session, read(reduce), false);
}

}  // namespace

// The least factor appears both in the label and as the proposed value: 3000 × 2000 cells give 3,
// since 2 would leave 1500 columns.
ReduceDialogTexts reduceDialogTexts(const std::string& caption, long long width, long long height) {
    const int least = fittingReduction(width, height);
    return {caption, "格子の大きさ：" + str(width) + " × " + str(height) + " セル", "縮小率（" + str(least) + " 以上）",
            str(least)};
}

void ImportFgdemItemClick(Session& session) {
    session.s.ClosingDataset = false;
    session.OpenDialog.filter = FgdemFilter;
    session.OpenDialog.fileName.clear();
    const auto paths = chooseFilesToOpen(session);
    if (!paths || paths->empty()) return;
    // One file read alone is a file the recent files can open again.
    session.ImportSource = paths->size() == 1 ? paths->front() : "";
    BusyCursor busy(session.ui);
    const DemMosaic mosaic = survey::readDemMosaic(*paths);
    // The lambda refers to the local mosaic, which outlives the call.
    finishReducedImport(session, FgdemCaption, mosaic.width(), mosaic.height(),
                        [&](int reduce) { return mosaic.read(reduce); });
}

void ImportGsiTilesItemClick(Session& session) {
    session.s.ClosingDataset = false;
    // With an empty source FinishImport adds nothing to the recent files.
    session.ImportSource.clear();
    const auto folder = session.ui.runFolderDialog(session.OpenDialog);
    if (!folder) return;
    BusyCursor busy(session.ui);
    const TileSet tiles = findElevationTiles(*folder);
    finishReducedImport(session, TilesCaption, tiles.width(), tiles.height(),
                        [&](int reduce) { return readElevationTiles(tiles, reduce, readTilePicture); });
}

}  // namespace tessel2
