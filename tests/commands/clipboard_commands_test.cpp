/*
 * Runs copy, paste and file insert through runCommand and checks what they leave in the state and
 * the scripted UI. The UI supplies the selection, clipboard and dialog answers; the commands
 * change s.Data, which is indexed [x][y] from 1 with a border around the cells. Success should
 * show as changed cells, one redraw of the grid and Modified set, while a refusal should leave
 * cells and Modified alone. busyDepth back at 0 shows that a busy state begun by a command was
 * also ended.
 */
#include "commands/masks/clipboard_commands.h"

#include <gtest/gtest.h>

#include "commands/dataview/data_view_commands.h"
#include "commands/files/file_insert_command.h"
#include "commands/files/files_menu.h"
#include "commands/frame/main_menu.h"
#include "commands/imports/imports_menu.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::cellCode;
using testing::fillDataset;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeBytes;
using testing::writeGridFile;

// Each cell holds its own address, so an untouched cell can be told by its value: 707 is column 7,
// row 7. The session refers to s and ui and is therefore declared after them.
class ClipboardCommands : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    TempDir dir;

    // A 10 by 10 dataset of 100 x + y, open, the grid focused.
    void SetUp() override {
        fillDataset(s, 10, 10, cellCode);
        s.DataViewOpen = true;
        s.DataViewFocus = DataGridFocus;
        EnableDatasetMenus(session.Menu, false, false);
        DataViewActivated(session.Menu);
    }
};

