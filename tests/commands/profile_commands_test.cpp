/*
 * Runs the profile commands on a small dataset whose heights form a sloping plane, so that the
 * height at a point of a line can be computed by hand. Commands act on a Session that ties the
 * dataset state to a scripted user interface: answers are queued before a command runs, and the
 * dialogs, errors and profiles it brings up are recorded for the checks. Most tests draw a line
 * first, since the window's own commands change the profile already shown. The step and the
 * exaggeration live on in that line, so within a test the order of commands matters.
 */
#include "commands/profile/profile_commands.h"

#include <gtest/gtest.h>

#include "commands/files/files_menu.h"
#include "commands/maps/plane_map_commands.h"
#include "commands/views3d/views3d_commands.h"
#include "commands/frame/main_menu.h"
#include "commands/masks/clipboard_commands.h"
#include "commands/profile/profile_document.h"
#include "commands/profile/profile_menu.h"
#include "core/io/files.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::ScriptedUi;

// Cells of 2 km on a plane: the height of cell (x, y) is 3x + 2y, so that a
// point at (kx, ky) km lies at 3 (kx / 2 + 0.5) + 2 (ky / 2 + 0.5).
float plane(int x, int y) { return static_cast<float>(3 * x + 2 * y); }
// Inverts the cell layout: the centre of cell x lies at 2x - 1 km, so (1, 1) km is the centre of
// cell (1, 1) and gives 3 + 2 = 5. Only a dataset with 2 km cells fits this formula.
double planeAt(PointKm p) { return 3 * (p.x / 2 + 0.5) + 2 * (p.y / 2 + 0.5); }

class ProfileCommands : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    testing::TempDir dir;

    void SetUp() override {
        // 5 by 4 cells over 10 by 8 km make the 2 km cells that planeAt assumes.
        testing::fillDataset(s, 5, 4, plane, 10, 8);
        EnableDatasetMenus(session.Menu, true, false);
    }
    // A line drawn on the Plane View.
    void drawLine(const std::vector<PointKm>& vertices) {
        // runCommand passes only the Session, so the vertices travel in the capture.
        runCommand(session, [&](Session& s) { ProfileLineDrawn(s, vertices); });
    }
    // Needs a profile shown before, as back() on an empty list is undefined. It gives the latest
    // one, so call it again after each command instead of keeping the reference.
    const ProfileDocument& shown() { return ui.profilesShown.back(); }
};

TEST_F(ProfileCommands, TheLineIsDrawnOnTheActivePlaneOrReliefViewOnly) {
    const struct {
        std::optional<ViewKind> active;
        bool begins;
    } cases[] = {{ViewKind::PlaneView, true},   {ViewKind::ReliefView, true}, {ViewKind::SurfaceView, false},
                 {ViewKind::Histogram, false},  {std::nullopt, false}};
    for (const auto& c : cases) {
        ui.linesBegun.clear();
        // nullopt stands for no active window.
        ui.active = c.active;
        runCommand(session, DrawProfileItemClick);
        // c.active is dereferenced only where a line should begin, so the nullopt case never
        // reaches the dereference.
        EXPECT_EQ(ui.linesBegun, c.begins ? std::vector{*c.active} : std::vector<ViewKind>{});
    }
}

TEST_F(ProfileCommands, TheMenuItemFollowsTheActiveMapView) {
    EXPECT_FALSE(session.Menu.usable(menu::DrawProfileItem));
    PlaneViewActivated(session.Menu);
    EXPECT_TRUE(session.Menu.usable(menu::DrawProfileItem));
    PlaneViewDeactivated(session.Menu);
    EXPECT_FALSE(session.Menu.usable(menu::DrawProfileItem));
    ReliefViewActivated(session.Menu);
    EXPECT_TRUE(session.Menu.usable(menu::DrawProfileItem));
    ReliefViewDeactivated(session.Menu);
    EXPECT_FALSE(session.Menu.usable(menu::DrawProfileItem));

    // A map view that closes gives the item up only while it is the active window.
    const struct {
        ViewKind closing;
        std::optional<ViewKind> active;
        bool stays;
    } closes[] = {{ViewKind::PlaneView, ViewKind::PlaneView, false},
                  {ViewKind::PlaneView, ViewKind::ReliefView, true},
                  {ViewKind::ReliefView, ViewKind::ReliefView, false},
                  {ViewKind::ReliefView, ViewKind::PlaneView, true}};
    for (const auto& c : closes) {
        // Set again for each case, because a close that gives the item up would otherwise decide
        // the result of the next one.
        session.Menu.set(menu::DrawProfileItem, true);
        ui.active = c.active;
        runCommand(session, c.closing == ViewKind::PlaneView ? PlaneViewFormClose : ReliefViewFormClose);
        EXPECT_EQ(session.Menu.enabled(menu::DrawProfileItem), c.stays);
    }
}

