/*
 * Drives the two elevation imports, XML models and folders of PNG tiles, from the scripted dialogs
 * to the finished dataset. Each test makes its input in a temporary directory, queues the answers
 * in the order the command asks for them (files or folder, then the reduction factor if the grid
 * is too large) and runs the command. Failures are read from the errors the interface recorded, so
 * successful runs first assert that this list is empty. Generated pixels and cells count from 0,
 * the dataset's arrays from 1.
 */
#include "commands/imports/survey_download_imports.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "commands/files/files_menu.h"
#include "commands/files/open_file.h"
#include "commands/frame/menu_state.h"
#include "commands/masks/masks_menu.h"
#include "support/scripted_ui.h"
#include "support/shell.h"
#include "support/survey_fixtures.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::demXml;
using testing::meshDem;
using testing::quote;
using testing::runShell;
using testing::ScriptedUi;
using testing::supportScript;
using testing::TempDir;
using testing::writeBytes;

class SurveyCommands : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    TempDir dir;

    // A 5 m model of the 3rd mesh with `columns` x 2 cells of 100 + x (the
    // second cell of its first row without a value).
    std::string model(const std::string& code, int columns) {
        const std::string path = dir.path("FG-GML-" + code + "-DEM5A.xml");
        // The generator's x and y start at 0, so the cell without a value ends up at column 2, row
        // 1 of the model's part of the dataset.
        writeBytes(path, demXml(meshDem(code, columns, 2, [](int x, int y) -> std::optional<double> {
                                     if (x == 1 && y == 0) return std::nullopt;
                                     return 100 + x;
                                 })));
        return path;
    }
    // Tiles of zoom 15 from x = 29103 on, row 12903, made by Python: the
    // height of pixel (x, y) is x + 256 y hundredths of a metre.
    std::string tiles(int count) {
        const std::string made = dir.path("tile.png");
        const auto r = runShell("python3 " + supportScript("make_tile.py") + " " + quote(made) + " rgb '(0, y, x)'");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        for (int i = 0; i < count; ++i) {
            // Folders follow the zoom/x/y scheme of web map tiles. All tiles are copies of one
            // picture, so heights repeat every 256 columns.
            const std::filesystem::path folder = dir.root() / "tiles/15" / std::to_string(29103 + i);
            std::filesystem::create_directories(folder);
            std::filesystem::copy_file(made, folder / "12903.png");
        }
        return dir.path("tiles");
    }
    // Compares the whole menu with a newly made one, so an import that fails after enabling even
    // one item is noticed.
    void expectNoDataset() {
        EXPECT_EQ(ui.dataViewsShown, 0);
        EXPECT_EQ(session.Menu, MenuState());
        EXPECT_EQ(s.XCount, 0);
    }
};

TEST_F(SurveyCommands, SeveralModelsOpenAsOneMaskedDataset) {
    // The eastern model is named first on purpose: the columns must follow the mesh codes, not the
    // order of the choice.
    ui.chooseFiles({model("53394601", 3), model("53394600", 3)});
    runCommand(session, ImportFgdemItemClick);
    ASSERT_EQ(ui.errors, std::vector<std::string>());
    EXPECT_EQ(ui.openFilesDialogs.at(0).filter, "基盤地図情報DEM(*.xml;*.zip)|*.xml;*.zip");
    EXPECT_TRUE(ui.reduceDialogs.empty());
    EXPECT_EQ(s.XCount, 6);
    EXPECT_EQ(s.YCount, 2);
    EXPECT_EQ(s.RegionName, "533946");
    EXPECT_EQ(s.VariableName, "標高");
    EXPECT_EQ(s.Data[4][1], 100);  // 53394601 lies east of 53394600
    // The neighbours hold 100, 101 and 102, so the filled value is 100. The mask below still marks
    // the cell as having no data of its own.
    EXPECT_EQ(s.Data[5][1], 100);  // no value: filled from its lowest neighbour
    EXPECT_LT(s.MaskData[5][1], 0);
    EXPECT_EQ(s.MaskData[6][1], 0);
    EXPECT_TRUE(s.MaskActive);
    ASSERT_TRUE(s.Georef);
    // The west edge of 53394600, the second file chosen: 139 degrees plus 6 * 7.5 minutes. The
    // first file alone would start at 139.7625.
    EXPECT_DOUBLE_EQ(s.Georef->originX, 139.75);
    EXPECT_EQ(s.FilePath, dir.path("533946_DEM5m.ts2"));
    EXPECT_EQ(session.Caption, "Tessel2 [533946_DEM5m.ts2] -masked");
    // The import shows its own filter in the shared dialog and has to put the data file filter
    // back for the next Open.
    EXPECT_EQ(session.OpenDialog.filter, DataFileFilter);
    EXPECT_FALSE(session.Menu.enabled(menu::FileSaveItem));
    EXPECT_TRUE(session.Menu.enabled(menu::RemoveMaskItem));
    EXPECT_FALSE(s.Modified);
    EXPECT_TRUE(s.DataViewOpen);
}

