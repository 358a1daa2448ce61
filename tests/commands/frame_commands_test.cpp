/*
 * Tests the frame's commands for new, close, exit and help, and the way the menu and caption
 * follow them. The commands run through runCommand on a program without windows, with questions
 * answered in advance and the closing of windows only recorded. New and open bring a dataset up;
 * close and exit first ask about unsaved changes, and a cancel or a failed save at that point
 * keeps everything. The ClosingDataset flag links the steps: a completed File Close leaves it set
 * so that late window events are ignored, and the next new or open clears it.
 */
#include "commands/frame/frame_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <utility>
#include <vector>
#include <sstream>

#include "commands/dataview/data_view_commands.h"
#include "commands/files/file_commands.h"
#include "commands/files/files_menu.h"
#include "commands/frame/command_table.h"
#include "commands/frame/help_menu.h"
#include "commands/imports/imports_menu.h"
#include "commands/maps/plane_maps_menu.h"
#include "commands/masks/masks_menu.h"
#include "commands/ops/ops_menu.h"
#include "commands/stats/stats_menu.h"
#include "core/dataset/data_file.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::cellCode;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeGridFile;

// A program without windows: the state, a scripted Ui whose Data View runs
// its close handlers, and a folder for files.
struct Desk {
    AppState s;
    ScriptedUi ui;
    // Refers to s and ui, which must therefore be declared first.
    Session session{s, ui};
    TempDir dir;

    // The scripted Data View needs the session to run its close handlers. As ui then points into
    // this same Desk, a Desk must not be copied or moved.
    Desk() { ui.session = &session; }

    // Queues the size before the command asks for it. The new dataset counts as modified, so
    // closing it later brings up the save question.
    void fileNew(int x = 3, int y = 2) {
        ui.answer(std::optional<ArraySize>(ArraySize{x, y}));
        runCommand(session, FileNewItemClick);
    }
    // Unlike fileNew this leaves an unmodified dataset backed by a file, so closing it asks
    // nothing.
    void fileOpen(const std::string& name = "a.ts2") {
        writeGridFile(dir.path(name), 4, 3, cellCode);
        ui.chooseFile(dir.path(name));
        runCommand(session, FileOpenItemClick);
    }
    // The items a user can choose now, by short names, in menu order.
    std::string usableItems() const {
        static const std::vector<std::pair<MenuId, const char*>> probes = {
            {menu::FileNewItem, "New"},           {menu::FileOpenItem, "Open"},
            {menu::FileCloseItem, "Close"},       {menu::FileSaveItem, "Save"},
            {menu::FileSaveAsItem, "SaveAs"},     {menu::FileSavePicItem, "SavePic"},
            {menu::FileInsertItem, "Insert"},     {menu::ImportGSI50Item, "Import"},
            {menu::NewMaskItem, "NewMask"},       {menu::OpenMaskItem, "OpenMask"},
            {menu::SaveMaskItem, "SaveMask"},     {menu::RemoveMaskItem, "RemoveMask"},
            {menu::FileExitItem, "Exit"},         {menu::CopyItem, "Copy"},
            {menu::PasteItem, "Paste"},           {menu::DrawPlaneMapGrayItem, "Draw"},
            {menu::OpeSmoothItem, "Ope"},         {menu::OpeDistanceItem, "Distance"},
            {menu::HistogramItem, "Stat"},        {menu::HelpAboutItem, "About"}};
        std::string names;
        for (const auto& [id, name] : probes)
            if (session.Menu.usable(id)) names += std::string(names.empty() ? "" : " ") + name;
        return names;
    }
};

// Tests can use the Desk's members directly; those that loop over cases make a new Desk for each,
// so that no state passes from one case to the next.
class FrameCommands : public ::testing::Test, public Desk {};

