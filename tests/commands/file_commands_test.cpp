/*
 * Tests the commands that open and save the dataset and the helpers that load or save a second
 * grid. Files are written to a temporary folder, chosen through the scripted Ui, and checked by
 * their effect on the state, the caption, the menu and the bytes on disk. The dataset lives in
 * Data with its header, while second files and results use WorkData with the fields ending in 2.
 * The tests hold to one rule throughout: a cancelled, refused or failed command leaves the data
 * and the file's identity as they were.
 */
#include "commands/files/file_commands.h"

#include <gtest/gtest.h>

#include "commands/files/files_menu.h"
#include "core/dataset/data_file.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::cellCode;
using testing::readBytes;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeBytes;
using testing::writeGridFile;

// The commands are mostly called directly; runCommand is used where a failure is expected, so that
// its message can be read from ui.errors.
class FileCommands : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    TempDir dir;

    // A dataset of 4 by 3 opened through File Open.
    void openFixture(const std::string& name = "a.ts2") {
        writeGridFile(dir.path(name), 4, 3, cellCode);
        ui.chooseFile(dir.path(name));
        FileOpenItemClick(session);
        ASSERT_TRUE(ui.errors.empty());
    }
};

TEST_F(FileCommands, FileOpenMakesTheFileTheDataset) {
    s.MaskActive = true;
    // The mask must be cleared over its whole array and not just the new 4 by 3 cells, or old
    // marks would come back with a larger dataset later.
    s.MaskData[1200][1201] = -1;  // outside the new dataset too
    s.ClosingDataset = true;
    writeGridFile(dir.path("a.ts2"), 4, 3, cellCode, "標高", 12.3456789f, 2);
    ui.chooseFile(dir.path("a.ts2"));
    FileOpenItemClick(session);

    ASSERT_EQ(ui.openDialogs.size(), 1u);
    EXPECT_EQ(ui.openDialogs[0].filter, "Tessel2ﾌｧｲﾙ(*ts2)|*ts2");
    EXPECT_EQ(ui.openDialogs[0].fileName, "");
    // The cell width was given as 12.3456789 and returns as 12.34568: the file keeps seven
    // significant digits.
    EXPECT_EQ(s.header(), (Header{"試験", "標高", "m", 1, 4, 3, 12.34568f, 2}));
    EXPECT_EQ(s.Data[4][3], 403);
    EXPECT_EQ(s.Data[1][1], 101);
    EXPECT_EQ(s.MaskData[1200][1201], 0);
    EXPECT_FALSE(s.MaskActive);
    EXPECT_FALSE(s.Modified);
    EXPECT_TRUE(s.DataViewOpen);
    EXPECT_FALSE(s.ClosingDataset);
    EXPECT_EQ(s.DataViewFocus, 0);
    EXPECT_EQ(ui.dataViewsShown, 1);
    EXPECT_EQ(s.FilePath, dir.path("a.ts2"));
    EXPECT_EQ(s.FileTitle, "a.ts2");
    EXPECT_EQ(session.Caption, "Tessel2 [a.ts2]");
    EXPECT_TRUE(session.Menu.enabled(menu::FileSaveItem));
    EXPECT_FALSE(session.Menu.enabled(menu::FileOpenItem));
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(FileCommands, FileOpenCancelledChangesNothing) {
    ui.cancelFileDialog();
    FileOpenItemClick(session);
    EXPECT_EQ(ui.dataViewsShown, 0);
    EXPECT_EQ(session.Menu, MenuState());
    EXPECT_EQ(s.FilePath, "");
}

TEST_F(FileCommands, FileOpenOfABadFileKeepsTheStateAndShowsWhy) {
    s.setHeader({"前", "v", "u", 0, 2, 2, 1, 1});
    s.Data[1][1] = 42;
    writeBytes(dir.path("bad.ts2"), "R\r\nV\r\nU\r\n1\r\n2\r\n2\r\n1\r\n1\r\n--------\r\n9\r\n9\r\n9\r\n");
    ui.chooseFile(dir.path("bad.ts2"));
    runCommand(session, FileOpenItemClick);

    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("bad.ts2"), std::string::npos) << ui.errors[0];
    EXPECT_NE(ui.errors[0].find("13 行目"), std::string::npos) << ui.errors[0];
    // The old header and value survive, so the file has to be read completely before anything in
    // the state is replaced.
    EXPECT_EQ(s.header(), (Header{"前", "v", "u", 0, 2, 2, 1, 1}));
    EXPECT_EQ(s.Data[1][1], 42);
    EXPECT_EQ(s.FilePath, "");
    EXPECT_EQ(ui.dataViewsShown, 0);
    EXPECT_EQ(session.Menu, MenuState());
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_EQ(ui.frameRefreshes, 1);
}

