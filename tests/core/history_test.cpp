/*
 * Drives the undo history through its step protocol: startFresh takes the dataset as the baseline,
 * begin records the named parts before a change, the test then alters the AppState directly, and
 * commit compares, then keeps, ignores or refuses the step. Undo and redo act on that same
 * AppState, and Snapshot compares the results bit for bit. A table of edits covers cells, header
 * and mask; later tests cover dropped redo steps, the Modified flag, the memory a step takes and
 * the limits on steps and bytes. The order matters: begin has to come before the change, because
 * the old values are gone afterwards.
 */
#include "core/history/history.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "support/fixtures.h"

namespace tessel2 {
namespace {

using testing::cellCode;
using testing::fillDataset;

// A float literal cannot spell a NaN, let alone its sign and payload, so the constants below are
// built from their bit patterns.
float fromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// Values that an undo must give back to the bit.
const float SignallingNan = fromBits(0x7fa00001u), NegativeNan = fromBits(0xffc0beefu),
            QuietNan = fromBits(0x7fc12345u);

// Every bit of the dataset's parts: both grids whole, the header, MaskActive.
struct Snapshot {
    // Held as integers because float comparison would fail a NaN against itself and take -0 for 0,
    // hiding just the differences these tests look for.
    std::vector<std::uint32_t> data, mask;
    // XSizeKm and YSizeKm as bits, for the same reason: one case changes a size from 0 to -0,
    // which comparing the floats would call equal.
    std::vector<std::uint32_t> sizes;
    Header header;
    bool maskActive = false;

