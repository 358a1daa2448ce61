#include "commands/files/open_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "commands/files/file_commands.h"
#include "commands/files/files_menu.h"
#include "commands/files/recent_files.h"
#include "commands/frame/command_table.h"
#include "commands/imports/raster_imports.h"
#include "commands/imports/imports_menu.h"
#include "core/dataset/data_file.h"
#include "support/fixtures.h"
#include "support/import_fixtures.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::cellCode;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeBytes;
using testing::writeGridFile;

class OpenFile : public ::testing::Test {
protected:
    OpenFile() { ui.session = &session; }

    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    TempDir dir;

    // A modified 4 x 3 dataset from "old.ts2", as the user left it.
    void openModifiedDataset() {
        writeGridFile(dir.path("old.ts2"), 4, 3, cellCode);
        runCommand(session, [&](Session& se) { OpenFileByName(se, dir.path("old.ts2")); });
        ASSERT_TRUE(ui.errors.empty());
        s.Data[1][1] = -5;
        s.Modified = true;
    }
};

// The dataset a command made: what the user sees of it.
struct Opened {
    Header header;
    std::string filePath, caption;
    bool masked = false;
    std::vector<float> values;
    bool operator==(const Opened&) const = default;
};

Opened opened(const Session& session) {
    const AppState& s = session.s;
    Opened o{s.header(), s.FilePath, session.Caption, s.MaskActive, {}};
    for (int y = 1; y <= s.YCount; ++y)
        for (int x = 1; x <= s.XCount; ++x) o.values.push_back(s.Data[x][y]);
    return o;
}

// Every kind the imports read, named from outside, opens as its menu command
// opens it when the user picks the same file in its dialog: the command the
// extension names runs, its own dialogs included, and shows no open dialog.
TEST(OpenFileByName, EveryKindOpensAsItsMenuCommandOpensIt) {
    TempDir dir;
    auto fixtures = testing::writeImportFixtures(dir.root());
    writeGridFile(dir.path("a.ts2"), 4, 3, cellCode);
    fixtures.push_back({"ts2", dir.path("a.ts2")});
    // An ESRI grid that is no SRTM tile, and a GTOPO30-like name that is none:
    // GDAL reads both.
    writeBytes(dir.path("small.asc"), "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 10\n1 2 3\n4 5 6\n");
    fixtures.push_back({"gdal", dir.path("small.asc")});
    std::filesystem::copy_file(dir.path("small.asc"), dir.path("grid.DEM"));
    fixtures.push_back({"gdal", dir.path("grid.DEM")});

    const std::map<std::string, Command> menuCommands = {
        {"ts2", FileOpenItemClick},           {"gsi50", ImportGSI50ItemClick},  {"gsi250", ImportGSI250ItemClick},
        {"gsi1km", ImportGSI1000ItemClick},   {"gsi5m", ImportGSI5ItemClick},   {"landuse100", ImportGSI_LU100ItemClick},
        {"ddi", ImportDDIItemClick},          {"gtopo30", ImportGtopo30ItemClick}, {"srtm", ImportSrtmItemClick},
        {"bmp", ImportBMPItemClick},          {"gdal", ImportGdalItemClick}};
    for (const auto& fixture : fixtures) {
        if (fixture.kind == "glcc") continue;  // .img: any raster of that name goes to GDAL
        SCOPED_TRACE(fixture.path);
        auto run = [&](const std::function<void(Session&)>& command, ScriptedUi& ui) {
            AppState s;
            Session session{s, ui};
            // The same centre in both runs, one where the fixture tile holds data.
            if (fixture.kind == "gtopo30") ui.answer(std::optional<GeoCenter>(GeoCenter{39, 101}));
            if (fixture.kind == "srtm") ui.answer(std::optional<SrtmCenter>(SrtmCenter{39, 45, 135, 15}));
            runCommand(session, command);
            EXPECT_TRUE(ui.errors.empty()) << (ui.errors.empty() ? "" : ui.errors[0]);
            EXPECT_TRUE(ui.answers.empty());
            EXPECT_TRUE(s.DataViewOpen);
            return opened(session);
        };
        ScriptedUi menuUi, namedUi;
        menuUi.chooseFile(fixture.path);
        const Opened byMenu = run(menuCommands.at(fixture.kind), menuUi);
        const Opened byName = run([&](Session& se) { OpenFileByName(se, fixture.path); }, namedUi);
        EXPECT_EQ(byName, byMenu);
        EXPECT_TRUE(namedUi.openDialogs.empty());
        EXPECT_EQ(namedUi.gtopo30Dialogs.size(), fixture.kind == "gtopo30" ? 1u : 0u);
        EXPECT_EQ(namedUi.srtmDialogs.size(), fixture.kind == "srtm" ? 1u : 0u);
        EXPECT_EQ(namedUi.messages, menuUi.messages);
    }
}