TEST_F(FileCommands, FileSaveWritesTheDatasetToItsPath) {
    openFixture();
    // A fraction of a power of two is exact as a float and short as text, so it can be compared
    // without tolerance.
    s.Data[2][2] = -0.25f;
    s.Modified = true;
    FileSaveItemClick(session);
    EXPECT_FALSE(s.Modified);
    const DataFile back = readDataFile(dir.path("a.ts2"));
    EXPECT_EQ(back.at(2, 2), -0.25f);
    EXPECT_EQ(back.header, s.header());
    EXPECT_EQ(session.Caption, "Tessel2 [a.ts2]");
}

TEST_F(FileCommands, FileSaveAsProposesTheCurrentPathAndRenamesTheDataset) {
    openFixture();
    // The mask adds -masked to the caption but must not reach the file: the bytes of b.ts2 equal
    // those of the unmasked a.ts2.
    s.MaskActive = true;
    s.Modified = true;
    ui.chooseFile(dir.path("b.ts2"));
    FileSaveAsItemClick(session);
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_EQ(ui.saveDialogs[0].fileName, dir.path("a.ts2"));
    EXPECT_EQ(ui.saveDialogs[0].defaultExt, "ts2");
    EXPECT_EQ(ui.saveDialogs[0].filter, "Tessel2ﾌｧｲﾙ(*ts2)|*ts2");
    EXPECT_EQ(readBytes(dir.path("b.ts2")), readBytes(dir.path("a.ts2")));
    EXPECT_EQ(s.FileTitle, "b.ts2");
    EXPECT_EQ(session.Caption, "Tessel2 [b.ts2] -masked");
    EXPECT_FALSE(s.Modified);
}

TEST_F(FileCommands, FileSaveAsCancelledOrFailedKeepsTheFileIdentity) {
    openFixture();
    s.Modified = true;
    ui.cancelFileDialog();
    FileSaveAsItemClick(session);
    // The folder does not exist, so this save fails after a name was chosen. The new name may be
    // taken over only once the file is written.
    ui.chooseFile(dir.path("no/such/folder/b.ts2"));
    runCommand(session, FileSaveAsItemClick);
    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(s.FilePath, dir.path("a.ts2"));
    EXPECT_EQ(session.Caption, "Tessel2 [a.ts2]");
    EXPECT_TRUE(s.Modified);
}

TEST_F(FileCommands, SaveResultFileForcesTheTs2ExtensionAndKeepsTheDataset) {
    openFixture();
    s.Modified = true;
    s.VariableName2 = "標高・平滑";
    s.UnitName2 = "m";
    s.WorkData[4][3] = 7.5f;
    // The extension is appended, not swapped, so result.txt becomes result.txt.ts2.
    ui.chooseFile(dir.path("result.txt"));
    EXPECT_TRUE(SaveResultFile(session, "平滑化"));
    EXPECT_EQ(ui.saveDialogs.back().fileName, "");
    const DataFile result = readDataFile(dir.path("result.txt.ts2"));
    // The result mixes two sources: names and values come from VariableName2, UnitName2 and
    // WorkData, the counts and cell sizes from the dataset.
    EXPECT_EQ(result.header, (Header{"試験", "標高・平滑", "m", 1, 4, 3, 10, 10}));
    EXPECT_EQ(result.at(4, 3), 7.5f);
    // The dataset's own unsaved changes are still unsaved.
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(s.FilePath, dir.path("a.ts2"));
    EXPECT_EQ(session.Caption, "Tessel2 [a.ts2]");

    ui.cancelFileDialog();
    EXPECT_FALSE(SaveResultFile(session, "平滑化"));
}

TEST_F(FileCommands, SaveResizedResultFileWritesTheSecondCounts) {
    openFixture();
    s.VariableName2 = "標高";
    s.UnitName2 = "m";
    // Differ from the dataset's 4 by 3 on purpose: the file must hold 2 * 1 = 2 values, not 12.
    s.XCount2 = 2;
    s.YCount2 = 1;
    s.WorkData[1][1] = 1;
    s.WorkData[2][1] = 2;
    ui.chooseFile(dir.path("half.ts2"));
    EXPECT_TRUE(SaveResizedResultFile(session, "リサンプリング"));
    // Compared as bytes to fix the format itself: names in Shift-JIS, lines ended by CR LF, and
    // the cell sizes still the dataset's 10.
    EXPECT_EQ(readBytes(dir.path("half.ts2")),
              "\x8E\x8E\x8C\xB1\r\n\x95\x57\x8D\x82\r\nm\r\n1\r\n2\r\n1\r\n10\r\n10\r\n--------\r\n1\r\n2\r\n");
}

