/*
 * Runs cell edits, pastes, file inserts, header edits and mask commands against a Session with a
 * scripted UI, then undoes and redoes them and checks the dataset, the menu and the caption. The
 * fixture holds the state, and answers for dialogs are queued on the ScriptedUi before the command
 * that takes them. A table of steps drives one round trip compared bit by bit through Snapshot.
 * The other tests cover what a single round trip cannot show: what is displayed again, when redo
 * is dropped, how keystrokes merge, how Modified follows a save, and the limits and lifetime of
 * the history.
 */
#include "commands/masks/undo_commands.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "commands/dataview/data_view_commands.h"
#include "commands/files/file_commands.h"
#include "commands/files/file_insert_command.h"
#include "commands/frame/frame_commands.h"
#include "commands/masks/clipboard_commands.h"
#include "commands/masks/mask_commands.h"
#include "commands/masks/masks_menu.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::cellCode;
using testing::fillDataset;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeGridFile;
using MaskClick = ScriptedUi::MaskClick;

// A NaN with mantissa bits of its own. An undo or redo that wrote some other NaN instead of
// copying the cell would lose them, and only a comparison of bits can tell.
const float PayloadNan = std::bit_cast<float>(0x7fa00001u);

// Every bit of what a step may change: the dataset's cells, the whole mask,
// the header (sizes by their bits), MaskActive.
struct Snapshot {
    std::vector<std::uint32_t> cells, mask;
    Header header;
    bool maskActive = false;

    explicit Snapshot(const AppState& s) : header(s.header()), maskActive(s.MaskActive) {
        // Grid indices start at 1. The values are kept as integers because a NaN never equals
        // itself and -0 equals 0 as floats, so a float comparison would fail on the first and miss
        // the second.
        for (int x = 1; x <= s.XCount; ++x)
            for (int y = 1; y <= s.YCount; ++y) cells.push_back(std::bit_cast<std::uint32_t>(s.Data[x][y]));
        // The full GridDim square, not just XCount by YCount, so a mask cell left different
        // outside the dataset's own area is noticed too.
        mask.resize(static_cast<std::size_t>(GridDim) * GridDim);
        std::memcpy(mask.data(), s.MaskData.array().data(), mask.size() * sizeof(float));
    }
    bool operator==(const Snapshot& o) const {
        return cells == o.cells && mask == o.mask && sameBits(header, o.header) && maskActive == o.maskActive;
    }
};

class UndoCommands : public ::testing::Test {
public:
    AppState s;
    ScriptedUi ui;
    // Must stay below s and ui: members are constructed in the order they are declared, and the
    // session is built from both.
    Session session{s, ui};
    TempDir dir;

    // A 10 by 10 dataset of 100 x + y, 10 by 10 km, as opened from a.ts2:
    // unmodified, the Data View active, the grid focused.
    void SetUp() override {
        fillDataset(s, 10, 10, cellCode);
        s.DataViewOpen = true;
        s.DataViewFocus = DataGridFocus;
        EnableDatasetMenus(session.Menu, true, false);
        DataViewActivated(session.Menu);
        // The round trip compares the caption from before the step with the one after the undo, so
        // it has to start out as the one derived from the dataset.
        session.Caption = datasetCaption(s);
    }

    void run(const std::function<void(Session&)>& command) { runCommand(session, command); }
    std::string undoText() const { return std::string(session.Menu.caption(menu::UndoItem)); }
    std::string redoText() const { return std::string(session.Menu.caption(menu::RedoItem)); }
    // Types `texts` into a header field, one keystroke after another, and leaves it.
    void type(DataViewField field, const std::vector<std::string>& texts) {
        // Each text is the whole content of the field after a keystroke, not the key typed. The
        // edit is finished once, after the last of them.
        for (const std::string& text : texts) run([&](Session& z) { DataViewFieldChange(z, field, text); });
        run(DataViewFieldEditingFinished);
    }
};

struct StepCase {
    const char* name;  // the step's name in the menu
    // Runs before the first snapshot is taken, so whatever it writes straight into the state
    // belongs to what the undo has to bring back.
    std::function<void(UndoCommands&)> setUp;
    std::function<void(UndoCommands&)> command;
    bool maskAfter = false;  // MaskActive after the step
};

