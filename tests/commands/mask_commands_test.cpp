/*
 * Runs the commands that draw, save, open and remove a mask against a 10 by 10 dataset, with a
 * scripted user interface in place of windows. A test first queues the clicks or the file choice
 * in ui, then runs the command, which takes them as the user's answers. It then checks three
 * things that have to agree: the cells of s.MaskData, where a negative value leaves the cell out,
 * the window caption, and which mask items the menu offers. Refused and cancelled commands are
 * checked for what they leave untouched as well as for what they report.
 */
#include "commands/masks/mask_commands.h"

#include <gtest/gtest.h>

#include "commands/masks/masks_menu.h"
#include "core/dataset/data_file.h"
#include "core/text/cp932.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::cellCode;
using testing::fillDataset;
using testing::readBytes;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeBytes;
using testing::writeGridFile;
using MaskClick = ScriptedUi::MaskClick;

// A triangle whose corners lie beyond the picture (the button is released
// after a drag out of it): it holds the whole drawing.
const std::vector<MaskClick> AroundThePicture{{0, 0}, {800, 0}, {0, 800, true}};
// A triangle over the upper left half of a 10 by 10 km dataset: vertices
// (0, 0), (10, 0), (0, 10) km.
const std::vector<MaskClick> UpperLeftHalf{{20, 20}, {380, 20}, {20, 380, true}};

class MaskCommands : public ::testing::Test {
protected:
    // Declaration order matters: session is built from s and ui, so both have to be constructed
    // before it.
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    TempDir dir;

    // A 10 by 10 dataset of 10 by 10 km, open and unmasked.
    void SetUp() override {
        fillDataset(s, 10, 10, cellCode);
        s.DataViewOpen = true;
        EnableDatasetMenus(session.Menu, true, false);
        session.Caption = datasetCaption(s);
    }

    // Counts any negative value, not just -1, because a mask opened from a data file keeps that
    // file's numbers. Cells beyond XCount by YCount are not looked at.
    int cellsOutside() const {
        int n = 0;
        for (int y = 1; y <= s.YCount; ++y)
            for (int x = 1; x <= s.XCount; ++x) n += s.MaskData[x][y] < 0;
        return n;
    }

    // New and Open are usable exactly when Save and Remove are not. The busy depth has to be back
    // at 0 whether the command succeeded, failed or was cancelled.
    void expectMasked(bool masked) {
        EXPECT_EQ(s.MaskActive, masked);
        EXPECT_EQ(session.Caption, masked ? "Tessel2 [a.ts2] -masked" : "Tessel2 [a.ts2]");
        EXPECT_EQ(session.Menu.usable(menu::NewMaskItem), !masked);
        EXPECT_EQ(session.Menu.usable(menu::OpenMaskItem), !masked);
        EXPECT_EQ(session.Menu.usable(menu::SaveMaskItem), masked);
        EXPECT_EQ(session.Menu.usable(menu::RemoveMaskItem), masked);
        EXPECT_EQ(ui.busyDepth, 0);
    }

    // A failed ASSERT returns from this helper only; the calling test carries on with its own
    // checks.
    void drawMask(const std::vector<MaskClick>& clicks) {
        ui.answerNewMask(clicks);
        runCommand(session, NewMaskItemClick);
        ASSERT_TRUE(ui.errors.empty()) << ui.errors[0];
    }
};

