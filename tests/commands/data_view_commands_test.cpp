/*
 * Drives the data view's events directly: double clicks on cells, typing in header fields,
 * activation and closing. Dialog answers are queued in the scripted UI and used up in order, and
 * each event works on the shared state through the session. The tests check both sides: what was
 * stored in the state, and which dialogs, errors and questions the user saw. Header sizes are
 * handled in two stages, a silent one on each change and a reporting one when editing finishes.
 */
#include "commands/dataview/data_view_commands.h"

#include <gtest/gtest.h>

#include "commands/files/file_commands.h"
#include "commands/files/files_menu.h"
#include "commands/frame/frame_commands.h"
#include "commands/masks/masks_menu.h"
#include "support/scripted_ui.h"

namespace tessel2 {
namespace {

using testing::ScriptedUi;

// Built by the real File New command, so the tests start from the state and menus it leaves.
class DataViewCommands : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};

    // A new 3 by 2 dataset, unmodified, with the Data View open.
    DataViewCommands() {
        // ui exists before session does, so it can be given the pointer only here.
        ui.session = &session;
        // Must be queued before FileNewItemClick, which asks for the size.
        ui.answer(std::optional<ArraySize>(ArraySize{3, 2}));
        FileNewItemClick(session);
        // Cleared so that a test finding Modified set knows its own step did it.
        s.Modified = false;
    }

    // Queues one answer for the edit dialog. The value counts for Ok and Next; Cancel ignores it.
    void edit(EditAction action, float value = 0) { ui.answer(EditAnswer{action, value}); }
};

TEST_F(DataViewCommands, NextWalksRowByRowAndEndsAfterTheLastCell) {
    // Three stores and a cancel: from (2, 1) the walk goes to (3, 1), wraps to (1, 2) and stops at
    // (2, 2), which keeps its 0.
    edit(EditAction::Next, 1.5f);
    edit(EditAction::Next, 2.5f);
    edit(EditAction::Next, 3.5f);
    edit(EditAction::Cancel);
    DataViewGridDblClick(session, 2, 1);

    ASSERT_EQ(ui.editDialogs.size(), 4u);
    EXPECT_EQ(ui.editDialogs[0].x, 2);
    EXPECT_EQ(ui.editDialogs[0].y, 1);
    EXPECT_EQ(ui.editDialogs[0].text, "0");
    EXPECT_TRUE(ui.editDialogs[0].centre);
    EXPECT_EQ(ui.editDialogs[1].x, 3);  // then along the row
    EXPECT_FALSE(ui.editDialogs[1].centre);
    EXPECT_EQ(ui.editDialogs[2].x, 1);  // then the start of the next row
    EXPECT_EQ(ui.editDialogs[2].y, 2);
    EXPECT_EQ(s.Data[2][1], 1.5f);
    EXPECT_EQ(s.Data[3][1], 2.5f);
    EXPECT_EQ(s.Data[1][2], 3.5f);
    EXPECT_EQ(s.Data[2][2], 0);
    EXPECT_TRUE(s.Modified);
    // Each cell is made current before its dialog and shown anew after the store.
    EXPECT_EQ(ui.dataCellsShown, (std::vector<std::pair<int, int>>{{2, 1}, {2, 1}, {3, 1}, {3, 1}, {1, 2}, {1, 2}, {2, 2}}));
    EXPECT_TRUE(ui.answers.empty());

    // "Next" on the last cell stores and ends the loop.
    edit(EditAction::Next, 9);
    DataViewGridDblClick(session, 3, 2);
    EXPECT_EQ(s.Data[3][2], 9);
    EXPECT_EQ(ui.editDialogs.size(), 5u);
}

TEST_F(DataViewCommands, OkStoresOneValueAndCancelStoresNothing) {
    s.Data[1][1] = -0.25f;
    edit(EditAction::Ok, 7);
    DataViewGridDblClick(session, 1, 1);
    EXPECT_EQ(ui.editDialogs.back().text, "-0.25");
    EXPECT_EQ(s.Data[1][1], 7);
    EXPECT_EQ(s.Data[2][1], 0);
    EXPECT_TRUE(s.Modified);

    s.Modified = false;
    edit(EditAction::Next, 5);
    // Cancel drops its own 99 but does not undo the 5 already stored by Next.
    edit(EditAction::Cancel, 99);
    DataViewGridDblClick(session, 1, 2);
    EXPECT_EQ(s.Data[1][2], 5);
    EXPECT_EQ(s.Data[2][2], 0);
    EXPECT_EQ(ui.editDialogs.size(), 3u);
}

TEST_F(DataViewCommands, NumberCellsAndPlacesOutsideOpenNothing) {
    // Column 0 and row 0 hold the numbers, while (4, 1) and (1, 3) are one past the last column
    // and row.
    for (auto [x, y] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-1, -1}, std::pair{4, 1}, std::pair{1, 3}})
        DataViewGridDblClick(session, x, y);
    EXPECT_TRUE(ui.editDialogs.empty());
    EXPECT_FALSE(s.Modified);
}