TEST_F(ProfileCommands, ADrawnLineShowsTheExactProfileOfTheDataset) {
    // The vertices keep to the rectangle between the outermost cell centres, x from 1 to 9 km and
    // y from 1 to 7 km. Heights there lie between known cells, and interpolation that is exact for
    // a plane must reproduce planeAt.
    drawLine({{1, 1}, {9, 7}, {9, 1}});
    ASSERT_EQ(ui.profilesShown.size(), 1u);
    EXPECT_TRUE(s.ProfileOpen);
    EXPECT_EQ(ui.active, ViewKind::Profile);
    const Profile& p = shown().profile;
    // An assertion that stops the test: without samples the loop below would pass with nothing
    // checked, and back() would have no element.
    ASSERT_GT(p.samples.size(), 10u);
    for (const ProfileSample& sample : p.samples) EXPECT_DOUBLE_EQ(sample.height, planeAt(sample.at));
    EXPECT_NEAR(p.samples.back().distance, 16000, 1e-6);  // 10 km and 6 km, in metres
    EXPECT_EQ(shown().graph.valueHeading, "標高 (m)");
}

TEST_F(ProfileCommands, TheMaskInForceOpensGapsOnTheLine) {
    // Cell (3, 2) covers 4 to 6 km by 2 to 4 km, so the line along y = 3 km runs through its
    // centre at (5, 3).
    s.MaskData[3][2] = -1;
    s.MaskActive = false;
    drawLine({{0.5, 3}, {9.5, 3}});
    // Calls shown() at each use, so the second count looks at the profile drawn after the mask
    // came into force.
    const auto gaps = [&] {
        return std::count_if(shown().profile.samples.begin(), shown().profile.samples.end(),
                             [](const ProfileSample& p) { return !p.hasHeight(); });
    };
    EXPECT_EQ(gaps(), 0);
    s.MaskActive = true;
    drawLine({{0.5, 3}, {9.5, 3}});
    EXPECT_GT(gaps(), 0);
}

TEST_F(ProfileCommands, TheWindowsSettingsChangeTheProfileAndBadEntriesChangeNothing) {
    drawLine({{1, 1}, {9, 1}});
    // The rows run in order on one profile, and each starts from the line the row before left. A
    // refused row therefore repeats the previous expectation, which shows that the bad entry
    // changed nothing. Moving a row means working out the expected lines after it again.
    const struct {
        Command command;
        // std::any keeps the exact type put in, so each answer is spelled as the optional a dialog
        // returns; an empty optional is a cancelled dialog, which is no error.
        std::any answer;
        ProfileLine expected;  // the line shown afterwards
        bool refused;
    } cases[] = {
        {ProfileStepClick, std::optional<std::string>("0.5"), {{{1, 1}, {9, 1}}, 0.5, std::nullopt}, false},
        {ProfileStepClick, std::optional<std::string>("0"), {{{1, 1}, {9, 1}}, 0.5, std::nullopt}, true},
        {ProfileStepClick, std::optional<std::string>("x"), {{{1, 1}, {9, 1}}, 0.5, std::nullopt}, true},
        {ProfileExaggerationClick, std::optional<std::string>("10"), {{{1, 1}, {9, 1}}, 0.5, 10}, false},
        {ProfileExaggerationClick, std::optional<std::string>("-1"), {{{1, 1}, {9, 1}}, 0.5, 10}, true},
        {ProfileExaggerationClick, std::optional<std::string>("自動"), {{{1, 1}, {9, 1}}, 0.5, std::nullopt}, false},
        {ProfileLineInputClick, std::optional(ProfileLineEntry{"2, 2\n8,6 ; 8 2", false}),
         {{{2, 2}, {8, 6}, {8, 2}}, 0.5, std::nullopt}, false},
        {ProfileLineInputClick, std::optional(ProfileLineEntry{"2, 2", false}),
         {{{2, 2}, {8, 6}, {8, 2}}, 0.5, std::nullopt}, true},
        {ProfileLineInputClick, std::optional(ProfileLineEntry{"2, 2, 3, a", false}),
         {{{2, 2}, {8, 6}, {8, 2}}, 0.5, std::nullopt}, true},
        // Longitude and latitude on a dataset without a georeference.
        {ProfileLineInputClick, std::optional(ProfileLineEntry{"139, 35, 139.1, 35", true}),
         {{{2, 2}, {8, 6}, {8, 2}}, 0.5, std::nullopt}, true},
        {ProfileStepClick, std::optional<std::string>(), {{{2, 2}, {8, 6}, {8, 2}}, 0.5, std::nullopt}, false},
    };
    for (const auto& c : cases) {
        ui.errors.clear();
        // Queued before the command, which takes it when its dialog opens.
        ui.answers.push_back(c.answer);
        runCommand(session, c.command);
        EXPECT_EQ(shown().line, c.expected);
        EXPECT_EQ(ui.errors.size(), c.refused ? 1u : 0u);
    }
    // The step in the dialog is the one in force; the line dialog shows the vertices.
    EXPECT_EQ(ui.valueDialogs.front().initial, "1");
    // The last line dialog is that of the refused longitude and latitude entry. It opens with the
    // line in force, written one vertex to a line whatever separators were typed.
    EXPECT_EQ(ui.lineDialogs.back().initial.text, "2, 2\n8, 6\n8, 2\n");
    EXPECT_FALSE(ui.lineDialogs.back().lonLatOffered);
}