TEST_F(MaskCommands, NewMaskKeepsTheCellsInsideThePolygon) {
    struct Case {
        const char* what;
        std::vector<MaskClick> clicks;
        int outside;
    };
    // In the last case a cell's centre is at (x - 0.5, y - 0.5) km and the slanted side is where
    // the two add up to 10. Cells with x + y of 10 or less are inside, 9 + 8 + ... + 1 = 45 of
    // them, which leaves 55 out, the ten on the diagonal included.
    const Case cases[] = {
        {"a single right click holds no cell", {{200, 200, true}}, 100},
        {"a triangle around the picture masks nothing out", AroundThePicture, 0},
        {"the upper left half: the cells on the diagonal are out", UpperLeftHalf, 55},
    };
    for (const Case& c : cases) {
        // Fills the dataset afresh, so that no case sees the mask cells of the one before.
        SetUp();
        ui.maskPictures.clear();
        drawMask(c.clicks);
        EXPECT_EQ(cellsOutside(), c.outside) << c.what;
        expectMasked(true);
        EXPECT_FALSE(s.DialogCancelled);
        ASSERT_EQ(ui.maskPictures.size(), 1u);
        EXPECT_EQ(ui.maskPictures[0].width(), 400);
        EXPECT_EQ(ui.maskMessages.back(), "よろしいですか？");
        RemoveMaskItemClick(session);
    }
    // The upper left half: a cell is in when its centre lies above the diagonal.
    drawMask(UpperLeftHalf);
    // The centre of (9, 1) adds up to 8.5 + 0.5 = 9 km and is inside; that of (10, 1) adds up to
    // 10, lies on the side itself and is out. (5, 5) and (6, 5) are the same pair in the middle of
    // the diagonal.
    EXPECT_EQ(s.MaskData[1][1], 0);
    EXPECT_EQ(s.MaskData[9][1], 0);
    EXPECT_EQ(s.MaskData[10][1], -1);
    EXPECT_EQ(s.MaskData[5][5], 0);
    EXPECT_EQ(s.MaskData[6][5], -1);
}

// Cancelling also clears what MaskData held before: the -1 set here must be gone afterwards, not
// merely ignored. DialogCancelled has to be false again once the command is over.
TEST_F(MaskCommands, CancelLeavesTheDatasetUnmasked) {
    s.MaskData[3][3] = -1;  // left over from before
    ui.answerNewMask(UpperLeftHalf, false);
    runCommand(session, NewMaskItemClick);
    EXPECT_EQ(cellsOutside(), 0);
    EXPECT_FALSE(s.DialogCancelled);
    expectMasked(false);
}

// With a width of 0 km the refusal comes before the mask cells are cleared, so the 5 survives,
// unlike the leftover value in the cancel test.
TEST_F(MaskCommands, ExtentsThatGiveNoPictureAreRefusedBeforeAnythingChanges) {
    s.XSizeKm = 0;
    s.MaskData[3][3] = 5;
    runCommand(session, NewMaskItemClick);  // no window is shown: none is answered
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("マスクを描けません"), std::string::npos) << ui.errors[0];
    EXPECT_EQ(s.MaskData[3][3], 5);
    EXPECT_EQ(s.MaskData[1][1], 0);
    EXPECT_TRUE(ui.maskPictures.empty());
    EXPECT_EQ(ui.busyDepth, 0);
    expectMasked(false);
}