TEST_F(DataViewCommands, NameFieldsStoreTheirTextAndSetModified) {
    DataViewFieldChange(session, DataViewField::RegionName, "富士山");
    DataViewFieldChange(session, DataViewField::VariableName, "標高");
    DataViewFieldChange(session, DataViewField::UnitName, "m");
    EXPECT_EQ(s.RegionName, "富士山");
    EXPECT_EQ(s.VariableName, "標高");
    EXPECT_EQ(s.UnitName, "m");
    EXPECT_TRUE(s.Modified);
}

TEST_F(DataViewCommands, SizeFieldsKeepTheLastValidSizeUntilEditingFinishes) {
    // Clearing the field and typing a new number: nothing is reported meanwhile.
    for (const char* typed : {"", "2", "2.", "2.5", "2.5e", "2.5e1"})
        DataViewFieldChange(session, DataViewField::XSize, typed);
    // Valid texts are stored as they are typed: 2, 2, 2.5. Then "2.5e" is no number and leaves
    // 2.5, and "2.5e1" gives 25.
    EXPECT_EQ(s.XSizeKm, 25);
    EXPECT_TRUE(s.Modified);
    EXPECT_TRUE(ui.errors.empty());
    // nullopt means the text can stay; otherwise the result is the text to put back in the field.
    EXPECT_EQ(DataViewSizeEditingFinished(session, DataViewField::XSize, "2.5e1"), std::nullopt);

    struct Case {
        const char* text;
        const char* message;
    };
    // 1e50 is a well-formed number but beyond a float's largest value of about 3.4e38, so it gets
    // a message of its own.
    for (const Case c : {Case{"abc", "'abc' は有効な数値ではありません。"}, Case{"", "'' は有効な数値ではありません。"},
                         Case{"1e50", "'1e50' は扱える数値の範囲を超えています。"}}) {
        DataViewFieldChange(session, DataViewField::YSize, c.text);
        EXPECT_EQ(s.YSizeKm, 10) << c.text;
        EXPECT_EQ(DataViewSizeEditingFinished(session, DataViewField::YSize, c.text), "10") << c.text;
        EXPECT_EQ(ui.errors.back(), c.message);
    }
    // One error for each finished edit; the three changes before them reported nothing.
    EXPECT_EQ(ui.errors.size(), 3u);
}

TEST_F(DataViewCommands, ActivationDrivesTheEditMenuUnlessFileCloseRuns) {
    // Turns the save picture item on first, so that the check below sees activation turn it off.
    PictureViewShown(session.Menu);
    DataViewFormActivate(session);
    EXPECT_TRUE(session.Menu.usable(menu::CopyItem));
    EXPECT_FALSE(session.Menu.enabled(menu::FileSavePicItem));
    DataViewFormDeactivate(session);
    EXPECT_FALSE(session.Menu.usable(menu::PasteItem));

    // While the dataset is closing, activation must leave the edit items off, or they would come
    // back for a grid about to go.
    s.ClosingDataset = true;
    DataViewFormActivate(session);
    EXPECT_FALSE(session.Menu.usable(menu::CopyItem));
}

TEST_F(DataViewCommands, ClosingTheDataViewAsksOnlyWhenModified) {
    // No answer is queued for this call; an unmodified dataset closes without a question.
    EXPECT_TRUE(DataViewFormCloseQuery(session));
    EXPECT_TRUE(ui.questions.empty());

    s.Modified = true;
    // Cancel makes the query return false, which keeps the window open, and Modified stays set
    // because nothing was saved.
    ui.answer(Answer::Cancel);
    EXPECT_FALSE(DataViewFormCloseQuery(session));
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(ui.questions.back(), "Close|\"Untitled.ts2\" は変更されています。保存しますか？");
}

TEST_F(DataViewCommands, TheUsersCloseReturnsToNoDatasetButKeepsTheFile) {
    s.setHeader({"富士山", "標高", "m", 0, 3, 2, 10, 10});
    s.MaskData[1][1] = -1;
    // Only the flag is set; closing the data view must clear it along with the other views.
    s.SurfaceOpen = true;
    PictureViewShown(session.Menu);
    EXPECT_TRUE(ui.closeDataView());  // the close box: unmodified, nothing asked

    EXPECT_FALSE(s.DataViewOpen);
    EXPECT_FALSE(s.SurfaceOpen);
    EXPECT_EQ(ui.viewsClosed.size(), 6u);
    EXPECT_EQ(session.Caption, "Tessel2");
    EXPECT_TRUE(session.Menu.usable(menu::FileOpenItem));
    EXPECT_TRUE(session.Menu.enabled(menu::FileSavePicItem));
    // Title, names and mask outlive the close: only the views and the open state are reset, so
    // code that runs later must go by DataViewOpen and not by these fields.
    EXPECT_EQ(s.FileTitle, "Untitled.ts2");
    EXPECT_EQ(s.RegionName, "富士山");
    EXPECT_EQ(s.MaskData[1][1], -1);
}

}  // namespace
}  // namespace tessel2
