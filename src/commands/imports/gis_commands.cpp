/*
 * Imports band 1 of a raster through GDAL, whole when both axes fit the grid and otherwise as a
 * reduced window that a dialog asks for. The dialog's texts are made from the raster's size, and
 * the steps around the reading are BeginImport and FinishWindowImport.
 */
#include "commands/imports/gis_commands.h"

#include "commands/imports/import_commands.h"
#include "core/dataset/grid.h"
#include "core/import/raster_window.h"
#include "gis/raster_import.h"

namespace tessel2 {

namespace {

constexpr const char* RasterFilter = "ﾗｽﾀﾌｧｲﾙ(*.*)|*.*";

std::string str(long long n) { return std::to_string(n); }

}  // namespace

// Columns and rows count from 0, so a width of 5000 gives the range 0 to 4999 and proposes column
// 2500.
RasterWindowDialogTexts rasterWindowDialogTexts(long long width, long long height) {
    return {"ラスタの大きさ：" + str(width) + " × " + str(height) + " セル",
            "中心の列（0 ～ " + str(width - 1) + "）",
            "中心の行（0 ～ " + str(height - 1) + "）",
            "縮小率（1 以上）",
            str(width / 2),
            str(height / 2),
            str(fittingReduction(width, height))};
}

void ImportGdalItemClick(Session& session) {
    session.OpenDialog.fileName.clear();
    const auto path = BeginImport(session, RasterFilter);
    if (!path) return;
    BusyCursor busy(session.ui);
    const gis::RasterFile raster(*path);
    const long long w = raster.width(), h = raster.height();
    RasterWindow window{0, 0, w, h, 1};
    if (w > MaxGridCount || h > MaxGridCount) {
        const auto entries = session.ui.runRasterWindowDialog(rasterWindowDialogTexts(w, h));
        if (!entries) {
            // FinishImport, which puts this filter back, is not reached from here.
            session.OpenDialog.filter = DataFileFilter;
            return;
        }
        // The window is worked out inside the callback, so an OutsideDataError from centredWindow
        // also gets the range message.
        FinishWindowImport(session, [&] {
            return raster.read(1, centredWindow(w, h, entries->col, entries->row, entries->reduce, *path));
        });
        return;
    }
    FinishWindowImport(session, [&] { return raster.read(1, window); });
}

}  // namespace tessel2