TEST_F(MaskCommands, SaveRemoveAndOpenRestoreTheSameCells) {
    drawMask(UpperLeftHalf);
    Grid drawn;
    // Copies the whole grid, since removing the mask below overwrites MaskData.
    drawn.array() = s.MaskData.array();

    ui.chooseFile(dir.path("mask.ts2"));
    runCommand(session, SaveMaskItemClick);
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_EQ(ui.saveDialogs[0].filter, "Tessel2ﾌｧｲﾙ(*ts2)|*ts2");
    EXPECT_EQ(ui.saveDialogs[0].defaultExt, "ts2");
    EXPECT_EQ(ui.saveDialogs[0].fileName, "");
    const std::string bytes = readBytes(dir.path("mask.ts2"));
    // The dashes and their line end are 10 bytes, so the header ends 10 past the find. The file is
    // CP932, hence the conversion before comparing; the values after it are plain ASCII, and four
    // lines of "0" take 12 bytes.
    EXPECT_EQ(cp932ToUtf8(bytes.substr(0, bytes.find("--------") + 10)),
              "試験\r\nマスク\r\n\r\n1\r\n10\r\n10\r\n10\r\n10\r\n--------\r\n");
    EXPECT_EQ(bytes.substr(bytes.find("--------") + 10, 12), "0\r\n0\r\n0\r\n0\r\n");
    EXPECT_NE(bytes.find("\r\n-1\r\n"), std::string::npos);
    expectMasked(true);

    // A cell far outside the 10 by 10 dataset, which cellsOutside() does not count. Removing the
    // mask has to clear the whole grid, not just the dataset's part.
    s.MaskData[1201][1201] = -1;
    RemoveMaskItemClick(session);
    EXPECT_EQ(cellsOutside(), 0);
    EXPECT_EQ(s.MaskData[1201][1201], 0);
    expectMasked(false);

    ui.chooseFile(dir.path("mask.ts2"));
    runCommand(session, OpenMaskItemClick);
    EXPECT_TRUE(s.MaskData.array() == drawn.array());
    expectMasked(true);
    EXPECT_EQ(ui.openDialogs[0].filter, "Tessel2ﾌｧｲﾙ(*ts2)|*ts2");

    // The next Open Mask proposes the file chosen last time.
    RemoveMaskItemClick(session);
    ui.cancelFileDialog();
    runCommand(session, OpenMaskItemClick);
    EXPECT_EQ(ui.openDialogs[1].fileName, dir.path("mask.ts2"));
    expectMasked(false);
}

// The file has -2.5 where x > y, which is 9 + 8 + ... + 1 = 45 of the 100 cells. The values are
// taken over as they are, so 7 means inside just as 0 does.
TEST_F(MaskCommands, AnyDataFileOfTheDatasetsSizeServesAsMask) {
    writeGridFile(dir.path("heights.ts2"), 10, 10, [](int x, int y) { return x > y ? -2.5f : 7.0f; });
    ui.chooseFile(dir.path("heights.ts2"));
    runCommand(session, OpenMaskItemClick);
    EXPECT_EQ(cellsOutside(), 45);
    EXPECT_EQ(s.MaskData[1][1], 7.0f);
    expectMasked(true);
}

// The two refusals take different ways: a wrong size (10 by 9) is a plain message, an unreadable
// file an error that names it. In bad.ts2 the second of the 100 values is not a number. The 3 in
// MaskData shows that neither attempt wrote to the mask.
TEST_F(MaskCommands, OpenMaskOfAnotherSizeOrABadFileChangesNothing) {
    writeGridFile(dir.path("small.ts2"), 10, 9, cellCode);
    writeBytes(dir.path("bad.ts2"), "R\r\nV\r\nU\r\n1\r\n10\r\n10\r\n1\r\n1\r\n--------\r\n0\r\nx\r\n");
    s.MaskData[2][2] = 3;
    ui.chooseFile(dir.path("small.ts2"));
    runCommand(session, OpenMaskItemClick);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"要素数が一致しません。"});

    ui.chooseFile(dir.path("bad.ts2"));
    runCommand(session, OpenMaskItemClick);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("bad.ts2"), std::string::npos) << ui.errors[0];

    EXPECT_EQ(s.MaskData[2][2], 3);
    EXPECT_EQ(s.MaskData[1][1], 0);
    expectMasked(false);
}

// The folder does not exist, so the file cannot be created. The mask stays in force with its 55
// cells out, and the user can save it elsewhere.
TEST_F(MaskCommands, SaveMaskThatFailsNamesTheFileAndKeepsTheMask) {
    drawMask(UpperLeftHalf);
    const std::string path = dir.path("no such folder/mask.ts2");
    ui.chooseFile(path);
    runCommand(session, SaveMaskItemClick);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("mask.ts2"), std::string::npos) << ui.errors[0];
    EXPECT_EQ(cellsOutside(), 55);
    expectMasked(true);
}

}  // namespace
}  // namespace tessel2