    explicit Snapshot(const AppState& s)
        : data(bitsOf(s.Data)),
          mask(bitsOf(s.MaskData)),
          sizes{std::bit_cast<std::uint32_t>(s.XSizeKm), std::bit_cast<std::uint32_t>(s.YSizeKm)},
          header(s.header()),
          maskActive(s.MaskActive) {}
    // Copies the whole grid, border included, so a stray write outside the dataset's cells shows
    // up too. memcpy moves the bytes without passing them through float operations, which may
    // quiet a signalling NaN.
    static std::vector<std::uint32_t> bitsOf(const Grid& g) {
        std::vector<std::uint32_t> bits(static_cast<size_t>(GridDim) * GridDim);
        std::memcpy(bits.data(), g.array().data(), bits.size() * sizeof(float));
        return bits;
    }
    // The two sizes are compared through their bits in sizes, not through the header's floats.
    bool operator==(const Snapshot& o) const {
        return data == o.data && mask == o.mask && sizes == o.sizes && header.RegionName == o.header.RegionName &&
               header.VariableName == o.header.VariableName && header.UnitName == o.header.UnitName &&
               header.HeaderFlag == o.header.HeaderFlag && maskActive == o.maskActive;
    }
};

// A 6 by 5 dataset holding the values an exact undo must keep: NaNs with
// payloads, -0, a value of more than seven digits.
void smallDataset(AppState& s) {
    // The fill comes first, since it would overwrite the special values set after it.
    fillDataset(s, 6, 5, cellCode);
    s.Data[1][1] = SignallingNan;
    s.Data[2][1] = -0.0f;
    s.Data[3][1] = 1.23456789f;
    s.Data[4][2] = NegativeNan;
}

// One row of the step tests: the caption's name, the state to start from, the parts announced to
// begin and the change made before commit.
struct StepCase {
    const char* name;
    std::function<void(AppState&)> setUp;  // before the step, as an earlier command left it
    // Has to cover whatever change touches, since begin is told of nothing else to keep.
    DatasetParts parts;
    std::function<void(AppState&)> change;
};

const StepCase StepCases[] = {
    {"値の編集",
     [](AppState&) {},
     {.cells = {{2, 1, 2, 1}}},
     [](AppState& s) { s.Data[2][1] = 0.0f; }},  // -0 becomes 0: a change of one bit
    {"貼り付け",
     [](AppState&) {},
     {.cells = {{1, 1, 3, 2}}},
     [](AppState& s) {
         // Six cells get one NaN; a comparison by value would find even an untouched NaN cell
         // changed.
         for (int x = 1; x <= 3; ++x)
             for (int y = 1; y <= 2; ++y) s.Data[x][y] = QuietNan;
     }},
    // A 3 by 3 file inserted at column 5 of 6: two of its columns land.
    {"ファイル貼り込み",
     [](AppState&) {},
     {.cells = {{5, 2, 6, 4}}},
     [](AppState& s) {
         for (int x = 5; x <= 6; ++x)
             for (int y = 2; y <= 4; ++y) s.Data[x][y] = static_cast<float>(-x * y);
     }},
    {"地域名",
     [](AppState&) {},
     {.header = true},
     [](AppState& s) { s.RegionName = "富士山の北麓、山梨県側の広い範囲"; }},
    {"大きさ", [](AppState& s) { s.XSizeKm = 0.0f; }, {.header = true}, [](AppState& s) { s.XSizeKm = -0.0f; }},
    {"マスクの新規作成",
     [](AppState&) {},
     {.mask = true},
     [](AppState& s) {
         // Leaves row 3 of columns 2 to 4 inside and the rest of the 6 by 5 cells outside, so the
         // mask has columns of one value and columns of several.
         s.MaskData.fill(6, 5, -1);
         for (int x = 2; x <= 4; ++x) s.MaskData[x][3] = 0;
         s.MaskActive = true;
     }},
    // Any data file of the dataset's size is a mask: its values stay as they are.
    {"マスクを開く",
     [](AppState&) {},
     {.mask = true},
     [](AppState& s) {
         for (int x = 1; x <= 6; ++x)
             for (int y = 1; y <= 5; ++y) s.MaskData[x][y] = cellCode(x, y) - 300;
         // A mask cell may hold a NaN as well, so redo has to bring back the mask's bits and not
         // merely which cells are inside.
         s.MaskData[6][5] = QuietNan;
         s.MaskActive = true;
     }},
    // An import's mask covers the whole grid, the cells beyond the dataset too.
    {"マスクをはずす",
     [](AppState& s) {
         // The fill without a size reaches the cells beyond 6 by 5; Snapshot sees those, so undo
         // has to restore them as well.
         s.MaskData.fill(-1);
         s.MaskData[3][3] = 0;
         s.MaskActive = true;
     },
     {.mask = true},
     [](AppState& s) {
         s.MaskData.fill(0);
         s.MaskActive = false;
     }},
    // A command that changes cells, header and mask in one step.
    {"すべて",
     [](AppState&) {},
     {.cells = {{1, 5, 6, 5}}, .header = true, .mask = true},
     [](AppState& s) {
         for (int x = 1; x <= 6; ++x) s.Data[x][5] = 1;
         s.UnitName = "km";
         s.MaskData[1][1] = -1;
     }},
};

TEST(History, UndoPutsBackExactlyWhatWasThereAndRedoDoesTheChangeAgain) {
    for (const StepCase& c : StepCases) {
        SCOPED_TRACE(c.name);
        AppState s;
        smallDataset(s);
        // Runs before startFresh and before the snapshot, so what it sets belongs to the baseline
        // and is not part of the step.
        c.setUp(s);
        History history;
        history.startFresh(s);
        const Snapshot before(s);
        PendingStep step = history.begin(c.name, s, c.parts);
        c.change(s);
        const Snapshot after(s);
        // Guards the case itself: if the change did nothing, the undo checks below would pass
        // without proving anything.
        ASSERT_FALSE(after == before);
        EXPECT_EQ(history.commit(s, std::move(step)), Committed::Step);
        EXPECT_EQ(history.undoCaption(), std::string("元に戻す: ") + c.name);

        // Undo reports which parts it touched, and they must be the ones named at begin.
        const DatasetParts undone = history.undo(s);
        EXPECT_TRUE(Snapshot(s) == before);
        EXPECT_EQ(undone.cells, c.parts.cells);
        EXPECT_EQ(undone.header, c.parts.header);
        EXPECT_EQ(undone.mask, c.parts.mask);
        EXPECT_EQ(history.redoCaption(), std::string("やり直し: ") + c.name);
        history.redo(s);
        EXPECT_TRUE(Snapshot(s) == after);
        // A second undo shows that redo leaves the step able to go back again, with the old values
        // intact.
        history.undo(s);
        EXPECT_TRUE(Snapshot(s) == before);
    }
}

TEST(History, AChangeThatChangesNothingIsNoStep) {
    // Each change writes what is already there or ends up there. The mask case does write cells in
    // between, so commit has to judge by the final state and not by whether anything was written.
    const StepCase cases[] = {
        {"値の編集", [](AppState&) {}, {.cells = {{3, 1, 3, 1}}}, [](AppState& s) { s.Data[3][1] = 1.23456789f; }},
        {"地域名", [](AppState&) {}, {.header = true}, [](AppState& s) { s.RegionName = "試験"; }},
        // New Mask cancelled: the cells marked outside go back to 0.
        {"マスクの新規作成",
         [](AppState&) {},
         {.mask = true},
         [](AppState& s) {
             s.MaskData.fill(6, 5, -1);
             s.MaskData.fill(6, 5, 0);
         }},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        AppState s;
        smallDataset(s);
        History history;
        history.startFresh(s);
        PendingStep step = history.begin(c.name, s, c.parts);
        c.change(s);
        // Nothing means no step and no Modified flag, so an edit without effect does not make the
        // dataset look unsaved.
        EXPECT_EQ(history.commit(s, std::move(step)), Committed::Nothing);
        EXPECT_FALSE(history.canUndo());
        EXPECT_FALSE(s.Modified);
    }
}

// Sets cell (x, 1) to v as one step.
void editCell(History& history, AppState& s, int x, float v) {
    // The value must differ from the cell's present one, or commit returns Nothing and the
    // assertion fails.
    PendingStep step = history.begin("値の編集", s, {.cells = {{x, 1, x, 1}}});
    s.Data[x][1] = v;
    ASSERT_EQ(history.commit(s, std::move(step)), Committed::Step);
}

TEST(History, AChangeAfterAnUndoDropsTheRedoSteps) {
    AppState s;
    smallDataset(s);
    History history;
    history.startFresh(s);
    const Snapshot opened(s);
    editCell(history, s, 4, 1);
    editCell(history, s, 5, 2);
    history.undo(s);
    // The edit of column 5 is waiting for redo at this point; this new step takes its place,
    // leaving the edits of columns 4 and 6 as the two steps.
    editCell(history, s, 6, 3);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.redoCaption(), "やり直し");
    EXPECT_EQ(history.stepCount(), 2u);

