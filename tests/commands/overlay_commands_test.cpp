// 描画 > 重ね合わせ and the layer list's events over the scripted Ui: a GPX
// file placed on the dataset, styled, shown, hidden, restyled and removed,
// and gone with the dataset; bad files say what is wrong and change nothing.

#include "commands/overlays/overlay_commands.h"

#include <gtest/gtest.h>

#include "commands/frame/frame_commands.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"
#include "support/shell.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::quote;
using testing::ScriptedUi;
using testing::TempDir;

class OverlayCommands : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    TempDir dir;
    std::string track;

    // 40 x 30 cells of 0.001° in JGD2011 from 138.75°E, 35.35°N; a GPX with a
    // summit and a track across it.
    void SetUp() override {
        // The rows run south, so the grid reaches from 138.75 to 138.79°E and from 35.35 down to
        // 35.32°N. The summit and both ends of the track lie inside it.
        testing::fillDataset(s, 40, 30, [](int x, int y) { return float(x + y); }, 3.6f, 3.3f);
        s.Georef = Georeference{std::string(Jgd2011Wkt), 138.75, 35.35, 0.001, 0.001};
        s.DataViewOpen = true;
        track = dir.path("walk.gpx");
        makeGpx(track, {"wpt=頂上@138.77,35.335", "trk=walk@138.751,35.349;138.789,35.321"});
    }

    // Runs a Python script through the shell, so the tests that use it need python3 on the path.
    static void makeGpx(const std::string& path, const std::vector<std::string>& items) {
        std::string arguments;
        // Quoted because the semicolon between two track points would otherwise end the shell
        // command.
        for (const std::string& item : items) arguments += " " + quote(item);
        const auto r =
            testing::runShell("python3 " + testing::supportScript("make_vector.py") + " gpx " + quote(path) + arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    // Both answers are queued before the command runs, since it asks for the file and then for the
    // style within one call.
    void addLayer(const std::string& path, const OverlayStyle& style) {
        ui.chooseFile(path);
        ui.answerOverlayStyle(style);
        runCommand(session, DrawOverlayItemClick);
    }
};

TEST_F(OverlayCommands, AddsTheLayerInTheStyleChosenProposingItsNames) {
    OverlayStyle style;
    style.colour = {0, 0, 255};
    style.label = "name";
    addLayer(track, style);
    ASSERT_EQ(ui.openDialogs.size(), 1u);
    EXPECT_EQ(ui.openDialogs[0].filter, OverlayFileFilter);
    ASSERT_EQ(ui.styleRequests.size(), 1u);
    EXPECT_EQ(ui.styleRequests[0].file, track);
    // The dialog already proposes the name attribute as the label when it opens.
    EXPECT_EQ(ui.styleRequests[0].initial.label, "name");
    EXPECT_NE(std::find(ui.styleRequests[0].attributes.begin(), ui.styleRequests[0].attributes.end(), "name"),
              ui.styleRequests[0].attributes.end());
    ASSERT_EQ(session.Overlays.size(), 1u);
    EXPECT_EQ(session.Overlays[0].style, style);
    // One feature is the waypoint and one the track; the labels below follow the same order.
    EXPECT_EQ(session.Overlays[0].layer.features.size(), 2u);
    EXPECT_EQ(session.Overlays[0].labels, (std::vector<std::string>{"頂上", "walk"}));
    // Counts how often the Ui was told that the layers changed: once for the addition, and not
    // again for the cancelled attempts below.
    EXPECT_EQ(ui.overlayChanges, 1);
    EXPECT_TRUE(ui.errors.empty());

    // Cancelled in either dialog: nothing added.
    ui.cancelFileDialog();
    runCommand(session, DrawOverlayItemClick);
    // The file is accepted here and the style dialog cancelled, so the choice already made must be
    // dropped.
    ui.chooseFile(track);
    ui.cancelOverlayStyle();
    runCommand(session, DrawOverlayItemClick);
    EXPECT_EQ(session.Overlays.size(), 1u);
    EXPECT_EQ(ui.overlayChanges, 1);
}

TEST_F(OverlayCommands, TheListShowsHidesRestylesAndRemovesAndTheLayersGoWithTheDataset) {
    // The same file may be added twice; layers are told apart by their position in the list, not
    // by their path.
    addLayer(track, {});
    addLayer(track, {});
    ASSERT_EQ(session.Overlays.size(), 2u);
    runCommand(session, DrawOverlayListItemClick);
    EXPECT_EQ(ui.overlayListsShown, 1);

    // The handler takes an index besides the session, so a lambda wraps it into the shape that
    // runCommand accepts.
    runCommand(session, [](Session& se) { OverlayShownChanged(se, 1, false); });
    EXPECT_FALSE(session.Overlays[1].visible);
    EXPECT_TRUE(session.Overlays[0].visible);

    OverlayStyle labelled;
    labelled.width = 5;
    labelled.label = "name";
    ui.answerOverlayStyle(labelled);
    runCommand(session, [](Session& se) { OverlayStyleClick(se, 0); });
    EXPECT_EQ(session.Overlays[0].style, labelled);
    EXPECT_EQ(session.Overlays[0].labels.size(), 2u);
    // A label the layer has not: refused, the style kept.
    OverlayStyle unknown = labelled;
    // Nothing but the label differs from the style in place, so the refusal must be due to the
    // label.
    unknown.label = "height";
    ui.answerOverlayStyle(unknown);
    runCommand(session, [](Session& se) { OverlayStyleClick(se, 0); });
    EXPECT_EQ(session.Overlays[0].style, labelled);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("height"), std::string::npos) << ui.errors[0];

    runCommand(session, [](Session& se) { OverlayRemoveClick(se, 0); });
    ASSERT_EQ(session.Overlays.size(), 1u);
    // Removing layer 0 moves the hidden layer down into its place, which is why the one left is
    // not visible.
    EXPECT_FALSE(session.Overlays[0].visible);
    const int changes = ui.overlayChanges;
    // Index 5 lies past the end of the list: the call is ignored and the Ui is not told of a
    // change.
    runCommand(session, [](Session& se) { OverlayRemoveClick(se, 5); });
    EXPECT_EQ(ui.overlayChanges, changes);

    s.Modified = false;
    runCommand(session, FileCloseItemClick);
    EXPECT_TRUE(session.Overlays.empty());
    // Emptying the list on close is reported as one change.
    EXPECT_EQ(ui.overlayChanges, changes + 1);
}