// A model named from outside (the command line, a drop) opens as the one
// file chosen in the dialog, and joins the recent files.
TEST_F(SurveyCommands, AModelNamedFromOutsideOpensAsItsDialogOpensIt) {
    const std::string path = model("53394601", 3);
    runCommand(session, [&](Session& se) { OpenFileByName(se, path); });
    ASSERT_EQ(ui.errors, std::vector<std::string>());
    EXPECT_TRUE(ui.openFilesDialogs.empty());
    EXPECT_EQ(s.XCount, 3);
    EXPECT_EQ(s.YCount, 2);
    // Column 3 is the generator's x = 2, hence 100 + 2.
    EXPECT_EQ(s.Data[3][1], 102);
    EXPECT_TRUE(s.DataViewOpen);
    EXPECT_EQ(session.RecentFiles, std::vector<std::string>{path});
}

TEST_F(SurveyCommands, AGridTooLargeAsksForTheReduction) {
    // Two models of 700 columns side by side make 1400 x 2 cells, more than the grid takes; one of
    // them alone has the width that is accepted after halving.
    const std::vector<std::string> paths = {model("53394600", 700), model("53394601", 700)};
    ui.chooseFiles(paths);
    ui.answer(std::optional<int>(2));
    runCommand(session, ImportFgdemItemClick);
    ASSERT_EQ(ui.errors, std::vector<std::string>());
    ASSERT_EQ(ui.reduceDialogs.size(), 1u);
    EXPECT_EQ(ui.reduceDialogs[0],
              (ReduceDialogTexts{"基盤地図情報DEM", "格子の大きさ：1400 × 2 セル", "縮小率（2 以上）", "2"}));
    EXPECT_EQ(s.XCount, 700);
    EXPECT_EQ(s.YCount, 1);
    // The 2 x 2 block holds 100, no value, 100 and 101. The mean is taken over the three known
    // cells, not over four.
    EXPECT_EQ(s.Data[1][1], (100 + 100 + 101) / 3.0f);  // the block's cell without a value left out
}

TEST_F(SurveyCommands, ACancelledReductionOrABadFileLeavesNoDataset) {
    const std::vector<std::string> paths = {model("53394600", 700), model("53394601", 700)};
    ui.chooseFiles(paths);
    // An empty answer cancels the reduction. This adds no error, which is why four runs leave only
    // two messages.
    ui.answer(std::optional<int>());
    runCommand(session, ImportFgdemItemClick);
    EXPECT_EQ(session.OpenDialog.filter, DataFileFilter);
    ui.chooseFiles(paths);
    ui.answer(std::optional<int>(1));  // leaves 1400 columns
    runCommand(session, ImportFgdemItemClick);
    writeBytes(dir.path("bad.xml"), "not xml");
    // The valid model comes first, so the failure on the second file must discard what was already
    // read.
    ui.chooseFiles({paths[0], dir.path("bad.xml")});
    runCommand(session, ImportFgdemItemClick);
    // An empty optional is a cancelled file dialog, again without an error.
    ui.answer(std::optional<std::vector<std::string>>());
    runCommand(session, ImportFgdemItemClick);
    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_NE(ui.errors[0].find("縮小率 1 で縮めると 1400 × 2 セルになります"), std::string::npos) << ui.errors[0];
    // rfind with position 0 returns 0 only if the message starts with this text.
    EXPECT_EQ(ui.errors[1].rfind("ファイル \"" + dir.path("bad.xml") + "\": XML ファイルではありません", 0), 0u) << ui.errors[1];
    expectNoDataset();
}

TEST_F(SurveyCommands, TheTilesOfAFolderOpenAsOneMaskedDataset) {
    ui.answer(std::optional<std::string>(tiles(2)));
    runCommand(session, ImportGsiTilesItemClick);
    ASSERT_EQ(ui.errors, std::vector<std::string>());
    EXPECT_EQ(ui.folderDialogs.size(), 1u);
    EXPECT_EQ(s.XCount, 512);
    EXPECT_EQ(s.YCount, 256);
    EXPECT_EQ(s.RegionName, "15/29103/12903");
    // Pixels count from 0 and columns from 1: pixel (3, 2) of the second tile is column 256 + 3 +
    // 1, row 2 + 1, with height 515 / 100 = 5.15.
    EXPECT_EQ(s.Data[256 + 4][3], (3 + 2 * 256) / 100.0f);  // pixel (3, 2) of the second tile
    EXPECT_EQ(session.Caption, "Tessel2 [15_29103_12903_DEMtile.ts2] -masked");
    EXPECT_TRUE(s.MaskActive);
}

TEST_F(SurveyCommands, TilesTooManyForTheGridAskForTheReduction) {
    ui.answer(std::optional<std::string>(tiles(5)));
    ui.answer(std::optional<int>(3));
    runCommand(session, ImportGsiTilesItemClick);
    ASSERT_EQ(ui.errors, std::vector<std::string>());
    ASSERT_EQ(ui.reduceDialogs.size(), 1u);
    EXPECT_EQ(ui.reduceDialogs[0], (ReduceDialogTexts{"標高タイル", "格子の大きさ：1280 × 256 セル", "縮小率（2 以上）", "2"}));
    // 1280 / 3 and 256 / 3 are rounded down; the 2 columns and 1 row left over do not form a
    // block. The factor 3 also shows that the offered 2 is only a suggestion.
    EXPECT_EQ(s.XCount, 426);
    EXPECT_EQ(s.YCount, 85);
}

}  // namespace
}  // namespace tessel2