const StepCase StepCases[] = {
    {"値の編集", [](UndoCommands& t) { t.ui.answer(EditAnswer{EditAction::Ok, PayloadNan}); },
     [](UndoCommands& t) { t.run([](Session& z) { DataViewGridDblClick(z, 3, 4); }); }},
    // -0 over 0: one bit.
    {"値の編集",
     [](UndoCommands& t) {
         t.ui.answer(EditAnswer{EditAction::Ok, -0.0f});
         t.s.Data[10][10] = 0;
     },
     [](UndoCommands& t) { t.run([](Session& z) { DataViewGridDblClick(z, 10, 10); }); }},
    {"貼り付け",
     [](UndoCommands& t) {
         // From (9, 9) in a 10 by 10 dataset only two columns are left, so the first row's three
         // values do not fit, and the second row is shorter than the first.
         t.ui.clipboard = "1\t2\t3\r\nNAN\t-0\r\n";
         t.ui.selection = {9, 9, 9, 9};
     },
     [](UndoCommands& t) { t.run(PasteItemClick); }},
    {"ファイル貼り込み",
     [](UndoCommands& t) {
         const std::string file = t.dir.path("insert.ts2");
         // Three columns from column 9 again reach past the tenth. The values are negative while
         // the dataset's are positive, so every cell inserted shows up as a change.
         writeGridFile(file, 3, 3, [](int x, int y) { return static_cast<float>(-x - 10 * y); });
         t.ui.chooseFile(file);
         t.ui.selection = {9, 2, 9, 2};
     },
     [](UndoCommands& t) { t.run(FileInsertItemClick); }},
    {"地域名の変更", [](UndoCommands&) {},
     [](UndoCommands& t) { t.type(DataViewField::RegionName, {"富", "富士", "富士山"}); }},
    {"単位の変更", [](UndoCommands& t) { t.s.UnitName = "m"; },
     [](UndoCommands& t) { t.type(DataViewField::UnitName, {"", "k", "km"}); }},
    {"大きさの変更", [](UndoCommands&) {},
     [](UndoCommands& t) { t.type(DataViewField::YSize, {"1", "1.", "1.2345678", "1e"}); }},
    {"マスクの新規作成", [](UndoCommands& t) { t.ui.answerNewMask({{20, 20}, {380, 20}, {20, 380, true}}); },
     [](UndoCommands& t) { t.run(NewMaskItemClick); }, true},
    {"マスクを開く",
     [](UndoCommands& t) {
         const std::string file = t.dir.path("mask.ts2");
         writeGridFile(file, 10, 10, [](int x, int y) { return x > y ? -1.0f : 0.0f; });
         t.ui.chooseFile(file);
     },
     [](UndoCommands& t) { t.run(OpenMaskItemClick); }, true},
    {"マスクをはずす",
     [](UndoCommands& t) {
         t.s.MaskData.fill(t.s.XCount, t.s.YCount, -1);
         t.s.MaskData[2][3] = 0;
         t.s.MaskActive = true;
         // The mask is put in by hand here, so the menu and the caption must be brought in line
         // with MaskActive as well; the test checks both after the undo.
         MaskMenuStep(t.session.Menu, true);
         t.session.Caption = datasetCaption(t.s);
     },
     [](UndoCommands& t) { t.run(RemoveMaskItemClick); }},
};

class UndoSteps : public UndoCommands, public ::testing::WithParamInterface<StepCase> {};

INSTANTIATE_TEST_SUITE_P(Table, UndoSteps, ::testing::ValuesIn(StepCases));