TEST_F(FileCommands, LoadSecondFileNeedsTheDatasetsCounts) {
    openFixture();
    writeGridFile(dir.path("same.ts2"), 4, 3, [](int x, int y) { return float(x * y); }, "人口");
    ui.chooseFile(dir.path("same.ts2"));
    EXPECT_TRUE(LoadSecondFile(session));
    EXPECT_EQ(s.VariableName2, "人口");
    EXPECT_EQ(s.WorkData[4][3], 12);

    // Also 12 cells, but 3 by 4 instead of 4 by 3, so the counts must be compared axis by axis and
    // not by their product.
    writeGridFile(dir.path("other.ts2"), 3, 4, cellCode, "別");
    ui.chooseFile(dir.path("other.ts2"));
    EXPECT_FALSE(LoadSecondFile(session));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"要素数が一致しません。"});
    EXPECT_EQ(s.VariableName2, "人口");  // a file that does not fit is not used
    EXPECT_EQ(s.WorkData[4][3], 12);

    ui.cancelFileDialog();
    EXPECT_FALSE(LoadSecondFile(session));
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(s.DialogCancelled);  // the answer is returned, not left in the state
}

TEST_F(FileCommands, LoadDrapeFileEnlargesByACommonFactor) {
    // The factor is 200 / 50 = 4 on both axes, so cells 1 to 4 repeat the file's cell 1 and cell 5
    // starts its cell 2. Cells 197 and 200 both fall in the last one, 50.
    s.setHeader({"", "", "", 0, 200, 200, 10, 10});
    writeGridFile(dir.path("k4.ts2"), 50, 50, cellCode);
    ui.chooseFile(dir.path("k4.ts2"));
    LoadDrapeFile(session);
    EXPECT_FALSE(s.DialogCancelled);
    EXPECT_EQ(s.WorkData[1][1], cellCode(1, 1));
    EXPECT_EQ(s.WorkData[4][4], cellCode(1, 1));
    EXPECT_EQ(s.WorkData[5][4], cellCode(2, 1));
    EXPECT_EQ(s.WorkData[200][197], cellCode(50, 50));

    // 200 is no whole multiple of 60, and 100 by 50 would need factor 2 across and 4 down; both
    // are refused.
    for (auto [x2, y2] : {std::pair{60, 60}, std::pair{100, 50}}) {
        // LoadDrapeFile reports a refusal through this flag, unlike LoadSecondFile, so it must be
        // cleared or the second pass would see the first one's answer.
        s.DialogCancelled = false;
        writeGridFile(dir.path("misfit.ts2"), x2, y2, cellCode);
        ui.chooseFile(dir.path("misfit.ts2"));
        LoadDrapeFile(session);
        EXPECT_TRUE(s.DialogCancelled) << x2 << "x" << y2;
        EXPECT_EQ(ui.messages.back(), "要素数が一致しません。");
    }
    EXPECT_EQ(s.WorkData[200][197], cellCode(50, 50));
}

TEST_F(FileCommands, LoadInsertFileTakesAnySize) {
    openFixture();
    // Larger than the dataset on both axes, which LoadSecondFile would refuse; here the size goes
    // to XCount2 and YCount2.
    writeGridFile(dir.path("big.ts2"), 7, 9, cellCode, "挿入");
    ui.chooseFile(dir.path("big.ts2"));
    LoadInsertFile(session);
    EXPECT_FALSE(s.DialogCancelled);
    EXPECT_EQ(s.XCount2, 7);
    EXPECT_EQ(s.YCount2, 9);
    EXPECT_EQ(s.WorkData[7][9], cellCode(7, 9));
    EXPECT_EQ(s.XCount, 4);  // the dataset is untouched
}

TEST_F(FileCommands, SecondFileErrorsLeaveWorkDataAsItWas) {
    openFixture();
    s.WorkData[1][1] = 5;
    // The count 5000 is over the limit of 1200 and no values follow. The message must be about the
    // count, so it is checked before any values are read.
    writeBytes(dir.path("huge.ts2"), "R\r\nV\r\nU\r\n1\r\n5000\r\n3\r\n1\r\n1\r\n--------\r\n");
    ui.chooseFile(dir.path("huge.ts2"));
    runCommand(session, LoadInsertFile);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("1～1200"), std::string::npos) << ui.errors[0];
    EXPECT_EQ(s.WorkData[1][1], 5);
    EXPECT_EQ(s.XCount2, 0);
}

}  // namespace
}  // namespace tessel2
