/*
 * Checks that rasters opened through GDAL become datasets and that a dataset's georeference
 * survives on its way through files. Small text grids with predictable cell values are written to
 * a temporary folder and imported by the menu command, with file names and window entries queued
 * in a scripted user interface. The georeference tests instead save a placed dataset, open it
 * again, and follow the sidecar files through Save As, operations, closing and GeoTIFF export.
 * Results are read from the state, the menu and the files on disk.
 */
#include "commands/imports/raster_imports.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "commands/files/file_commands.h"
#include "commands/files/files_menu.h"
#include "commands/files/geotiff_export_command.h"
#include "commands/frame/command_table.h"
#include "commands/frame/frame_commands.h"
#include "commands/ops/ops_menu.h"
#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/geo/sidecars.h"
#include "gis/raster_import.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::readBytes;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeBytes;

// After the CRS come the origin in x and y and the cell size in x and y. The two cell sizes
// differ, so a mix-up of the axes would show.
const Georeference Place{std::string(Wgs84Wkt), 135.25, 36.5, 0.01, 0.005};

class GisCommands : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    TempDir dir;

    // An ESRI ASCII grid of `w` x `h` cells holding x + 10000 y (from 0), which GDAL opens.
    std::string asciiGrid(int w, int h) {
        std::string text = "ncols " + std::to_string(w) + "\nnrows " + std::to_string(h) +
                           "\nxllcorner 0\nyllcorner 0\ncellsize 10\n";
        for (int y = 0; y < h; ++y) {
            // The value tells its source cell while there are fewer than 10000 columns: 10029 is
            // column 29 of row 1. Raster rows and columns count from 0 and dataset cells from 1,
            // so that value belongs in Data[30][2].
            for (int x = 0; x < w; ++x) text += std::to_string(x + 10000 * y) + " ";
            text += "\n";
        }
        // The name is fixed, so a second grid in the same test would overwrite the first; the
        // imported dataset takes its name from it.
        const std::string path = dir.path("wide.asc");
        writeBytes(path, text);
        return path;
    }

    // A dataset of 4 x 3 cells that lies at Place, saved as a.ts2 and open.
    void openPlacedDataset() {
        // Built in a state of its own, so that the session can get the georeference only by
        // reading the saved files.
        AppState placed;
        placed.setHeader({"r", "標高", "m", 1, 4, 3, 4, 1.5f});
        for (int x = 1; x <= 4; ++x)
            for (int y = 1; y <= 3; ++y) placed.Data[x][y] = static_cast<float>(10 * x + y);
        placed.Georef = Place;
        saveDataset(dir.path("a.ts2"), placed);
        OpenDatasetFile(session, dir.path("a.ts2"));
    }
};

TEST_F(GisCommands, ARasterThatFitsIsImportedWhole) {
    const std::string path = asciiGrid(30, 2);
    ui.chooseFile(path);
    runCommand(session, ImportGdalItemClick);
    // Compared with an empty list, not merely counted, so that a failure prints the messages.
    ASSERT_EQ(ui.errors, std::vector<std::string>());
    EXPECT_TRUE(ui.rasterWindowDialogs.empty());
    EXPECT_EQ(ui.openDialogs.at(0).filter, "ﾗｽﾀﾌｧｲﾙ(*.*)|*.*");
    // 30 columns and 2 rows of 10 m give 0.3 by 0.02 km.
    EXPECT_EQ(s.header(), (Header{"wide", "値", "", 1, 30, 2, 0.3f, 0.02f}));
    EXPECT_EQ(s.Data[30][2], 10029);
    EXPECT_FALSE(s.Georef);  // no .prj: no CRS
    // The path takes the raster's name with the dataset extension, yet Save stays disabled below
    // and only a save under a chosen name is left.
    EXPECT_EQ(s.FilePath, dir.path("wide.ts2"));
    EXPECT_EQ(session.Caption, "Tessel2 [wide.ts2]");
    EXPECT_TRUE(session.Menu.usable(menu::FileExportGeoTiffItem));
    EXPECT_FALSE(session.Menu.enabled(menu::FileSaveItem));
}

