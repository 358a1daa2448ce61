// 描画 > 可視域 and 展望図: the click that puts the point, the dialogs, the
// viewshed over the relief and its result file, the Panorama View.

#include "commands/terrain/terrain_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "commands/files/file_commands.h"
#include "commands/frame/command_table.h"
#include "commands/maps/plane_map_commands.h"
#include "commands/terrain/terrain_menu.h"
#include "core/dataset/data_file.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::ScriptedUi;
using testing::TempDir;
using testing::writeBytes;
using testing::writeGridFile;

// 9 x 9 cells of 10 m on flat ground at 0 m, a wall 100 m high along column 5.
float wall(int x, int) { return x == 5 ? 100.0f : 0.0f; }

// The pixel at the middle of cell (x, y) of the 600 x 600 Plane View.
int pixelOf(int cell) { return static_cast<int>((cell - 0.5) * 600 / 9); }

class TerrainCommands : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    TempDir dir;

    void SetUp() override {
        writeGridFile(dir.path("wall.ts2"), 9, 9, wall, "標高", 0.09f, 0.09f);
        ui.chooseFile(dir.path("wall.ts2"));
        FileOpenItemClick(session);
        ASSERT_TRUE(ui.errors.empty());
    }
    void run(MenuId item) { runCommand(session, CommandTable()[item]); }
    void clickPlaneView(int x, int y) {
        runCommand(session, [&](Session& s) { imgPlaneMapMouseUp(s, pixelOf(x), pixelOf(y)); });
    }
    void openPlaneView() { s.PlaneMapOpen = ui.planeViewOpen = true; }
};

// From (2, 5), 1.6 m up: the ground up to the wall and the wall's top are
// seen, the ground behind it hidden; a cell outside the mask is -1.
TEST_F(TerrainCommands, ViewshedFromAClickOnThePlaneViewIsTintedOverTheReliefAndSaved) {
    openPlaneView();
    s.MaskActive = true;
    s.MaskData[9][9] = -1;
    run(menu::DrawViewshedItem);
    EXPECT_EQ(ui.messages, std::vector<std::string>{ObserverPrompt});
    EXPECT_TRUE(ui.reliefViews.empty());  // the Plane View takes the click

    ui.answer(std::optional<ViewshedSettings>(ViewshedSettings{}));
    ui.chooseFile(dir.path("seen.ts2"));
    clickPlaneView(2, 5);
    ASSERT_TRUE(ui.errors.empty()) << ui.errors.front();
    EXPECT_EQ(ui.viewshedDialogs, 1);
    ASSERT_EQ(ui.reliefViews.size(), 1u);  // drawn to show the viewshed on
    ASSERT_TRUE(ui.viewshed);
    EXPECT_EQ(ui.viewshed->observer(), (GridCell{2, 5}));
    EXPECT_EQ(ui.messages.back(), "可視域の計算結果をファイルに保存します。\"wall.ts2\" とは異なる名前で保存してください。");

    const DataFile r = readDataFile(dir.path("seen.ts2"));
    EXPECT_EQ(r.header, (Header{"試験", "可視域", "", 1, 9, 9, 0.09f, 0.09f}));
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x) {
            const float expected = x == 9 && y == 9 ? -1.0f : x <= 5 ? 1.0f : 0.0f;
            EXPECT_EQ(r.at(x, y), expected) << x << ", " << y;
        }
    // 5 columns of 9 cells seen of the 80 considered: 45 x 100 m².
    EXPECT_EQ(ui.viewshed->statusText(), "観測点 2, 5 可視域 0.0045 km² (56.3 %)");
    // The click was used up; the dataset is as it was.
    EXPECT_EQ(session.Pick, PointPick::None);
    EXPECT_EQ(s.Data[5][5], 100);
    EXPECT_EQ(s.VariableName, "標高");
}

TEST_F(TerrainCommands, WithoutAMapTheReliefIsDrawnToClickOnAndEscDropsTheClick) {
    run(menu::DrawPanoramaItem);
    EXPECT_EQ(ui.reliefViews.size(), 1u);
    EXPECT_TRUE(s.ReliefOpen);
    EXPECT_EQ(session.Pick, PointPick::Panorama);
    runCommand(session, CancelPointPick);
    EXPECT_FALSE(PickPointOnMap(session, GridCell{3, 3}));  // the view's own click again
    EXPECT_EQ(ui.panoramaDialogs, 0);
}