TEST_F(ClipboardCommands, CopyPutsTheSelectedBlockOnTheClipboard) {
    s.Data[3][4] = 1;
    s.Data[4][4] = 2;
    s.Data[3][5] = 3;
    s.Data[4][5] = 4.5f;
    // Left, top, right, bottom: columns 3 to 4 of rows 4 to 5. A clipboard line is a row, so
    // Data[4][4] follows Data[3][4] on the first line.
    ui.selection = {3, 4, 4, 5};
    runCommand(session, CopyItemClick);
    EXPECT_EQ(ui.clipboard, "1\t2\r\n3\t4.5\r\n");
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(ClipboardCommands, PasteStoresTheBlockFromTheSelectedCell) {
    ui.clipboard = "1\t2\r\n3\t4.5\r\n";
    // A single selected cell is enough: it gives the top left corner, and the text gives the size
    // of the block.
    ui.selection = {5, 7, 5, 7};
    runCommand(session, PasteItemClick);
    EXPECT_EQ(s.Data[5][7], 1);
    EXPECT_EQ(s.Data[6][7], 2);
    EXPECT_EQ(s.Data[5][8], 3);
    EXPECT_EQ(s.Data[6][8], 4.5f);
    // The cells just below and just right of the 2 x 2 block keep their codes.
    EXPECT_EQ(s.Data[7][7], 707);
    EXPECT_EQ(s.Data[5][9], 509);
    EXPECT_EQ(ui.allCellsShown, 1);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(s.XCount, 10);
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(ClipboardCommands, PasteIsClippedAtTheGridsEdges) {
    // An editor's text: LF line ends, none after the last value.
    ui.clipboard = "1\t2\t3\n4\t5\t6\n7\t8\t9";
    // From column 9, row 10 of a 10 x 10 grid only the values 1 and 2 fit; 3 would fall in column
    // 11, and the other two lines below row 10.
    ui.selection = {9, 10, 10, 10};
    runCommand(session, PasteItemClick);
    EXPECT_EQ(s.Data[9][10], 1);
    EXPECT_EQ(s.Data[10][10], 2);
    EXPECT_EQ(s.Data[9][9], 909);
    EXPECT_EQ(s.Data[11][10], 0) << "the border stays";
    EXPECT_TRUE(s.Modified);
}

TEST_F(ClipboardCommands, ATextThatIsNoBlockOfNumbersIsRefusedWhole) {
    ui.clipboard = "1\t2\r\n3\tx\r\n";
    ui.selection = {1, 1, 1, 1};
    runCommand(session, PasteItemClick);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("2 行 2 列目"), std::string::npos) << ui.errors[0];
    // 1, 2 and 3 are good numbers that come before the bad one, so old values here show that the
    // text is checked in full before a cell is stored.
    EXPECT_EQ(s.Data[1][1], 101);
    EXPECT_EQ(s.Data[2][1], 201);
    EXPECT_EQ(ui.allCellsShown, 0);
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(ClipboardCommands, OnAHeaderFieldTheFieldCopiesAndPastesItself) {
    ui.clipboard = "5\t6\r\n";
    s.DataViewFocus = static_cast<int>(DataViewField::UnitName);
    runCommand(session, CopyItemClick);
    runCommand(session, PasteItemClick);
    // With a header field focused the command hands over to the field, here number 2. The scripted
    // UI merely records this, so its clipboard text stays as it was.
    EXPECT_EQ(ui.fieldCopies, std::vector<int>{2});
    EXPECT_EQ(ui.fieldPastes, std::vector<int>{2});
    EXPECT_EQ(ui.clipboard, "5\t6\r\n");
    EXPECT_EQ(s.Data[1][1], 101);
    EXPECT_EQ(ui.allCellsShown, 0);
    EXPECT_TRUE(s.Modified);
}

TEST_F(ClipboardCommands, FileInsertWritesTheFileFromTheSelectedCellOn) {
    // Names and sizes differ from the open dataset's, so a header taken over from the file would
    // show. The file's first cell is 1000 + 10 + 1 = 1011.
    writeGridFile(dir.path("block.ts2"), 3, 3, [](int x, int y) { return 1000.0f + 10 * x + y; }, "他", 99, 99);
    ui.selection = {9, 1, 9, 1};  // (XCount - 1, 1)
    ui.chooseFile(dir.path("block.ts2"));
    runCommand(session, FileInsertItemClick);

    EXPECT_EQ(ui.messages, std::vector<std::string>{"貼り込むファイルを開いてください。"});
    EXPECT_EQ(s.Data[9][1], 1011);
    EXPECT_EQ(s.Data[10][1], 1021);
    EXPECT_EQ(s.Data[9][3], 1013);
    EXPECT_EQ(s.Data[10][3], 1023);
    EXPECT_EQ(s.Data[11][1], 0) << "the third column of the file is dropped";
    EXPECT_EQ(s.Data[9][4], 904);
    // Three rows are written, 1 to 3; row 4 and column 8 lie just outside the block.
    EXPECT_EQ(s.Data[8][1], 801);
    EXPECT_EQ(s.header(), (Header{"試験", "標高", "m", 1, 10, 10, 10, 10})) << "the file's header is not used";
    EXPECT_EQ(ui.allCellsShown, 1);
    EXPECT_TRUE(s.Modified);
    // The menu step after File Insert.
    for (MenuId id : {menu::FileSaveItem, menu::FileSaveAsItem, menu::FileSavePicItem, menu::FileInsertItem,
                      menu::EditItem, menu::DrawItem, menu::OpeItem, menu::StatItem})
        EXPECT_TRUE(session.Menu.enabled(id)) << id.name;
    for (MenuId id : {menu::FileNewItem, menu::FileOpenItem, menu::FileImportItem})
        EXPECT_FALSE(session.Menu.enabled(id)) << id.name;
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(ClipboardCommands, FileInsertCancelledOrFailedChangesNothing) {
    const MenuState before = session.Menu;
    s.DialogCancelled = true;  // left over from an earlier command
    ui.cancelFileDialog();
    runCommand(session, FileInsertItemClick);
    // The stale flag must be cleared by the command, or a later one could take it for a cancel of
    // its own.
    EXPECT_FALSE(s.DialogCancelled);

    writeBytes(dir.path("bad.ts2"), "R\r\nV\r\nU\r\n1\r\n2\r\n1\r\n1\r\n1\r\n--------\r\n5\r\n");
    ui.chooseFile(dir.path("bad.ts2"));
    // The file breaks off after one value, 5. The read fails before the grid is touched, so cell
    // (1, 1) still holds 101 and the menu equals the copy taken at the start.
    runCommand(session, FileInsertItemClick);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("bad.ts2"), std::string::npos) << ui.errors[0];

    EXPECT_EQ(s.Data[1][1], 101);
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(ui.allCellsShown, 0);
    EXPECT_EQ(session.Menu, before);
}

TEST_F(ClipboardCommands, FileInsertWithoutADatasetDoesNothing) {
    s.DataViewOpen = false;
    runCommand(session, FileInsertItemClick);  // nothing is asked: no answer is queued
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.openDialogs.empty());
    EXPECT_FALSE(s.Modified);
}

}  // namespace
}  // namespace tessel2