TEST_F(GisCommands, ALargeRasterAsksForTheWindowAndTheReduction) {
    const std::string path = asciiGrid(1500, 4);
    ui.chooseFile(path);
    // Centre column 750, centre row 2, reduction 2: the whole raster becomes 1500 / 2 = 750 by 4 /
    // 2 = 2 cells.
    ui.answer(std::optional<RasterWindowEntries>(RasterWindowEntries{750, 2, 2}));
    runCommand(session, ImportGdalItemClick);
    ASSERT_EQ(ui.errors, std::vector<std::string>());
    ASSERT_EQ(ui.rasterWindowDialogs.size(), 1u);
    // The last three texts are the proposals: the middle column and row, and a reduction of 2, as
    // 1500 columns are more than the 1200 that the import below takes at reduction 1.
    EXPECT_EQ(ui.rasterWindowDialogs[0],
              (RasterWindowDialogTexts{"ラスタの大きさ：1500 × 4 セル", "中心の列（0 ～ 1499）", "中心の行（0 ～ 3）",
                                       "縮小率（1 以上）", "750", "2", "2"}));
    EXPECT_EQ(s.XCount, 750);
    EXPECT_EQ(s.YCount, 2);
    // The block holds 0, 1, 10000 and 10001, whose sum 20002 over 4 gives 5000.5.
    EXPECT_EQ(s.Data[1][1], 5000.5f);  // the mean of the 2 x 2 block
    // Reduction leaves the extent alone: 750 cells of 20 m are still 15 km.
    EXPECT_FLOAT_EQ(s.XSizeKm, 15);

    // Reduction 1: 1200 columns centred on 100, moved inside the raster.
    AppState t;
    ScriptedUi tui;
    Session other{t, tui};
    tui.chooseFile(path);
    tui.answer(std::optional<RasterWindowEntries>(RasterWindowEntries{100, 0, 1}));
    runCommand(other, ImportGdalItemClick);
    EXPECT_EQ(t.XCount, 1200);
    // Centred on 100, the window would start at column 100 - 600 = -500. It is shifted to start at
    // 0 and keeps its full width, so the last column is 1199.
    EXPECT_EQ(t.Data[1][1], 0);
    EXPECT_EQ(t.Data[1200][4], 1199 + 30000);
}

TEST_F(GisCommands, ACancelledOrMisplacedWindowLeavesNoDataset) {
    const std::string path = asciiGrid(1500, 4);
    ui.chooseFile(path);
    ui.answer(std::optional<RasterWindowEntries>());
    runCommand(session, ImportGdalItemClick);
    // Cancelling has to put the shared open dialog back too, or the next File Open would still
    // offer raster files.
    EXPECT_EQ(session.OpenDialog.filter, DataFileFilter);
    ui.chooseFile(path);
    // Columns run from 0 to 1499, so 1500 is the first one outside.
    ui.answer(std::optional<RasterWindowEntries>(RasterWindowEntries{1500, 0, 1}));
    runCommand(session, ImportGdalItemClick);
    // Two commands ran but there is one box: the cancelled import said nothing.
    EXPECT_EQ(ui.errorBoxes, std::vector<std::string>{"Tessel2|指定された中心がラスタの範囲にありません。"});
    EXPECT_EQ(ui.dataViewsShown, 0);
    EXPECT_EQ(session.Menu, MenuState());
    EXPECT_EQ(s.XCount, 0);
}

TEST_F(GisCommands, AFileGdalCannotOpenGetsTheMessage) {
    // The extension promises a TIFF but the content is plain text, so the failure comes from
    // opening the file.
    writeBytes(dir.path("x.tif"), "no raster");
    ui.chooseFile(dir.path("x.tif"));
    runCommand(session, ImportGdalItemClick);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("GDAL で開けるラスタではありません"), std::string::npos) << ui.errors[0];
    EXPECT_EQ(ui.dataViewsShown, 0);
}