    history.undo(s);
    history.undo(s);
    EXPECT_TRUE(Snapshot(s) == opened);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undoCaption(), "元に戻す");
    history.redo(s);
    history.redo(s);
    EXPECT_EQ(s.Data[4][1], 1);
    EXPECT_EQ(s.Data[5][1], cellCode(5, 1));  // the dropped step stays undone
    EXPECT_EQ(s.Data[6][1], 3);
}

// Modified is false just when the dataset stands at the state last opened or saved. Once that
// state can no longer be reached, no undo or redo may clear the flag; only a save does.
TEST(History, ModifiedFollowsTheHistory) {
    enum Action { Edit, Undo, Redo, Save, EditTooLarge };
    struct Case {
        const char* what;
        bool modifiedAtStart;  // false: opened, true: made new
        History::Limits limits;
        std::vector<std::pair<Action, bool>> actions;  // each action and Modified after it
    };
    const History::Limits usual;
    const Case cases[] = {
        {"back and forth over the state opened and the state saved",
         false,
         usual,
         {{Edit, true},
          {Undo, false},
          {Redo, true},
          {Save, false},
          {Undo, true},
          {Redo, false},
          {Edit, true},
          {Undo, false}}},
        {"a new dataset was never saved", true, usual, {{Edit, true}, {Undo, true}, {Save, false}, {Redo, true}}},
        {"the saved state dropped with the redo steps",
         false,
         usual,
         {{Edit, true}, {Save, false}, {Undo, true}, {Edit, true}, {Undo, true}, {Redo, true}}},
        {"the saved state dropped with the oldest step",
         false,
         {.steps = 2},
         {{Edit, true}, {Edit, true}, {Edit, true}, {Undo, true}, {Undo, true}, {Undo, true}}},
        {"a change that cannot be undone",
         false,
         {.bytes = 1000},
         {{Edit, true}, {Save, false}, {EditTooLarge, true}, {Undo, true}, {Save, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppState s;
        fillDataset(s, 40, 30, cellCode);
        // Set before startFresh, which takes the flag as it finds it: a new dataset stays modified
        // even when undone back to its start.
        s.Modified = c.modifiedAtStart;
        History history(c.limits);
        history.startFresh(s);
        float v = 0;
        int n = 0;
        for (const auto& [action, modified] : c.actions) {
            SCOPED_TRACE(++n);
            switch (action) {
            case Edit:
                // v grows with each edit, so every one is a real change and becomes a step.
                editCell(history, s, 1, ++v);
                break;
            case Undo:
                // Also called with nothing left to undo, as in the third undo under a limit of two
                // steps; the state and the flag then stay as they are.
                history.undo(s);
                break;
            case Redo:
                history.redo(s);
                break;
            case Save:
                history.markSaved(s);
                break;
            case EditTooLarge: {
                // 1200 cells of 4 bytes are 4800 bytes, over this case's limit of 1000.
                PendingStep step = history.begin("貼り付け", s, {.cells = {{1, 1, 40, 30}}});
                EXPECT_FALSE(history.fits(step));
                s.Data[7][7] = -1;
                EXPECT_EQ(history.commit(s, std::move(step)), Committed::WithoutUndo);
                EXPECT_FALSE(history.canUndo());
                break;
            }
            }
            EXPECT_EQ(s.Modified, modified);
            EXPECT_EQ(history.modified(), modified);
        }
    }
}

// Pastes one value into a block as one step.
Committed pasteBlock(History& history, AppState& s, const CellBlock& b, float v) {
    // Returns the outcome instead of asserting it, since a GoogleTest ASSERT can only stand in a
    // function returning void.
    PendingStep step = history.begin("貼り付け", s, {.cells = {b}});
    for (int x = b.left; x <= b.right; ++x)
        for (int y = b.top; y <= b.bottom; ++y) s.Data[x][y] = v;
    return history.commit(s, std::move(step));
}

TEST(History, APasteKeepsItsCellsValuesAndNoMore) {
    AppState s;
    fillDataset(s, 1200, 1200, [](int x, int y) { return static_cast<float>(x * 0.001 + y); });
    History history;
    history.startFresh(s);
    // What a step takes besides its cells' values.
    ASSERT_EQ(pasteBlock(history, s, {5, 5, 5, 5}, -1), Committed::Step);
    // A one-cell step holds a single float, so the remainder is the fixed cost, used below to
    // predict larger steps.
    const std::size_t overhead = history.stepBytes(0) - sizeof(float);
    const CellBlock blocks[] = {{1, 1, 7, 3}, {1, 1, 1200, 1200}};
    for (const CellBlock& b : blocks) {
        const std::size_t before = history.bytes();
        ASSERT_EQ(pasteBlock(history, s, b, -2), Committed::Step);
        // One float per cell, not an old and a new one: 7 by 3 cells add 84 bytes to the overhead.
        // The second block counts in full although 21 of its cells already hold -2.
        EXPECT_EQ(history.bytes() - before, overhead + cellCount(b) * sizeof(float));
    }
    // A 1200 x 1200 paste keeps its 1.44 million floats.
    EXPECT_EQ(history.stepBytes(2), overhead + 5'760'000u);
    EXPECT_LT(overhead, 1024u);

    // A header step keeps the texts, no cell; a mask drawn over the whole
    // grid keeps its runs, not its cells.
    PendingStep header = history.begin("地域名", s, {.header = true});
    s.RegionName = "ある地域の名前、長くて物の中に入りきらない名前";
    history.commit(s, std::move(header));
    EXPECT_LT(history.stepBytes(3), overhead + 200);
    PendingStep mask = history.begin("マスクの新規作成", s, {.mask = true});
    s.MaskData.fill(1200, 1200, -1);
    // Cuts a disc of zeros out of the -1 cells. Columns 101 to 1099 cross it and read -1, 0, -1
    // down the dataset; column 600, for instance, is 0 from row 101 to 1099.
    for (int x = 1; x <= 1200; ++x)
        for (int y = 1; y <= 1200; ++y)
            if ((x - 600) * (x - 600) + (y - 600) * (y - 600) < 500 * 500) s.MaskData[x][y] = 0;
    s.MaskActive = true;
    history.commit(s, std::move(mask));
    // Before: every cell 0, kept as such; after: at most three runs a column.
    EXPECT_LE(history.stepBytes(4), overhead + 1200 * 3 * 8);
}

TEST(History, TheOldestStepsGoFirstToKeepTheLimits) {
    struct Case {
        const char* what;
        CellBlock block;
        int steps;
        std::size_t kept;
    };
    // Eleven pastes of the whole grid fit in 64 MB; a twelfth pushes out the first.
    const Case cases[] = {
        {"64 MB", {1, 1, 1200, 1200}, 12, 11},
        {"100 steps", {3, 3, 3, 3}, 101, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppState s;
        fillDataset(s, 1200, 1200, [](int, int) { return 0.5f; });
        History history;
        history.startFresh(s);
        // Eleven full pastes hold 63,360,000 bytes of values and twelve 69,120,000, so the twelfth
        // goes over. The one-cell pastes stay far below the byte limit and meet the step limit
        // instead.
        for (int i = 1; i <= c.steps; ++i)
            ASSERT_EQ(pasteBlock(history, s, c.block, static_cast<float>(i)), Committed::Step);
        EXPECT_EQ(history.stepCount(), c.kept);
        EXPECT_LE(history.bytes(), history.limits().bytes);
        while (history.canUndo()) history.undo(s);
        // Back to the state after the first step dropped, no further.
        const auto first = static_cast<float>(c.steps - static_cast<int>(c.kept));
        // Both cases drop one step, so first is 1: the value of the first paste, not the 0.5 the
        // dataset was opened with. That opened state is out of reach, hence Modified below.
        EXPECT_EQ(s.Data[c.block.left][c.block.top], first);
        EXPECT_EQ(s.Data[c.block.right][c.block.bottom], first);
        EXPECT_TRUE(s.Modified);
    }
}

TEST(History, AStepLargerThanTheLimitIsDoneWithoutUndoAndTheEarlierStepsGo) {
    AppState s;
    fillDataset(s, 40, 30, cellCode);
    History history({.steps = 100, .bytes = 4096});
    history.startFresh(s);
    ASSERT_EQ(pasteBlock(history, s, {1, 1, 2, 2}, 7), Committed::Step);
    // 1024 cells make exactly 4096 bytes of values, so it is the step's overhead that carries it
    // past the limit.
    PendingStep large = history.begin("貼り付け", s, {.cells = {{1, 1, 32, 32}}});
    EXPECT_FALSE(history.fits(large));
    EXPECT_GT(history.largestBytes(large), 4096u);
    // Begun only to ask whether it fits, 1024 bytes of values plus the overhead, and never
    // committed; a pending step adds nothing to the history by itself.
    PendingStep small = history.begin("貼り付け", s, {.cells = {{1, 1, 16, 16}}});
    EXPECT_TRUE(history.fits(small));

    for (int x = 1; x <= 32; ++x)
        for (int y = 1; y <= 32; ++y) s.Data[x][y] = 9;
    EXPECT_EQ(history.commit(s, std::move(large)), Committed::WithoutUndo);
    // The earlier 2 by 2 paste goes too: its old values belong to a state before the unrecorded
    // change, and undoing it would mix the two.
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.bytes(), 0u);
    EXPECT_EQ(s.Data[1][1], 9);  // the change stays done
    EXPECT_TRUE(s.Modified);
    // The history goes on from the state after it.
    ASSERT_EQ(pasteBlock(history, s, {1, 1, 1, 1}, 5), Committed::Step);
    // Undo returns to 9, the value the large paste left, and not to the 7 or the cell code from
    // before it.
    history.undo(s);
    EXPECT_EQ(s.Data[1][1], 9);
}

}  // namespace
}  // namespace tessel2