TEST_F(TerrainCommands, CancelledDialogOrRefusedObserverLeavesNothing) {
    openPlaneView();
    run(menu::DrawViewshedItem);
    ui.answer(std::optional<ViewshedSettings>());
    clickPlaneView(2, 5);
    EXPECT_FALSE(ui.viewshed);

    // On a masked cell, or with a negative height: the kernel's message, no save dialog.
    s.MaskActive = true;
    s.MaskData[2][5] = -1;
    run(menu::DrawViewshedItem);
    ui.answer(std::optional<ViewshedSettings>(ViewshedSettings{}));
    clickPlaneView(2, 5);
    s.MaskActive = false;
    run(menu::DrawViewshedItem);
    ViewshedSettings negative;
    negative.observerHeight = -1;
    ui.answer(std::optional<ViewshedSettings>(negative));
    clickPlaneView(2, 5);
    EXPECT_EQ(ui.errors, (std::vector<std::string>{"観測点 (2, 5) はマスクの外にあります。",
                                                   "観測点の高さには 0 以上の数を入力してください。"}));
    EXPECT_FALSE(ui.viewshed);
    EXPECT_TRUE(ui.answers.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path("seen.ts2")));
}

TEST_F(TerrainCommands, ObserverDraggedStaysWhereTheViewshedTakesIt) {
    s.MaskActive = true;
    s.MaskData[8][2] = -1;
    ViewshedLayer layer(s, {}, {2, 5});
    EXPECT_TRUE(layer.moveObserver({8, 5}));
    EXPECT_FALSE(layer.moveObserver({8, 2}));  // masked
    EXPECT_FALSE(layer.moveObserver({10, 5}));
    EXPECT_EQ(layer.observer(), (GridCell{8, 5}));
    // Seen from behind the wall: columns 5 to 9.
    EXPECT_EQ(layer.cells()[6][5], VisibleCell);
    EXPECT_EQ(layer.cells()[4][5], HiddenCell);
    EXPECT_EQ(layer.statusText(), "観測点 8, 5 可視域 0.0044 km² (55 %)");

    // Saved from the view as the command saves it: the observer where it is now.
    ui.chooseFile(dir.path("moved.ts2"));
    runCommand(session, [&](Session& s) { SaveShownViewshed(s, layer); });
    const DataFile r = readDataFile(dir.path("moved.ts2"));
    EXPECT_EQ(r.header.VariableName, "可視域");
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x)
            EXPECT_EQ(r.at(x, y), x == 8 && y == 2 ? -1.0f : x >= 5 ? 1.0f : 0.0f) << x << ", " << y;
}

TEST_F(TerrainCommands, PanoramaReplacesTheViewAndABadPeaksFileKeepsIt) {
    openPlaneView();
    const auto panoramaFrom = [&](int x, int y, PanoramaEntries entries) {
        run(menu::DrawPanoramaItem);
        ui.answer(std::optional<PanoramaEntries>(entries));
        clickPlaneView(x, y);
    };
    panoramaFrom(2, 5, {});
    ASSERT_EQ(ui.panoramaViews.size(), 1u);
    EXPECT_EQ(ui.panoramaViews[0].panorama.picture.width(), 1800);
    EXPECT_EQ(ui.panoramaStatus[0], "視点 2, 5 高さ 1.6 m 方位 0° 視野 360° 地面 0 m");

    writeBytes(dir.path("peaks.csv"), "name,lat,lon\n壁,35.1\n");
    PanoramaEntries named;
    named.peaksFile = dir.path("peaks.csv");
    panoramaFrom(8, 5, named);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0], dir.path("peaks.csv") + " の 2 行目: 列が 3 つ必要です。");
    EXPECT_TRUE(ui.panoramaViewOpen);
    EXPECT_TRUE(ui.viewsClosed.empty());

    PanoramaEntries west;
    west.settings.azimuth = 270;
    west.settings.fieldOfView = 90;
    panoramaFrom(8, 5, west);
    EXPECT_EQ(ui.viewsClosed, std::vector<ViewKind>{ViewKind::PanoramaView});
    EXPECT_EQ(ui.panoramaViews.size(), 2u);
    EXPECT_TRUE(s.PanoramaOpen);
}

}  // namespace
}  // namespace tessel2