TEST_F(OverlayCommands, ABadFileSaysWhatIsWrongNamingItAndChangesNothing) {
    // A good layer goes in first, so that the cases below can show that a failed addition leaves
    // it in place.
    addLayer(track, {});
    const std::string far = dir.path("sapporo.gpx");
    makeGpx(far, {"wpt=clock@141.3536,43.0626"});
    testing::writeBytes(dir.path("notes.txt"), "a line of text\n");
    struct Case {
        std::string file;
        bool georeferenced;
        const char* says;
    };
    // The first three are bad files on a georeferenced dataset; the last is the good track on a
    // dataset without a georeference.
    const Case cases[] = {
        {far, true, "データの範囲の外"},
        {dir.path("notes.txt"), true, "GDAL（OGR）で開けるベクタファイルではありません"},
        {dir.path("missing.gpx"), true, "ファイルがありません"},
        {track, false, "ジオリファレンスがない"},
    };
    const std::optional<Georeference> georef = s.Georef;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Set afresh in each pass from the copy above, so a case does not depend on the one before
        // it.
        s.Georef = c.georeferenced ? georef : std::nullopt;
        ui.errors.clear();
        const int changes = ui.overlayChanges;
        // No style answer is queued, because the command must fail before it asks for one.
        ui.chooseFile(c.file);
        runCommand(session, DrawOverlayItemClick);
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_NE(ui.errors[0].find(c.says), std::string::npos) << ui.errors[0];
        EXPECT_NE(ui.errors[0].find(c.file), std::string::npos) << ui.errors[0];
        EXPECT_EQ(session.Overlays.size(), 1u);
        EXPECT_EQ(ui.overlayChanges, changes);
        // Still the single request made for the good layer.
        EXPECT_TRUE(ui.styleRequests.size() == 1u);
    }
}

// The layout is kept for the map views; one PROJ cannot place on the
// dataset's CRS is refused at once, and extents that give no map (no view
// to draw on) take it without drawing.
TEST_F(OverlayCommands, TheMapLayoutIsKeptRefusedForACrsGdalCannotReadAndTakenWithoutAMap) {
    const FurnitureOptions all{true, true, true, "題"};
    ui.answerMapLayout(all);
    runCommand(session, DrawMapLayoutItemClick);
    EXPECT_EQ(session.Furniture, all);
    EXPECT_EQ(ui.overlayChanges, 1);

    const FurnitureOptions bar{true, false, false, ""};
    s.Georef->crs = "GEOGCS[\"broken\"]";
    ui.answerMapLayout(bar);
    runCommand(session, DrawMapLayoutItemClick);
    EXPECT_EQ(ui.errors.size(), 1u);
    // A refused layout must not replace the one in use.
    EXPECT_EQ(session.Furniture, all);

    // A negative extent gives no map. The broken reference system is still set, so acceptance here
    // shows that it is not examined when there is nothing to draw on, and the error count stays at
    // 1.
    s.XSizeKm = -1;
    ui.answerMapLayout(bar);
    runCommand(session, DrawMapLayoutItemClick);
    EXPECT_EQ(session.Furniture, bar);
    EXPECT_EQ(ui.errors.size(), 1u);
}

}  // namespace
}  // namespace tessel2
