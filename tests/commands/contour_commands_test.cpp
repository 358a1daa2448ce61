/*
 * Covers the contour dialog, the overlay it puts on the active view, the menu item that follows
 * the views, and the export to a file. A command asks the scripted UI for settings, computes lines
 * from the state's cells and mask, then hands them to the view or writes them out. The dialog's
 * text boxes are checked separately through readContourEntries. Answers are queued before a
 * command runs, and ui.active decides which view it works on.
 */
#include "commands/contours/contour_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "commands/contours/contours_menu.h"
#include "commands/frame/dialog_entries.h"
#include "commands/views3d/views3d_commands.h"
#include "commands/maps/plane_map_commands.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::ScriptedUi;
using testing::TempDir;

// Heights depend on the column alone, so a level's place can be worked out by hand. FilePath
// matters for the export, which proposes its file name from it.
class ContourCommands : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    TempDir dir;

    // 12 x 8 cells over 1.2 x 0.8 km rising east, 10 m a cell: 10 to 120 m.
    // A Relief View is the active window.
    void SetUp() override {
        s.setHeader({"地域", "標高", "m", 1, 12, 8, 1.2f, 0.8f});
        for (int y = 1; y <= 8; ++y)
            for (int x = 1; x <= 12; ++x) s.Data[x][y] = static_cast<float>(10 * x);
        s.FilePath = dir.path("east.ts2");
        // The state and the scripted UI each keep a record of the open view, so both are set.
        s.ReliefOpen = ui.reliefViewOpen = true;
        ui.active = ViewKind::ReliefView;
    }

    void run(Command command) { runCommand(session, command); }
    // Null both when the view has had no lines and when they were taken away. Tests compare the
    // pointer itself to see that an overlay was kept and not replaced by an equal one.
    const ContourOverlay* shown() const {
        const auto lines = ui.viewLines.find(ViewKind::ReliefView);
        return lines == ui.viewLines.end() ? nullptr : lines->second.get();
    }
};

ContourSettings settings(double interval, double base, int indexEvery) {
    ContourSettings c = contourSettings(interval, indexEvery);
    c.spec.base = base;
    return c;
}

TEST_F(ContourCommands, TheActiveViewShowsTheLinesAskedForAndTheDialogStartsFromThem) {
    // From base 5 in steps of 20 the levels are 5, 25, 45, 65, 85, 105, 125. The heights run from
    // 10 to 120, so the first and last give no line and five remain.
    const ContourSettings asked = settings(20, 5, 2);
    ui.answerContours(asked);
    run(DrawContourItemClick);
    ASSERT_EQ(ui.contourRequests.size(), 1u);
    // The proposal over 10..120: 5 m, about 20 lines.
    EXPECT_EQ(ui.contourRequests[0].initial, proposedContours(s));
    EXPECT_EQ(ui.contourRequests[0].initial.spec.interval, 5);
    ASSERT_TRUE(ui.contourRequests[0].range);
    EXPECT_EQ(ui.contourRequests[0].range->highest, 120);
    EXPECT_FALSE(ui.contourRequests[0].forExport);

    // 25, 45, ... 105 m, every second from the base an index contour; each
    // straight down the map where the level lies between two columns.
    const ContourOverlay* lines = shown();
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->settings, asked);
    ASSERT_EQ(lines->lines.lines.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const ContourLine& line = lines->lines.lines[static_cast<size_t>(i)];
        EXPECT_EQ(line.level, 25 + 20 * i);
        // Index contours are counted from the base and not from the first line drawn: 45 and 85
        // are steps 2 and 4 from 5, at i = 1 and 3.
        EXPECT_EQ(line.index, i % 2 == 1);
        // Column 2 is 20 m and column 3 is 30 m, so 25 m lies at x = 2.5. Each further 20 m is two
        // columns on, up to 10.5 for 105 m.
        for (const ContourPoint& p : lines->lines.pointsOf(line)) EXPECT_DOUBLE_EQ(p.x, 2.5 + 2 * i);
    }
    EXPECT_EQ(ui.busyDepth, 0);

    // Again: the dialog shows what the view shows; Cancel keeps it, なし takes it away.
    ui.cancelContours();
    run(DrawContourItemClick);
    EXPECT_EQ(ui.contourRequests.back().initial, asked);
    EXPECT_EQ(shown(), lines);
    ui.answerNoContours();
    run(DrawContourItemClick);
    EXPECT_EQ(ui.contourRequests.back().initial, asked);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ContourCommands, LevelsWithNoLineAreSaidAndTheViewKeepsItsLines) {
    ui.answerContours(settings(10, 0, 5));
    run(DrawContourItemClick);
    const ContourOverlay* before = shown();
    ASSERT_TRUE(before);
    // Every cell outside the mask: no square to draw in.
    s.MaskActive = true;
    for (int y = 1; y <= 8; ++y)
        for (int x = 1; x <= 12; ++x) s.MaskData[x][y] = -1;
    ui.answerContours(settings(10, 0, 5));
    run(DrawContourItemClick);
    // With every cell masked there is no range to offer, yet the dialog still opens and takes its
    // answer; the error comes after it.
    EXPECT_FALSE(ui.contourRequests.back().range);
    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(shown(), before);
    // And nothing is asked of a view contours are not drawn over.
    ui.active = ViewKind::Histogram;
    run(DrawContourItemClick);
    // Still the two requests from before: over a histogram the command ends without opening the
    // dialog.
    EXPECT_EQ(ui.contourRequests.size(), 2u);
}