TEST_F(ProfileCommands, TheLineAsShownKeepsTheLineAsDrawn) {
    // Both x values have more digits than the dialog shows: 1.0000004 appears as 1 and 8.1234567
    // as 8.123457. Reading the text back would move the vertices.
    const std::vector<PointKm> drawn = {{1.0000004, 1.25}, {8.1234567, 6}};
    drawLine(drawn);
    ui.answers.push_back(std::optional(ProfileLineEntry{"1, 1.25\n8.123457, 6\n", false}));
    runCommand(session, ProfileLineInputClick);
    EXPECT_EQ(ui.lineDialogs.back().initial.text, "1, 1.25\n8.123457, 6\n");
    EXPECT_EQ(shown().line.vertices, drawn);
    // Accepting the unchanged text shows no second profile; the one counted comes from drawLine.
    EXPECT_EQ(ui.profilesShown.size(), 1u);
}

TEST_F(ProfileCommands, ANewLineKeepsTheStepAndExaggeration) {
    drawLine({{1, 1}, {9, 1}});
    ui.answer(std::optional<std::string>("0.25"));
    runCommand(session, ProfileStepClick);
    ui.answer(std::optional<std::string>("2"));
    runCommand(session, ProfileExaggerationClick);
    drawLine({{1, 7}, {9, 7}});
    EXPECT_EQ(shown().line, (ProfileLine{{{1, 7}, {9, 7}}, 0.25, 2}));
    // 8 km at a step of 0.25 km is 32 intervals, hence 33 samples with both ends.
    EXPECT_EQ(shown().profile.samples.size(), 33u);
}

TEST_F(ProfileCommands, CopyAndCsvGiveTheTableOfTheProfileShown) {
    drawLine({{1, 1}, {9, 7}});
    ui.active = ViewKind::Profile;
    runCommand(session, CopyItemClick);
    EXPECT_EQ(ui.clipboard, profileTable(shown().profile, "標高 (m)", TableFormat::Tabs));

    const std::string path = dir.path("line.csv");
    ui.answer(std::optional<std::string>(path));
    runCommand(session, ProfileSaveCsvClick);
    EXPECT_EQ(readWholeFile(path, 1 << 20), profileTable(shown().profile, "標高 (m)", TableFormat::Csv));
    // The record holds the settings the dialog opened with, while session.SaveDialog below is what
    // the command leaves for the next save.
    EXPECT_EQ(ui.saveDialogs.back().filter, CsvFileFilter);
    // The save dialog is the data files' again.
    EXPECT_EQ(session.SaveDialog.filter, DataFileFilter);
    EXPECT_EQ(session.SaveDialog.defaultExt, "ts2");
}

}  // namespace
}  // namespace tessel2
