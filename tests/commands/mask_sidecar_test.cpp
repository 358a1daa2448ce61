// The mask travels with the data file: NAME.t2m beside it, written and
// removed by the saves, read by File Open.

#include <gtest/gtest.h>

#include <filesystem>

#include "commands/files/file_commands.h"
#include "commands/files/files_menu.h"
#include "commands/frame/frame_commands.h"
#include "commands/masks/mask_commands.h"
#include "commands/masks/masks_menu.h"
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

// The cells a 4 by 3 dataset's mask leaves out: the right column.
bool outside(int x, int) { return x == 4; }

class MaskSidecar : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    TempDir dir;

    std::string path(const char* name) { return dir.path(name); }
    bool exists(const char* name) { return std::filesystem::exists(path(name)); }

    void open(const char* name) {
        ui.chooseFile(path(name));
        runCommand(session, FileOpenItemClick);
        ASSERT_TRUE(ui.errors.empty()) << ui.errors[0];
    }
    void close() {
        runCommand(session, FileCloseItemClick);
        ASSERT_FALSE(s.DataViewOpen);
    }
    // a.ts2 (4 by 3) opened, with the mask that leaves out the right column in force.
    void openMasked() {
        writeGridFile(path("a.ts2"), 4, 3, cellCode);
        writeGridFile(path("m.ts2"), 4, 3, [](int x, int y) { return outside(x, y) ? -1.0f : 0.0f; }, "マスク");
        open("a.ts2");
        ui.chooseFile(path("m.ts2"));
        runCommand(session, OpenMaskItemClick);
        ASSERT_TRUE(s.MaskActive);
    }
    void expectMaskInForce(bool inForce, const std::string& title = "a.ts2") {
        EXPECT_EQ(s.MaskActive, inForce);
        EXPECT_EQ(session.Caption, "Tessel2 [" + title + "]" + (inForce ? " -masked" : ""));
        EXPECT_EQ(session.Menu.usable(menu::SaveMaskItem), inForce);
        EXPECT_EQ(session.Menu.usable(menu::OpenMaskItem), !inForce);
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 4; ++x) EXPECT_EQ(s.takesPart(x, y), !inForce || !outside(x, y)) << x << "," << y;
    }
};

TEST_F(MaskSidecar, SaveWritesTheMaskBesideTheFileAndOpenPutsItInForce) {
    openMasked();
    runCommand(session, FileSaveItemClick);
    ASSERT_TRUE(exists("a.t2m"));
    // The sidecar is the file Save Mask writes.
    ui.chooseFile(path("saved-mask.ts2"));
    runCommand(session, SaveMaskItemClick);
    EXPECT_EQ(readBytes(path("a.t2m")), readBytes(path("saved-mask.ts2")));
    EXPECT_FALSE(exists("saved-mask.t2m"));  // a mask file carries no mask of its own

    close();
    open("a.ts2");
    expectMaskInForce(true);
    EXPECT_EQ(s.Data[4][3], 403);  // the values are the file's: masked cells keep theirs
    EXPECT_FALSE(s.Modified);
    EXPECT_TRUE(ui.messages.empty());

    // Saved under another name, the mask goes along.
    ui.chooseFile(path("b.ts2"));
    runCommand(session, FileSaveAsItemClick);
    EXPECT_EQ(readBytes(path("b.t2m")), readBytes(path("a.t2m")));
    expectMaskInForce(true, "b.ts2");
}

TEST_F(MaskSidecar, SavingWithoutAMaskRemovesTheStaleOne) {
    openMasked();
    runCommand(session, FileSaveItemClick);
    RemoveMaskItemClick(session);
    runCommand(session, FileSaveItemClick);
    EXPECT_FALSE(exists("a.t2m"));
    EXPECT_TRUE(exists("a.ts2"));

    // Save As over a file whose mask an earlier save left.
    writeGridFile(path("b.t2m"), 4, 3, [](int, int) { return -1.0f; }, "マスク");
    ui.chooseFile(path("b.ts2"));
    runCommand(session, FileSaveAsItemClick);
    EXPECT_FALSE(exists("b.t2m"));
    close();
    open("b.ts2");
    expectMaskInForce(false, "b.ts2");
}

TEST_F(MaskSidecar, ABadSidecarOpensTheDatasetWithoutAMaskAndSaysWhy) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // A mask file's text of x by y cells, all inside.
    const auto maskText = [](int x, int y) {
        std::string text = "R\r\nV\r\nU\r\n1\r\n" + std::to_string(x) + "\r\n" + std::to_string(y) + "\r\n1\r\n1\r\n--------\r\n";
        for (int i = 0; i < x * y; ++i) text += "0\r\n";
        return text;
    };
    const Case cases[] = {
        {"a picture", std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13), "読めません"},
        {"a value missing", maskText(4, 3).substr(0, maskText(4, 3).size() - 3), "読めません"},
        {"other counts", maskText(3, 4), "要素数が一致しません"},
    };
    writeGridFile(path("a.ts2"), 4, 3, cellCode);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path("a.t2m"), c.bytes);
        ui.messages.clear();
        open("a.ts2");
        EXPECT_TRUE(s.DataViewOpen);
        EXPECT_EQ(s.Data[4][3], 403);
        expectMaskInForce(false);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].find(path("a.t2m")), std::string::npos) << ui.messages[0];
        EXPECT_NE(ui.messages[0].find(c.reason), std::string::npos) << ui.messages[0];
        // The sidecar stays as it was until a save.
        EXPECT_EQ(readBytes(path("a.t2m")), c.bytes);
        close();
    }
}

TEST_F(MaskSidecar, AnOperationsResultGetsTheMaskInForce) {
    openMasked();
    s.VariableName2 = "標高・平滑";
    s.UnitName2 = "m";
    ui.chooseFile(path("result.ts2"));
    ASSERT_TRUE(SaveResultFile(session, "平滑化"));
    const DataFile mask = readDataFile(path("result.t2m"));
    EXPECT_EQ(mask.header.VariableName, "マスク");
    EXPECT_EQ(mask.at(4, 2), -1);
    EXPECT_EQ(mask.at(3, 2), 0);

    // A result of other counts has no mask that fits it: none goes along, and
    // one an earlier save left is removed.
    writeGridFile(path("half.t2m"), 2, 1, [](int, int) { return -1.0f; }, "マスク");
    s.XCount2 = 2;
    s.YCount2 = 1;
    ui.chooseFile(path("half.ts2"));
    ASSERT_TRUE(SaveResizedResultFile(session, "リサンプリング"));
    EXPECT_TRUE(exists("half.ts2"));
    EXPECT_FALSE(exists("half.t2m"));
}

}  // namespace
}  // namespace tessel2