// The menu state machine and the caption, driven through the commands and
// the window events as the program drives them.
TEST_F(FrameCommands, MenuStatesAndCaptionsFollowTheCommands) {
    // The steps are the words used in the cases. The last one queues its own Cancel, so it needs a
    // modified dataset: after new the question comes up, after open the answer would stay unused
    // and fail the check at the end.
    const std::map<std::string, std::function<void(Desk&)>> steps = {
        {"new", [](Desk& t) { t.fileNew(); }},
        {"open", [](Desk& t) { t.fileOpen(); }},
        {"activate", [](Desk& t) { runCommand(t.session, DataViewFormActivate); }},
        {"deactivate", [](Desk& t) { runCommand(t.session, DataViewFormDeactivate); }},
        {"viewDrawn", [](Desk& t) { PictureViewShown(t.session.Menu); }},
        {"planeActivated", [](Desk& t) { PlaneViewActivated(t.session.Menu); }},
        {"close", [](Desk& t) { runCommand(t.session, FileCloseItemClick); }},
        {"closeDataView", [](Desk& t) { t.ui.closeDataView(); }},
        {"cancelClose",
         [](Desk& t) {
             t.ui.answer(Answer::Cancel);
             runCommand(t.session, FileCloseItemClick);
         }},
    };
    // Close is usable even with no dataset. A dataset turns New, Open and Import off and the save,
    // mask, drawing and statistics items on; an active Data View adds Copy and Paste.
    const std::string start = "New Open Close Insert Import Exit About";
    const std::string dataset = "Close Save SaveAs Insert NewMask OpenMask Exit Draw Ope Stat About";
    const std::string active = "Close Save SaveAs Insert NewMask OpenMask Exit Copy Paste Draw Ope Stat About";
    struct Case {
        std::string commands;
        std::string usable;
        std::string caption;
    };
    // The order of events counts. After activate then viewDrawn Save Picture is on beside Copy and
    // Paste, but after viewDrawn then activate it is off again, because activating the Data View
    // turns it off. In the case of close then activate the menu stays at the start, while a new in
    // between makes activate work again.
    const Case cases[] = {
        {"", start, "Tessel2"},
        {"new", dataset, "Tessel2 [Untitled.ts2]"},
        {"new activate", active, "Tessel2 [Untitled.ts2]"},
        {"open activate deactivate", dataset, "Tessel2 [a.ts2]"},
        {"open activate viewDrawn", "Close Save SaveAs SavePic Insert NewMask OpenMask Exit Copy Paste Draw Ope Stat About",
         "Tessel2 [a.ts2]"},
        {"open viewDrawn activate", active, "Tessel2 [a.ts2]"},
        {"open planeActivated", "Close Save SaveAs SavePic Insert NewMask OpenMask Exit Draw Ope Distance Stat About",
         "Tessel2 [a.ts2]"},
        {"open activate close", start, "Tessel2"},
        {"open viewDrawn close", start, "Tessel2"},
        // Closing the Data View itself leaves Save Picture as it was.
        {"open viewDrawn closeDataView", "New Open Close SavePic Insert Import Exit About", "Tessel2"},
        // While File Close has run, activating leaves the menu alone.
        {"open close activate", start, "Tessel2"},
        {"new activate cancelClose", active, "Tessel2 [Untitled.ts2]"},
        {"open close new activate", active, "Tessel2 [Untitled.ts2]"},
        {"new close open", dataset, "Tessel2 [a.ts2]"},
    };
    for (const Case& c : cases) {
        Desk t;
        std::istringstream names(c.commands);
        for (std::string name; names >> name;) {
            // Asked only for a modified dataset, so the answer is queued only then; otherwise it
            // would be left over and fail the last check.
            if (name == "close" && t.s.Modified) t.ui.answer(Answer::No);
            steps.at(name)(t);
        }
        EXPECT_EQ(t.usableItems(), c.usable) << c.commands;
        EXPECT_EQ(t.session.Caption, c.caption) << c.commands;
        EXPECT_TRUE(t.ui.errors.empty()) << c.commands;
        EXPECT_TRUE(t.ui.answers.empty()) << c.commands;
    }
}