TEST_P(UndoSteps, AreUndoneToTheBitAndRedone) {
    const StepCase& c = GetParam();
    SCOPED_TRACE(c.name);
    UndoCommands& t = *this;
    c.setUp(t);
    // Taken after setUp and before the command: this is the state the undo is measured against,
    // and the snapshot after the command is the one for the redo.
    const Snapshot before(s);
    const std::string captionBefore = session.Caption;
    c.command(t);
    const Snapshot after(s);
    // A step that changed nothing would let both comparisons below pass without any undo or redo
    // having worked.
    ASSERT_FALSE(after == before) << "the step changed nothing";
    EXPECT_TRUE(s.Modified);
    EXPECT_TRUE(session.Menu.usable(menu::UndoItem));
    EXPECT_EQ(undoText(), std::string("元に戻す: ") + c.name + "(&U)");
    EXPECT_FALSE(session.Menu.enabled(menu::RedoItem));
    EXPECT_EQ(s.MaskActive, c.maskAfter);

    run(UndoItemClick);
    EXPECT_TRUE(Snapshot(s) == before);
    EXPECT_FALSE(s.Modified) << "back at the state opened";
    EXPECT_EQ(session.Caption, captionBefore);
    // New and Remove exclude each other. Undoing the removal makes the mask active again, so
    // Remove is usable and New is not; after the other cases it is the reverse.
    EXPECT_EQ(session.Menu.usable(menu::NewMaskItem), !s.MaskActive);
    EXPECT_EQ(session.Menu.usable(menu::RemoveMaskItem), s.MaskActive);
    EXPECT_FALSE(session.Menu.enabled(menu::UndoItem));
    EXPECT_EQ(undoText(), "元に戻す(&U)");
    EXPECT_TRUE(session.Menu.usable(menu::RedoItem));
    EXPECT_EQ(redoText(), std::string("やり直し: ") + c.name + "(&R)");

    run(RedoItemClick);
    EXPECT_TRUE(Snapshot(s) == after);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(s.MaskActive, c.maskAfter);
    EXPECT_EQ(session.Menu.usable(menu::SaveMaskItem), c.maskAfter);
    EXPECT_FALSE(session.Menu.enabled(menu::RedoItem));
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(UndoCommands, TheDataViewShowsWhatCameBack) {
    ui.answer(EditAnswer{EditAction::Ok, 5});
    run([](Session& z) { DataViewGridDblClick(z, 3, 4); });
    ui.clipboard = "1\t2\r\n";
    run(PasteItemClick);
    type(DataViewField::VariableName, {"高さ"});
    // Only the list of cells is cleared. The two counters run on, so the numbers expected below
    // include what the commands above already showed.
    ui.dataCellsShown.clear();

    // The steps come back newest first: the header field, then the paste, then the cell, each
    // showing its own part of the Data View.
    run(UndoItemClick);
    EXPECT_EQ(ui.headersShown, 1);
    EXPECT_EQ(ui.allCellsShown, 1) << "the paste's own showing only";
    run(UndoItemClick);
    EXPECT_EQ(ui.allCellsShown, 2);
    run(UndoItemClick);
    EXPECT_EQ(ui.dataCellsShown, (std::vector<std::pair<int, int>>{{3, 4}})) << "a cell is shown as the current one";
    EXPECT_EQ(ui.headersShown, 1);
    EXPECT_EQ(s.Data[3][4], 304);
}

TEST_F(UndoCommands, AChangeAfterAnUndoDropsTheRedo) {
    ui.answer(EditAnswer{EditAction::Ok, 5});
    run([](Session& z) { DataViewGridDblClick(z, 3, 4); });
    run(UndoItemClick);
    ASSERT_TRUE(session.Menu.enabled(menu::RedoItem));
    ui.clipboard = "7\r\n";
    ui.selection = {1, 1, 1, 1};
    run(PasteItemClick);
    EXPECT_FALSE(session.Menu.enabled(menu::RedoItem));
    EXPECT_EQ(undoText(), "元に戻す: 貼り付け(&U)");
    // With the redo dropped this must do nothing. Had the undone edit survived, it would put 5
    // into (3, 4) again.
    run(RedoItemClick);
    EXPECT_EQ(s.Data[3][4], 304) << "nothing to redo";
    run(UndoItemClick);
    EXPECT_EQ(s.Data[1][1], 101);
    EXPECT_FALSE(session.Menu.enabled(menu::UndoItem));
}

// A field's keystrokes are one step, shown in the menu while it is typed;
// a text typed back to what it was is none.
TEST_F(UndoCommands, AHeaderFieldsEditIsOneStep) {
    run([](Session& z) { DataViewFieldChange(z, DataViewField::RegionName, "a"); });
    EXPECT_EQ(undoText(), "元に戻す: 地域名の変更(&U)");
    run([](Session& z) { DataViewFieldChange(z, DataViewField::RegionName, "ab"); });
    // Moving to another field closes the RegionName step although no editing finished came
    // between, so three changes make two steps.
    run([](Session& z) { DataViewFieldChange(z, DataViewField::VariableName, "v"); });  // another field
    run(DataViewFieldEditingFinished);
    EXPECT_EQ(session.History.steps.stepCount(), 2u);
    run(UndoItemClick);
    EXPECT_EQ(s.VariableName, "標高");
    EXPECT_EQ(s.RegionName, "ab");
    run(UndoItemClick);
    EXPECT_EQ(s.RegionName, "試験");
    EXPECT_FALSE(s.Modified);

    // Undo while the edit is under way takes the edit back.
    run([](Session& z) { DataViewFieldChange(z, DataViewField::UnitName, "km"); });
    run(UndoItemClick);
    EXPECT_EQ(s.UnitName, "m");
    EXPECT_FALSE(session.Menu.enabled(menu::UndoItem));

    // The unit is "m" before the first keystroke, passes through empty and is "m" again when the
    // field is left. Nothing differs from the start, so no step is recorded and the undone "km"
    // edit can still be redone.
    type(DataViewField::UnitName, {"", "m"});
    EXPECT_FALSE(session.Menu.enabled(menu::UndoItem));
    EXPECT_TRUE(session.Menu.enabled(menu::RedoItem)) << "no step: what could be redone stays";
    EXPECT_TRUE(s.Modified) << "every change of a field marks the dataset, as an edit of a cell to its value does";
}

TEST_F(UndoCommands, ModifiedFollowsTheStateLastSaved) {
    s.FilePath = dir.path("a.ts2");
    s.FileTitle = "a.ts2";
    auto edit = [&](float value) {
        ui.answer(EditAnswer{EditAction::Ok, value});
        run([](Session& z) { DataViewGridDblClick(z, 1, 1); });
    };
    edit(1);
    EXPECT_EQ(windowCaption(session), "*Tessel2 [a.ts2]");
    run(FileSaveItemClick);
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(windowCaption(session), "Tessel2 [a.ts2]");
    edit(2);
    // Along the history: saved at 1.
    const std::pair<void (*)(Session&), bool> walk[] = {
        {UndoItemClick, false}, {UndoItemClick, true}, {RedoItemClick, false}, {RedoItemClick, true}};
    for (const auto& [command, modified] : walk) {
        run(command);
        EXPECT_EQ(s.Modified, modified) << "at " << s.Data[1][1];
        EXPECT_EQ(windowCaption(session), modified ? "*Tessel2 [a.ts2]" : "Tessel2 [a.ts2]");
    }
    // A change after an undo past the save: the saved state cannot come back.
    run(UndoItemClick);
    run(UndoItemClick);
    // This drops the redo steps leading to 1 and 2, and with them the only way back to the saved
    // value.
    edit(3);
    run(UndoItemClick);
    EXPECT_EQ(s.Data[1][1], 101);
    EXPECT_TRUE(s.Modified) << "the file holds 1, and that state cannot come back";
}

TEST_F(UndoCommands, AStepLargerThanTheHistoryIsDoneWithoutUndoAfterTheQuestion) {
    fillDataset(s, 30, 30, cellCode);
    // At most two steps and 2000 bytes. An edit of one cell fits; the paste below does not.
    session.History.steps = History({.steps = 2, .bytes = 2000});
    ui.answer(EditAnswer{EditAction::Ok, 5});
    run([](Session& z) { DataViewGridDblClick(z, 1, 1); });
    // 30 x 30 values (3600 bytes) do not fit.
    std::string row;
    // Each value pasted is its column number, so (30, 30) turns from 3030 into 30 once the paste
    // goes through.
    for (int x = 1; x <= 30; ++x) row += std::to_string(x) + (x < 30 ? "\t" : "\r\n");
    std::string block;
    for (int r = 0; r < 30; ++r) block += row;
    ui.clipboard = block;
    ui.selection = {1, 1, 1, 1};
    // Declining has to stop the paste before it writes or drops anything: the cell edit must still
    // be there to undo.
    ui.answer(false);
    run(PasteItemClick);
    ASSERT_EQ(ui.questions, std::vector<std::string>{"|この操作は元に戻せません。続けますか？"});
    EXPECT_EQ(s.Data[30][30], 3030) << "declined: nothing pasted";
    EXPECT_EQ(undoText(), "元に戻す: 値の編集(&U)");

    ui.answer(true);
    run(PasteItemClick);
    EXPECT_EQ(s.Data[30][30], 30);
    // The cell edit belongs to the data before the paste. Undone now, it would put 101 into the
    // pasted block, a state that never existed.
    EXPECT_FALSE(session.Menu.enabled(menu::UndoItem)) << "the earlier steps go with it";
    EXPECT_TRUE(s.Modified);

    // Small steps: the oldest go first.
    for (float v : {7.0f, 8.0f, 9.0f}) {
        ui.answer(EditAnswer{EditAction::Ok, v});
        run([](Session& z) { DataViewGridDblClick(z, 5, 5); });
    }
    run(UndoItemClick);
    run(UndoItemClick);
    EXPECT_EQ(s.Data[5][5], 7);
    EXPECT_FALSE(session.Menu.enabled(menu::UndoItem));
    EXPECT_TRUE(s.Modified);
}

// Opening, New and Close start a fresh history: nothing of the dataset
// before can be undone over the new one.
TEST_F(UndoCommands, ANewDatasetStartsAFreshHistory) {
    const std::string file = dir.path("b.ts2");
    writeGridFile(file, 4, 3, cellCode);
    auto edit = [&] {
        ui.answer(EditAnswer{EditAction::Ok, 5});
        run([](Session& z) { DataViewGridDblClick(z, 1, 1); });
        // A failing ASSERT leaves only this lambda, not the test. Without an enabled undo here,
        // finding it disabled after the next command would prove nothing.
        ASSERT_TRUE(session.Menu.enabled(menu::UndoItem));
    };
    edit();
    // Meets the question raised because the edit left the dataset modified; the open goes on
    // without a save.
    ui.answer(Answer::No);
    run([&](Session& z) { OpenDatasetFile(z, file); });
    ASSERT_EQ(s.XCount, 4);
    EXPECT_FALSE(session.Menu.enabled(menu::UndoItem));
    edit();
    run(UndoItemClick);
    EXPECT_FALSE(s.Modified) << "the file as opened";

    edit();
    ui.answer(Answer::No);
    run(FileCloseItemClick);
    EXPECT_FALSE(session.Menu.enabled(menu::UndoItem));

    ui.answer(std::optional<ArraySize>(ArraySize{2, 2}));
    run(FileNewItemClick);
    EXPECT_FALSE(session.Menu.enabled(menu::UndoItem));
    edit();
    run(UndoItemClick);
    EXPECT_TRUE(s.Modified) << "a new dataset was never saved";
}

// The figure of the note: a paste of 1200 x 1200 cells keeps their values
// and little else.
TEST_F(UndoCommands, AFullPasteKeepsItsCellsAndLittleElse) {
    // The session keeps its own history limits here and no answer is queued, so a paste of this
    // size must fit without the question.
    fillDataset(s, 1200, 1200, cellCode);
    std::string row;
    for (int x = 0; x < 1200; ++x) row += x ? "\t1" : "1";
    row += "\r\n";
    std::string block;
    for (int y = 0; y < 1200; ++y) block += row;
    ui.clipboard = block;
    ui.selection = {1, 1, 1, 1};
    run(PasteItemClick);
    ASSERT_EQ(session.History.steps.stepCount(), 1u);
    // 1200 x 1200 x 4 bytes are 5,760,000. A step that kept both the old and the new values would
    // take twice that and fail the upper bound.
    const std::size_t kept = session.History.steps.stepBytes(0), cells = std::size_t{1200} * 1200 * sizeof(float);
    EXPECT_GE(kept, cells);
    EXPECT_LT(kept, cells + 1024) << kept;
    RecordProperty("bytes_kept", std::to_string(kept));
    run(UndoItemClick);
    EXPECT_EQ(s.Data[1200][1200], cellCode(1200, 1200));
    EXPECT_EQ(session.History.steps.bytes(), kept) << "undone, the step keeps the values pasted";
}

}  // namespace
}  // namespace tessel2