TEST_F(OpenFile, AFileThatCannotBeReadIsRefusedAndNothingChanges) {
    for (const std::string name : {"missing.ts2", "missing.tif", "folder.mem"}) {
        SCOPED_TRACE(name);
        if (name == "folder.mem") std::filesystem::create_directory(dir.path(name));
        ScriptedUi fresh;
        AppState state;
        Session se{state, fresh};
        runCommand(se, [&](Session& x) { OpenFileByName(x, dir.path(name)); });
        ASSERT_EQ(fresh.errors.size(), 1u);
        EXPECT_NE(fresh.errors[0].find(dir.path(name)), std::string::npos) << fresh.errors[0];
        EXPECT_NE(fresh.errors[0].find("読み込めません"), std::string::npos) << fresh.errors[0];
        EXPECT_FALSE(state.DataViewOpen);
        EXPECT_EQ(se.Caption, "Tessel2");
        EXPECT_EQ(se.Menu, MenuState());
        EXPECT_TRUE(se.RecentFiles.empty());
    }
}

// With a dataset open (a drop, a recent file) the new file is read first; only
// then is the open one closed, after its save question.
TEST_F(OpenFile, ADatasetStillOpenIsClosedAfterItsQuestionOnceTheNewFileIsRead) {
    openModifiedDataset();
    writeGridFile(dir.path("new.ts2"), 2, 2, cellCode);
    writeBytes(dir.path("bad.ts2"), "R\r\nV\r\nU\r\n1\r\n2\r\n2\r\n1\r\n1\r\n--------\r\n9\r\n");

    // A file that cannot be read: no question, the dataset and its changes stay.
    runCommand(session, [&](Session& se) { OpenFileByName(se, dir.path("bad.ts2")); });
    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(s.Data[1][1], -5);
    EXPECT_TRUE(s.Modified);

    // Cancel at the question: the dataset stays, the new file is not opened.
    ui.answer(Answer::Cancel);
    runCommand(session, [&](Session& se) { OpenFileByName(se, dir.path("new.ts2")); });
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], "Close|\"old.ts2\" は変更されています。保存しますか？");
    EXPECT_EQ(s.XCount, 4);
    EXPECT_EQ(s.Data[1][1], -5);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(session.Caption, "Tessel2 [old.ts2]");

    // No: the changes go, the new file is the dataset.
    ui.answer(Answer::No);
    runCommand(session, [&](Session& se) { OpenFileByName(se, dir.path("new.ts2")); });
    EXPECT_EQ(s.XCount, 2);
    EXPECT_EQ(s.Data[1][1], 101);
    EXPECT_FALSE(s.Modified);
    EXPECT_FALSE(s.ClosingDataset);
    EXPECT_TRUE(s.DataViewOpen);
    EXPECT_EQ(session.Caption, "Tessel2 [new.ts2]");
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_EQ(readDataFile(dir.path("old.ts2")).values[0], 101);  // not saved
}