TEST_F(GisCommands, TheSidecarsGoWithSaveAsOperationsAndHalving) {
    openPlacedDataset();
    EXPECT_EQ(s.Georef, Place);

    ui.chooseFile(dir.path("b.ts2"));
    runCommand(session, FileSaveAsItemClick);
    EXPECT_EQ(readSidecars(dir.path("b.ts2")).georef, Place);

    // Typed without an extension; the result is found as smooth.ts2.
    ui.chooseFile(dir.path("smooth"));
    runCommand(session, CommandTable()[menu::OpeSmoothItem]);
    EXPECT_EQ(readSidecars(dir.path("smooth.ts2")).georef, Place);

    ui.chooseFile(dir.path("half"));
    runCommand(session, CommandTable()[menu::OpeResample2Item]);
    const auto half = readSidecars(dir.path("half.ts2")).georef;
    // Cells double in size while the origin stays, as merging cells from the outer corner inwards
    // does not move that corner.
    EXPECT_EQ(half, (Georeference{Place.crs, Place.originX, Place.originY, 0.02, 0.01}));
    EXPECT_EQ(readDataFile(dir.path("half.ts2")).header.XCount, 2);
    EXPECT_EQ(ui.errors, std::vector<std::string>());

    // A closed dataset leaves none behind; File New starts without one, and
    // saving it over b.ts2 leaves no stale sidecar there.
    runCommand(session, FileCloseItemClick);
    EXPECT_FALSE(s.Georef);
    EXPECT_FALSE(session.Menu.enabled(menu::FileExportGeoTiffItem));
    ui.answer(std::optional<ArraySize>(ArraySize{2, 2}));
    runCommand(session, FileNewItemClick);
    // b.ts2 got its sidecars from the first Save As, so the checks below find files that had to be
    // removed, not files that were never there.
    ui.chooseFile(dir.path("b.ts2"));
    runCommand(session, FileSaveAsItemClick);
    EXPECT_FALSE(std::filesystem::exists(dir.path("b.t2w")));
    EXPECT_FALSE(std::filesystem::exists(dir.path("b.prj")));
    EXPECT_FALSE(readSidecars(dir.path("b.ts2")).georef);
}

TEST_F(GisCommands, ASidecarThatDoesNotParseNeverStopsFileOpen) {
    openPlacedDataset();
    // Closed first, so that the georeference in memory is gone and the reopening depends on the
    // file alone.
    runCommand(session, FileCloseItemClick);
    // In a world file the second and third values are the rotation terms; 0.3 there cannot be
    // expressed by an origin and two cell sizes.
    writeBytes(dir.path("a.t2w"), "0.01\n0\n0.3\n-0.005\n135\n36\n");  // rotated
    OpenDatasetFile(session, dir.path("a.ts2"));
    EXPECT_TRUE(s.DataViewOpen);
    EXPECT_EQ(s.XCount, 4);
    EXPECT_FALSE(s.Georef);
    EXPECT_EQ(ui.errors, std::vector<std::string>());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GisCommands, GeoTiffExportWritesTheDatasetWhereItLies) {
    openPlacedDataset();
    ui.chooseFile(dir.path("a.tif"));
    runCommand(session, FileExportGeoTiffItemClick);
    ASSERT_EQ(ui.errors, std::vector<std::string>());
    const FileDialogSettings& d = ui.saveDialogs.at(0);
    EXPECT_EQ(d.filter, "GeoTIFFﾌｧｲﾙ(*tif)|*tif");
    EXPECT_EQ(d.defaultExt, "tif");
    // Proposed beside a.ts2 under the same name, since no a.tif exists yet.
    EXPECT_EQ(d.fileName, dir.path("a.tif"));

    // The window covers all 4 by 3 cells at reduction 1, so values come back as written.
    const ImportResult back = gis::RasterFile(dir.path("a.tif")).read(1, {0, 0, 4, 3, 1});
    EXPECT_EQ(back.georef, Place);
    // The corner cell holds 10 * 4 + 3 = 43; swapped rows would give 41 and swapped columns 13.
    EXPECT_EQ(back.cells.value(4, 3), 43);
    EXPECT_EQ(back.header.VariableName, "標高");
    EXPECT_EQ(back.header.UnitName, "m");
    // The dataset and its file stay as they were.
    EXPECT_EQ(s.FilePath, dir.path("a.ts2"));
    // Exporting is not saving: neither the path nor the modified flag may follow the exported
    // file.
    EXPECT_FALSE(s.Modified);

    // Now that a.tif is there, no name is proposed.
    ui.cancelFileDialog();
    runCommand(session, FileExportGeoTiffItemClick);
    EXPECT_EQ(ui.saveDialogs.at(1).fileName, "");
    EXPECT_EQ(ui.errors, std::vector<std::string>());
}

}  // namespace
}  // namespace tessel2