TEST_F(ContourCommands, TheItemFollowsTheViewsItDrawsOver) {
    EnableDatasetMenus(session.Menu, true, false);
    using Kind = std::optional<ViewKind>;
    // Each event with the window active while it runs.
    const struct {
        const char* event;
        Kind active;
        Command step;
        bool enabled;
    } steps[] = {
        {"Plane View activated", ViewKind::PlaneView, PlaneViewFormActivate, true},
        {"Plane View deactivated", ViewKind::PlaneView, PlaneViewFormDeactivate, false},
        {"Relief View activated", ViewKind::ReliefView,
         [](Session& session) { SceneViewFormActivate(session, "光源"); }, true},
        // A Plane View in the background closes (a new map replaces it).
        {"Plane View closed behind", ViewKind::ReliefView, PlaneViewFormClose, true},
        {"Relief View closed", ViewKind::ReliefView, ReliefViewFormClose, false},
        {"Plane View activated", ViewKind::PlaneView, PlaneViewFormActivate, true},
        {"Surface View closed behind", ViewKind::PlaneView, SurfaceViewFormClose, true},
        {"Plane View closed", ViewKind::PlaneView, PlaneViewFormClose, false},
        {"Histogram active, Surface View closed behind", ViewKind::Histogram, SurfaceViewFormClose, false},
        {"Surface View activated", ViewKind::SurfaceView, [](Session& session) { SceneViewFormActivate(session, ""); }, true},
        {"Surface View deactivated", ViewKind::SurfaceView, SceneViewFormDeactivate, false},
    };
    EXPECT_FALSE(session.Menu.enabled(menu::DrawContourItem));
    for (const auto& step : steps) {
        // Set before the step runs, because closing a view has to look at which window is active:
        // the item stays on if a view it draws over is still in front.
        ui.active = step.active;
        step.step(session);
        EXPECT_EQ(session.Menu.usable(menu::DrawContourItem), step.enabled) << step.event;
    }
    // The table ends the relief view by closing it; here it is deactivated while still open.
    ui.active = ViewKind::ReliefView;
    SceneViewFormActivate(session, "光源");
    EXPECT_TRUE(session.Menu.usable(menu::DrawContourItem));
    SceneViewFormDeactivate(session);
    EXPECT_FALSE(session.Menu.usable(menu::DrawContourItem));
}

TEST(ContourEntries, TheDialogsBoxesAreReadAsTheLevelsAreChecked) {
    // The range matters only for the number of levels: 1000 / 0.09 is about 11111, over the limit
    // of 10000, and the fault is laid to the interval box.
    const ValueRange range{0, 1000};
    const struct {
        const char *interval, *base, *index;
        // The box to go back to, counted from 0: interval, base, index.
        int box;  // -1: taken
        const char* message;
    } cases[] = {
        {"10", "-5", "4", -1, ""},
        {" 2.5 ", "0", "0", -1, ""},
        {"0", "0", "5", 0, "等高線の間隔には正の数を入力してください。"},
        {"-10", "0", "5", 0, "等高線の間隔には正の数を入力してください。"},
        {"10m", "0", "5", 0, "等高線の間隔には正の数を入力してください。"},
        {"10", "", "5", 1, "等高線の基準の高さには数を入力してください。"},
        {"10", "0", "-1", 2, "計曲線の間隔には 0 以上の整数を入力してください。"},
        {"10", "0", "2.5", 2, "計曲線の間隔には 0 以上の整数を入力してください。"},
        // 1000 / 0.09 levels: more than 10000.
        {"0.09", "0", "5", 0, "等高線の間隔 0.09 では、データの範囲（0～1000）に 10000 本を超える等高線が入ります。間隔を大きくしてください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval + std::string("|") + c.base + "|" + c.index);
        try {
            const ContourSpec spec = readContourEntries(c.interval, c.base, c.index, range);
            // Reached only when the entries were taken, so a row that should have been refused
            // fails here with its box number.
            EXPECT_EQ(c.box, -1);
            // std::stod skips leading blanks and stops at trailing ones, so " 2.5 " gives the
            // expected 2.5.
            EXPECT_EQ(spec, (ContourSpec{std::stod(c.interval), std::stod(c.base), std::stoi(c.index)}));
        } catch (const EntryError& e) {
            EXPECT_EQ(e.box(), c.box);
            EXPECT_EQ(e.japanese(), c.message);
        }
    }
}

TEST_F(ContourCommands, TheExportAsksTheLevelsThenTheFileAndWritesNothingWithoutALine) {
    namespace fs = std::filesystem;
    const fs::path out = dir.path("lines.geojson");
    ui.answerContours(settings(10, 0, 5));
    ui.chooseFile(out.string());
    run(FileExportContourItemClick);
    ASSERT_EQ(ui.contourRequests.size(), 1u);
    EXPECT_TRUE(ui.contourRequests[0].forExport);
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    // The dataset's path with its extension replaced; the file actually written is the one chosen
    // in the dialog.
    EXPECT_EQ(ui.saveDialogs[0].fileName, dir.path("east.geojson"));
    EXPECT_TRUE(ui.saveDialogs[0].typeByExtension);
    EXPECT_TRUE(fs::exists(out));
    EXPECT_TRUE(ui.errors.empty());

    // Every cell masked: the message, and no file dialog.
    s.MaskActive = true;
    for (int y = 1; y <= 8; ++y)
        for (int x = 1; x <= 12; ++x) s.MaskData[x][y] = -1;
    ui.answerContours(settings(10, 0, 5));
    run(FileExportContourItemClick);
    // Still the one dialog from the first export: the lines are computed before a file is asked
    // for, so no file answer is queued here.
    EXPECT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.busyDepth, 0);
}

}  // namespace
}  // namespace tessel2