TEST_F(OpenFile, AnImportOverAModifiedDatasetAsksFirstAndYesSavesIt) {
    openModifiedDataset();
    const auto fixtures = testing::writeImportFixtures(dir.root());
    ui.answer(Answer::Yes);
    runCommand(session, [&](Session& se) { OpenFileByName(se, fixtures[0].path); });  // a 50 m mesh
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(readDataFile(dir.path("old.ts2")).values[0], -5);
    EXPECT_TRUE(s.MaskActive);
    EXPECT_EQ(session.Caption, datasetCaption(s));
    EXPECT_FALSE(session.Menu.enabled(menu::FileSaveItem));
}

TEST(RecentFiles, TheNewestFirstEachFileOnceAtMostEight) {
    std::vector<std::string> list;
    for (int i = 1; i <= 10; ++i) rememberRecentFile(list, "/d/f" + std::to_string(i) + ".ts2");
    rememberRecentFile(list, "/d/./f5.ts2");
    ASSERT_EQ(list.size(), RecentFileCount);
    EXPECT_EQ(list, (std::vector<std::string>{"/d/f5.ts2", "/d/f10.ts2", "/d/f9.ts2", "/d/f8.ts2", "/d/f7.ts2",
                                              "/d/f6.ts2", "/d/f4.ts2", "/d/f3.ts2"}));
    rememberRecentFile(list, "rel.ts2");
    EXPECT_EQ(list[0], (std::filesystem::current_path() / "rel.ts2").string());
    EXPECT_EQ(recentFileCaption(0, "/data/a&b/c&d.ts2"), "&1 c&&d.ts2  (/data/a&&b)");
}

TEST_F(OpenFile, FilesOpenedImportedAndSavedJoinTheRecentFiles) {
    const auto fixtures = testing::writeImportFixtures(dir.root());
    writeGridFile(dir.path("a.ts2"), 3, 3, cellCode);
    ui.chooseFile(dir.path("a.ts2"));
    runCommand(session, FileOpenItemClick);
    ui.chooseFile(dir.path("b.ts2"));
    runCommand(session, FileSaveAsItemClick);
    EXPECT_EQ(session.RecentFiles, (std::vector<std::string>{dir.path("b.ts2"), dir.path("a.ts2")}));

    runCommand(session, [&](Session& se) { OpenFileByName(se, fixtures[0].path); });  // a 50 m mesh
    EXPECT_TRUE(ui.questions.empty());  // b.ts2 was saved: nothing to ask
    ui.chooseFile(dir.path("m.ts2"));
    runCommand(session, FileSaveAsItemClick);
    EXPECT_EQ(session.RecentFiles,
              (std::vector<std::string>{dir.path("m.ts2"), fixtures[0].path, dir.path("b.ts2"), dir.path("a.ts2")}));
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(OpenFile, ARecentFileThatHasGoneAwayLeavesTheListWithAMessage) {
    writeGridFile(dir.path("here.ts2"), 2, 2, cellCode);
    session.RecentFiles = {dir.path("gone.ts2"), dir.path("here.ts2")};
    runCommand(session, [&](Session& se) { OpenRecentFile(se, dir.path("gone.ts2")); });
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"\"" + dir.path("gone.ts2") +
                                       "\" が見つかりません。最近使ったファイルの一覧から外しました。"});
    EXPECT_EQ(session.RecentFiles, std::vector<std::string>{dir.path("here.ts2")});
    EXPECT_FALSE(s.DataViewOpen);

    runCommand(session, [&](Session& se) { OpenRecentFile(se, dir.path("here.ts2")); });
    EXPECT_EQ(session.Caption, "Tessel2 [here.ts2]");
}

TEST_F(OpenFile, TheSampleIsTheVolcano) {
    session.SampleFile = TESSEL2_SAMPLE_FILE;
    runCommand(session, HelpSampleItemClick);
    ASSERT_TRUE(ui.errors.empty());
    EXPECT_EQ(s.XCount, 61);
    EXPECT_EQ(s.YCount, 87);
    EXPECT_EQ(s.VariableName, "標高");
    EXPECT_EQ(session.Caption, "Tessel2 [volcano.ts2]");
}

}  // namespace
}  // namespace tessel2