TEST_F(FrameCommands, FileNewMakesAnEmptyModifiedDataset) {
    s.setHeader({"前", "標高", "m", 1, 5, 5, 3, 3});
    s.Data[1][1] = 7;
    // With counts 3 by 2 the cell (4, 3) lies outside on both axes. Data is cleared only within
    // the new counts, whereas the mask is cleared over its whole array.
    s.Data[4][3] = 7;  // outside the new counts: not touched
    s.MaskData[1201][1201] = -1;
    s.MaskActive = true;
    s.ClosingDataset = true;
    fileNew(3, 2);

    EXPECT_EQ(ui.arraySizeLabels, std::vector<std::string>{"新規データの要素数を入力してください。"});
    // The dialog starts at 10 by 10 and ignores the counts of the dataset that was there.
    EXPECT_EQ(ui.arraySizeInitials, std::vector<ArraySize>{(ArraySize{10, 10})});
    EXPECT_EQ(s.header(), (Header{"", "", "", 0, 3, 2, 10, 10}));
    EXPECT_EQ(s.Data[1][1], 0);
    EXPECT_EQ(s.Data[3][2], 0);
    EXPECT_EQ(s.Data[4][3], 7);
    EXPECT_EQ(s.MaskData[1201][1201], 0);
    EXPECT_FALSE(s.MaskActive);
    EXPECT_FALSE(s.ClosingDataset);
    EXPECT_FALSE(s.DialogCancelled);
    EXPECT_TRUE(s.Modified);
    EXPECT_TRUE(s.DataViewOpen);
    EXPECT_EQ(ui.dataViewsShown, 1);
    EXPECT_EQ(s.FileTitle, "Untitled.ts2");
    // An untitled dataset gets a path in the current folder, though no file is written; saving it
    // on close still goes through Save As, as the close test shows.
    EXPECT_EQ(s.FilePath, (std::filesystem::current_path() / "Untitled.ts2").string());
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(FrameCommands, FileNewCancelledChangesNothingButTheFlag) {
    s.setHeader({"前", "標高", "m", 1, 5, 5, 3, 3});
    // An empty optional is the cancelled size dialog.
    ui.answer(std::optional<ArraySize>());
    runCommand(session, FileNewItemClick);
    // The flag stays up after the command, in contrast to FileNew with a size, which leaves it
    // down.
    EXPECT_TRUE(s.DialogCancelled);
    EXPECT_EQ(s.header(), (Header{"前", "標高", "m", 1, 5, 5, 3, 3}));
    EXPECT_EQ(ui.dataViewsShown, 0);
    EXPECT_EQ(session.Menu, MenuState());
    EXPECT_EQ(session.Caption, "Tessel2");
}

// File Close of a modified dataset, by the answers to its save question.
TEST_F(FrameCommands, FileCloseAsksFirstAndStopsOnCancel) {
    enum Title { Named, Untitled };
    struct Case {
        const char* name;
        Title title;
        Answer answer;
        // Three answers are told apart: nullopt means the dialog does not come up, an empty string
        // that it is cancelled, and a name that this file is chosen.
        std::optional<std::string> saveAs;  // the Save As dialog's answer, if it comes up
        bool closes;
        const char* written;  // the file that holds the edit afterwards, if any
    };
    // Yes saves a named dataset straight to its file, while an untitled one goes through Save As.
    // Cancelling that second dialog counts as cancelling the close.
    const Case cases[] = {
        {"Cancel", Named, Answer::Cancel, std::nullopt, false, nullptr},
        {"No", Named, Answer::No, std::nullopt, true, nullptr},
        {"Yes saves in place", Named, Answer::Yes, std::nullopt, true, "a.ts2"},
        {"Yes, Save As chosen", Untitled, Answer::Yes, "b.ts2", true, "b.ts2"},
        {"Yes, Save As cancelled", Untitled, Answer::Yes, "", false, nullptr},
    };
    for (const Case& c : cases) {
        Desk t;
        if (c.title == Named) {
            t.fileOpen("a.ts2");
        } else {
            t.fileNew(4, 3);
        }
        // Changes the cell from 202, or from 0 in a new dataset, so the file on disk shows whether
        // the edit was saved.
        t.s.Data[2][2] = 42;
        t.s.Modified = true;
        // An open view lets the test see that views go only once the question is settled: it must
        // still be open after a cancel.
        t.s.PlaneMapOpen = true;
        // Taken after the dataset is up and before the close, so a cancelled close can be compared
        // with it item by item.
        const MenuState before = t.session.Menu;
        t.ui.answer(c.answer);
        if (c.saveAs) {
            if (c.saveAs->empty())
                t.ui.cancelFileDialog();
            else
                t.ui.chooseFile(t.dir.path(*c.saveAs));
        }
        runCommand(t.session, FileCloseItemClick);

        // The question must name the title from before any Save As, so the untitled case expects
        // Untitled.ts2 even when it ends up in b.ts2.
        const std::string title = c.title == Named ? "a.ts2" : "Untitled.ts2";
        EXPECT_EQ(t.ui.questions, std::vector<std::string>{"Close|\"" + title + "\" は変更されています。保存しますか？"})
            << c.name;
        EXPECT_TRUE(t.ui.answers.empty()) << c.name;
        EXPECT_EQ(t.s.DataViewOpen, !c.closes) << c.name;
        if (c.closes) {
            EXPECT_EQ(t.session.Menu, MenuState()) << c.name;
            EXPECT_EQ(t.session.Caption, "Tessel2") << c.name;
            EXPECT_EQ(t.s.FilePath, "") << c.name;
            EXPECT_FALSE(t.s.Modified) << c.name;
            EXPECT_FALSE(t.s.PlaneMapOpen) << c.name;
        } else {
            // Nothing closed, the edit kept, the dataset state as it was.
            EXPECT_EQ(t.session.Menu, before) << c.name;
            EXPECT_EQ(t.session.Caption, "Tessel2 [" + title + "]") << c.name;
            EXPECT_TRUE(t.s.Modified) << c.name;
            EXPECT_EQ(t.s.Data[2][2], 42) << c.name;
            EXPECT_FALSE(t.s.ClosingDataset) << c.name;
            EXPECT_TRUE(t.ui.viewsClosed.empty()) << c.name;
            EXPECT_TRUE(t.s.PlaneMapOpen) << c.name;
        }
        if (c.written) {
            EXPECT_EQ(readDataFile(t.dir.path(c.written)).at(2, 2), 42) << c.name;
        } else if (c.title == Named) {
            // Without a save the file must still hold the original 202.
            EXPECT_EQ(readDataFile(t.dir.path("a.ts2")).at(2, 2), cellCode(2, 2)) << c.name;
        }
    }
}

TEST_F(FrameCommands, FileCloseClosesTheViewsInOrderThenTheDataView) {
    fileOpen();
    s.MaskActive = true;
    s.MaskData[1][1] = -1;
    // Three views are marked open, yet six closings are expected in a fixed order: File Close
    // sends them all without looking at the flags.
    s.ReliefOpen = s.HistogramOpen = s.ScattergramOpen = true;
    runCommand(session, FileCloseItemClick);
    EXPECT_TRUE(ui.questions.empty());  // not modified: nothing asked
    EXPECT_EQ(ui.viewsClosed, (std::vector<ViewKind>{ViewKind::PlaneView, ViewKind::ReliefView, ViewKind::SurfaceView,
                                                    ViewKind::Histogram, ViewKind::Scattergram,
                                                    ViewKind::PanoramaView}));
    EXPECT_FALSE(s.ReliefOpen || s.HistogramOpen || s.ScattergramOpen);
    EXPECT_EQ(ui.dataViewCloses, 1);
    EXPECT_FALSE(s.DataViewOpen);
    // Stays set after the close, which is what makes a later activation of the Data View leave the
    // menu alone.
    EXPECT_TRUE(s.ClosingDataset);
    EXPECT_FALSE(s.MaskActive);
    EXPECT_EQ(s.MaskData[1][1], 0);
    EXPECT_EQ(s.FileTitle, "");
}

TEST_F(FrameCommands, FileCloseWithoutADatasetChangesNothingVisible) {
    runCommand(session, FileCloseItemClick);
    // With no dataset there is no Data View to close, so its close handlers must not be started.
    EXPECT_EQ(ui.dataViewCloses, 0);
    EXPECT_EQ(session.Menu, MenuState());
    EXPECT_EQ(session.Caption, "Tessel2");
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(FrameCommands, AFailedSaveInTheQuestionKeepsTheDataset) {
    fileOpen();
    // The folder is missing, so answering Yes leads to a save that fails. The close must stop
    // there, or the edit would be lost with the dataset.
    s.FilePath = dir.path("gone/a.ts2");
    s.Modified = true;
    ui.answer(Answer::Yes);
    runCommand(session, FileCloseItemClick);
    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_TRUE(s.DataViewOpen);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(session.Caption, "Tessel2 [a.ts2]");
}

TEST_F(FrameCommands, ExitAsksTheDataViewAndCancelKeepsTheProgram) {
    runCommand(session, FileExitItemClick);
    EXPECT_TRUE(ui.mainWindowClosed);  // no dataset: nothing to ask

    // The scripted window only records that it was closed, so the test can go on with the same
    // program and a new, modified dataset.
    fileNew();
    ui.answer(Answer::Cancel);
    runCommand(session, FileExitItemClick);
    EXPECT_FALSE(ui.mainWindowClosed);
    EXPECT_TRUE(s.DataViewOpen);

    // The second exit was refused and the dataset is still modified, so the same question comes
    // again and needs its own answer.
    ui.answer(Answer::No);
    runCommand(session, FileExitItemClick);
    EXPECT_TRUE(ui.mainWindowClosed);
    EXPECT_FALSE(s.DataViewOpen);
    // Counts attempts, including the refused one: closed, kept, closed makes 3.
    EXPECT_EQ(ui.mainWindowCloses, 3);
}

// ﾍﾙﾌﾟ > 使い方: the guide's page goes to the browser; a page that is not
// there, or a desktop that cannot show it, gets a message naming the page.
TEST_F(FrameCommands, TheGuideOpensInTheBrowserOrSaysWhyNot) {
    const std::string page = dir.path("guide/index.html"), missing = dir.path("none/index.html");
    std::filesystem::create_directories(dir.path("guide"));
    testing::writeBytes(page, "<html></html>");
    // When the browser fails, the page is still recorded as tried and a message follows. A missing
    // file, or a folder given as the page, is refused before the browser is called, so no page is
    // recorded.
    const struct {
        std::string guide;
        bool shows;
        std::vector<std::string> pages, messages;
    } cases[] = {
        {page, true, {page}, {}},
        {page, false, {page}, {"使い方のページ \"" + page + "\" をブラウザーで開けませんでした。"}},
        {missing, true, {},
         {"使い方のページ \"" + missing + "\" が見つかりません。使い方は Tessel2 のパッケージと共にインストールされます。"}},
        {dir.path("guide"), true, {},
         {"使い方のページ \"" + dir.path("guide") + "\" が見つかりません。使い方は Tessel2 のパッケージと共にインストールされます。"}},
    };
    for (const auto& c : cases) {
        // These hide the fixture's ui and session so that each case starts with empty records; the
        // state s is shared.
        ScriptedUi ui;
        Session session{s, ui};
        session.GuideFile = c.guide;
        ui.browserShows = c.shows;
        const CommandTable table;
        runCommand(session, table[menu::HelpGuideItem]);
        EXPECT_EQ(ui.browserPages, c.pages) << c.guide;
        EXPECT_EQ(ui.messages, c.messages) << c.guide;
        EXPECT_TRUE(ui.errors.empty());
        // On in every state, as the other items of the Help menu.
        EXPECT_TRUE(session.Menu.usable(menu::HelpGuideItem));
    }
    // Uses the fixture's own session again, to check the item with a dataset open as well.
    fileOpen();
    EXPECT_TRUE(session.Menu.usable(menu::HelpGuideItem));
}

TEST_F(FrameCommands, TheCommandTableReachesTheseCommands) {
    const CommandTable table;
    EXPECT_EQ(table[menu::FileNewItem], &FileNewItemClick);
    EXPECT_EQ(table[menu::FileCloseItem], &FileCloseItemClick);
    EXPECT_EQ(table[menu::FileExitItem], &FileExitItemClick);
    // This entry is run, not compared, and is recognised by the one about box it shows.
    table[menu::HelpAboutItem](session);
    EXPECT_EQ(ui.aboutBoxes, 1);
}

}  // namespace
}  // namespace tessel2
