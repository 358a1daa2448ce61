/*
 * Runs the grid operations as a user would, through the command table and a scripted Ui, and
 * checks the files they write. A test opens a small dataset from a temporary folder, queues the
 * answers to the coming dialogs, runs a menu item and reads the saved file back. The Ui records
 * messages, dialogs, errors and status texts, which the tests compare, clearing them between cases
 * where the counts matter. Results go to the work array and the file, so several tests also check
 * that the open dataset is as it was. The last test works below the menu and calls the operations
 * directly.
 */
#include "commands/ops/ops_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "commands/files/file_commands.h"
#include "commands/frame/command_table.h"
#include "commands/ops/ops_menu.h"
#include "core/dataset/data_file.h"
#include "core/dataset/format_value.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::cellCode;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeBytes;
using testing::writeGridFile;

class OpsCommands : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    // Built from s and ui, so it must stay declared after them: members are initialised in the
    // order of their declaration.
    Session session{s, ui};
    TempDir dir;

    // Opens a dataset "a.ts2" of xCount by yCount cells through File Open.
    void open(int xCount = 4, int yCount = 3, const std::function<float(int, int)>& value = cellCode) {
        // With the default counts these extents make a cell 0.01 by 0.01 km (0.04 / 4 and 0.03 /
        // 3). The distance test relies on that.
        writeGridFile(dir.path("a.ts2"), xCount, yCount, value, "標高", 0.04f, 0.03f);
        // File names are queued, and open and save dialogs draw on the same queue. File Open uses
        // this one up, so a test starts with an empty queue but with one entry already in
        // ui.openDialogs.
        ui.chooseFile(dir.path("a.ts2"));
        FileOpenItemClick(session);
        // A failed ASSERT returns from this helper alone; the test body that called it goes on.
        ASSERT_TRUE(ui.errors.empty());
        s.Modified = true;  // the commands must not touch it
    }
    // Goes through the command table instead of naming the handler, so a wrong entry in the table
    // fails here too.
    void run(MenuId item) { runCommand(session, CommandTable()[item]); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir.path(name)); }
    DataFile result(const std::string& name) const { return readDataFile(dir.path(name)); }
    // The dataset is as File Open left it.
    void expectDatasetUnchanged(int flag = 1) {
        // Pass flag 0 once a resampling to arbitrary counts has run, because that leaves
        // HeaderFlag at 0; the file opens with 1. The header stands in parentheses because the
        // macro would take the commas inside its braces for argument separators.
        EXPECT_EQ(s.header(), (Header{"試験", "標高", "m", flag, 4, 3, 0.04f, 0.03f}));
        // Data is indexed [x][y] and both indices start at 1.
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 4; ++x) ASSERT_EQ(s.Data[x][y], cellCode(x, y));
        EXPECT_EQ(s.FileTitle, "a.ts2");
        // A depth above 0 would mean that a command began a busy state and did not end it.
        EXPECT_EQ(ui.busyDepth, 0);
    }
};

// The result takes over the dataset's title, counts and extents, while its variable name gets a
// suffix. Gradient and aspect also change the unit to degrees.
TEST_F(OpsCommands, NeighbourhoodItemsAnnounceAndSaveTheirResult) {
    struct Case {
        MenuId item;
        std::string message;
        std::string variable;
        std::string unit;
    };
    const Case cases[] = {
        {menu::OpeSmoothItem, "平滑化した結果をファイルに保存します。", "標高・平滑", "m"},
        {menu::OpeReliefEnergyItem, "起伏量の計算結果をファイルに保存します。", "標高・起伏", "m"},
        {menu::OpeGradientItem, "傾斜の計算結果をファイルに保存します。", "標高・傾斜", "度"},
        {menu::OpeAspectItem, "斜面方位の計算結果をファイルに保存します。", "標高・斜面方位", "度"},
        {menu::OpelapItem, "ラプラシアンの計算結果をファイルに保存します。", "標高・ラプラシアン", "m"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        // The Ui keeps what it has recorded until it is cleared. Without this the exact
        // comparisons below would also see the earlier cases.
        ui.messages.clear();
        ui.saveDialogs.clear();
        // The extension is appended although the name already has one, so "r.txt" is saved as
        // "r.txt.ts2". Each case overwrites the file of the case before.
        ui.chooseFile(dir.path("r.txt"));
        run(c.item);
        EXPECT_TRUE(ui.errors.empty());
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message + "\"a.ts2\" とは異なる名前で保存してください。"});
        // Asserted, not just expected, because the next lines index the first entry.
        ASSERT_EQ(ui.saveDialogs.size(), 1u);
        EXPECT_EQ(ui.saveDialogs[0].filter, DataFileFilter);
        EXPECT_EQ(ui.saveDialogs[0].fileName, "");
        const DataFile r = result("r.txt.ts2");
        EXPECT_EQ(r.header, (Header{"試験", c.variable, c.unit, 1, 4, 3, 0.04f, 0.03f}));
        // Both sides are compared as formatted text, so the value read back need agree with
        // WorkData only to the digits that FormatValue gives.
        EXPECT_EQ(FormatValue(r.at(2, 2)), FormatValue(s.WorkData[2][2]));
        expectDatasetUnchanged();
    }
    // Laplacian of the plane 100 x + y is 0 everywhere.
    EXPECT_EQ(result("r.txt.ts2").at(2, 2), 0);
}

TEST_F(OpsCommands, EveryResultIsToldOnTheStatusLineAndHeadsTheRecentFiles) {
    open();
    writeGridFile(dir.path("b.ts2"), 4, 3, [](int, int) { return 2.0f; }, "人口");
    writeBytes(dir.path("t.txt"), "10\r\n20\r\n");
    const auto second = [this] { ui.chooseFile(dir.path("b.ts2")); };
    // The type of the optional decides which dialog gets the answer: a float goes to the threshold
    // dialog, a double to the constant dialog and an ArraySize to the counts dialog. Keep the
    // types as they are when adding cases.
    const auto thresholdAndSecond = [&] {
        ui.answer(std::optional<float>(1.0f));
        second();
    };
    // An item without answers asks nothing before its save dialog.
    const struct {
        MenuId item;
        std::string name;
        std::function<void()> answers;  // those before the save dialog
    } cases[] = {
        {menu::OpeSmoothItem, "平滑化", {}},
        {menu::OpeReliefEnergyItem, "起伏量", {}},
        {menu::OpeGradientItem, "傾斜", {}},
        {menu::OpeAspectItem, "斜面方位", {}},
        {menu::OpelapItem, "ラプラシアン", {}},
        {menu::OpeResample2Item, "リサンプリング", {}},
        {menu::OpeResample2CatItem, "リサンプリング", {}},
        {menu::OpeResample2ArbItem, "リサンプリング", [this] { ui.answer(std::optional<ArraySize>(ArraySize{8, 6})); }},
        {menu::OpeLookupItem, "ルックアップ", [this] { ui.chooseFile(dir.path("t.txt")); }},
        {menu::OpeAddVarItem, "足し算", second},
        {menu::OpeSubtractVarItem, "引き算", second},
        {menu::OpeMultiplyVarItem, "掛け算", second},
        {menu::OpeAddConItem, "足し算", [this] { ui.answer(std::optional<double>(1)); }},
        {menu::OpeSubtractConItem, "引き算", [this] { ui.answer(std::optional<double>(1)); }},
        {menu::OpeMultiplyConItem, "掛け算", [this] { ui.answer(std::optional<double>(2)); }},
        {menu::OpeDivideItem, "割り算", thresholdAndSecond},
        {menu::OpePercentItem, "比率計算", thresholdAndSecond},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item.name));
        // Calling an empty std::function throws, hence the test. A file queued here must come
        // before the save name queued below, since the command takes them in that order.
        if (c.answers) c.answers();
        // A new name for each case, so that a status text or recent file left by the case before
        // cannot pass for the current one.
        const std::string typed = "result" + std::to_string(++n);  // saved with ".ts2"
        ui.chooseFile(dir.path(typed));
        run(c.item);
        ASSERT_TRUE(ui.errors.empty());
        ASSERT_TRUE(exists(typed + ".ts2"));
        ASSERT_FALSE(ui.statusTexts.empty());
        EXPECT_EQ(ui.statusTexts.back(), c.name + "を " + typed + ".ts2 に保存しました");
        EXPECT_EQ(session.RecentFiles.front(), dir.path(typed + ".ts2"));
    }
    // So is the distance from a point; a save cancelled tells nothing.
    ui.chooseFile(dir.path("d.ts2"));
    // Called directly because the menu item just starts the picking; the save happens once a point
    // is known.
    SaveDistanceFromPoint(session, 0, 0);
    EXPECT_EQ(ui.statusTexts.back(), "一点からの距離を d.ts2 に保存しました");
    EXPECT_EQ(session.RecentFiles.front(), dir.path("d.ts2"));
    // The count is kept because comparing the last text alone would not notice the same line being
    // told again.
    const std::size_t told = ui.statusTexts.size();
    ui.cancelFileDialog();
    run(menu::OpeGradientItem);
    EXPECT_EQ(ui.statusTexts.size(), told);
    EXPECT_EQ(session.RecentFiles.front(), dir.path("d.ts2"));
    // The list above included the resampling to arbitrary counts, hence flag 0.
    expectDatasetUnchanged(0);
}

// The announcement comes before the dialog, so one message is expected although the save is
// cancelled.
TEST_F(OpsCommands, CancelledSaveWritesNothing) {
    open();
    ui.cancelFileDialog();
    run(menu::OpeGradientItem);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.errors.empty());
    // The one entry in the folder is a.ts2 itself. The empty braces give a default-constructed
    // directory_iterator, which is the end of the range.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.root()), {}), 1);
    expectDatasetUnchanged();
}

// The grid is 2 x 7: one count of 2 is enough for a refusal, however large the other is, while the
// 3 rows of the usual dataset pass.
TEST_F(OpsCommands, NarrowGridsAreRefusedBeforeAnyDialog) {
    writeGridFile(dir.path("a.ts2"), 2, 7, cellCode);
    ui.chooseFile(dir.path("a.ts2"));
    FileOpenItemClick(session);
    for (MenuId item : {menu::OpeSmoothItem, menu::OpeAspectItem, menu::OpeResample2ArbItem}) {
        ui.errors.clear();
        run(item);
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_NE(ui.errors[0].find("\"a.ts2\" の要素数は 2 × 7 です。"), std::string::npos) << ui.errors[0];
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.saveDialogs.empty());
    EXPECT_TRUE(ui.arraySizeLabels.empty());
    // Still 1, because the refusal comes before the resampling gets as far as clearing the flag.
    EXPECT_EQ(s.HeaderFlag, 1);
    EXPECT_EQ(ui.busyDepth, 0);
}

// Three states are tried in turn: no Plane View, one that is open but not active, and one that is
// both. The first two runs are silent, as the single message compared at the end shows.
TEST_F(OpsCommands, DistanceArmsThePickModeOnlyFromTheActivePlaneView) {
    open();
    run(menu::OpeDistanceItem);
    EXPECT_FALSE(s.DistancePickMode);
    s.PlaneMapOpen = true;
    run(menu::OpeDistanceItem);  // the Plane View is not the active window
    EXPECT_FALSE(s.DistancePickMode);
    // Marks the Plane View as active in the menu state, which PlaneMapOpen alone does not do.
    PlaneViewActivated(session.Menu);
    run(menu::OpeDistanceItem);
    EXPECT_TRUE(s.DistancePickMode);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"平面分布図上で距離の始点をクリックしてください。"});
    // Nothing can be saved yet: the result depends on the point, which a later click supplies.
    EXPECT_TRUE(ui.saveDialogs.empty());
}

TEST_F(OpsCommands, DistanceFromThePickedPointIsSaved) {
    open();
    // Stands in for the menu item, so that this test needs no Plane View.
    s.DistancePickMode = true;
    ui.chooseFile(dir.path("d.ts2"));
    SaveDistanceFromPoint(session, 0, 0);
    EXPECT_FALSE(s.DistancePickMode);
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"一点からの距離をファイルに保存します。\"a.ts2\" とは異なる名前で保存してください。"});
    const DataFile r = result("d.ts2");
    EXPECT_EQ(r.header.VariableName, "距離");
    EXPECT_EQ(r.header.UnitName, "km");
    // Distances are measured to cell centres. With cells of 0.01 km the centre of cell (1, 1) lies
    // at (0.005, 0.005), about 0.00707 km from the origin.
    EXPECT_FLOAT_EQ(r.at(1, 1), std::sqrt(0.005f * 0.005f + 0.005f * 0.005f));

    s.DistancePickMode = true;
    ui.cancelFileDialog();
    SaveDistanceFromPoint(session, 1, 1);
    // A cancelled save has to end the mode as well, or the next click on the map would start
    // another save.
    EXPECT_FALSE(s.DistancePickMode);
    expectDatasetUnchanged();
}

// Each 2 x 2 block becomes one cell, so 4 x 3 gives 2 x 1 and the third row has no part in the
// result. The means are (101 + 201 + 102 + 202) / 4 = 151.5 and (301 + 401 + 302 + 402) / 4 =
// 351.5.
TEST_F(OpsCommands, HalvingWritesTheSmallerGrid) {
    open();
    // Codes above 100 do not vote: a category block keeps its first cell's code.
    const std::pair<MenuId, std::vector<float>> cases[] = {{menu::OpeResample2Item, {151.5f, 351.5f}},
                                                           {menu::OpeResample2CatItem, {101, 301}}};
    for (const auto& [item, values] : cases) {
        ui.messages.clear();
        ui.chooseFile(dir.path("h.ts2"));
        run(item);
        EXPECT_EQ(ui.messages, std::vector<std::string>{"リサンプリングの計算結果をファイルに保存します。\"a.ts2\" "
                                                        "とは異なる名前で保存してください。"});
        const DataFile r = result("h.ts2");
        EXPECT_EQ(r.header, (Header{"試験", "標高", "m", 1, 2, 1, 0.04f, 0.03f}));
        EXPECT_EQ(r.values, values);
    }
    expectDatasetUnchanged();
}

TEST_F(OpsCommands, ArbitraryResamplingAsksTheCounts) {
    open();
    // Set explicitly so that the 0 expected below must come from the command.
    s.HeaderFlag = 1;
    ui.answer(std::optional<ArraySize>(ArraySize{8, 6}));
    ui.chooseFile(dir.path("r.ts2"));
    run(menu::OpeResample2ArbItem);
    EXPECT_EQ(ui.arraySizeLabels, std::vector<std::string>{"データの要素数を入力してください。"});
    // The dialog opens with the dataset's own counts.
    EXPECT_EQ(ui.arraySizeInitials, std::vector<ArraySize>{(ArraySize{4, 3})});
    const DataFile r = result("r.ts2");
    // The extents stay while the counts change, and the flag becomes 0 both in the result and in
    // the open dataset.
    EXPECT_EQ(r.header, (Header{"試験", "標高", "m", 0, 8, 6, 0.04f, 0.03f}));
    expectDatasetUnchanged(0);

    ui.messages.clear();
    // Two rows are too few even with eight columns. The user gets a message, not an error, and no
    // save is offered.
    ui.answer(std::optional<ArraySize>(ArraySize{8, 2}));
    run(menu::OpeResample2ArbItem);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"要素数が不適切です。"});

    // An empty optional stands for Cancel. DialogCancelled must be down again afterwards, so that
    // it does not outlast the command.
    ui.answer(std::optional<ArraySize>());
    run(menu::OpeResample2ArbItem);
    EXPECT_FALSE(s.DialogCancelled);
    // One save dialog in total, from the first run: neither the refused counts nor the cancelled
    // dialog led to another.
    EXPECT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(OpsCommands, LookupAsksForATextFile) {
    // Each cell holds its column number, which the lookup uses as a line number in the table: 1, 2
    // and 3 give 10, 20 and 30, and 4, past the last line, gives -1.
    open(4, 3, [](int x, int) { return static_cast<float>(x); });
    writeBytes(dir.path("t.txt"), "10\r\n20\r\n30\r\n");
    // The order matters: the first name answers the open dialog for the table, the second the save
    // dialog.
    ui.chooseFile(dir.path("t.txt"));
    ui.chooseFile(dir.path("l.ts2"));
    run(menu::OpeLookupItem);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"ルックアップテーブルのファイルを開いてください。",
                                                     "対照の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。"}));
    // Entry 0 is the File Open of the dataset; the dialog for the table is entry 1.
    ASSERT_EQ(ui.openDialogs.size(), 2u);
    EXPECT_EQ(ui.openDialogs[1].filter, "ﾃｷｽﾄﾌｧｲﾙ(*txt)|*txt");
    EXPECT_EQ(ui.openDialogs[1].fileName, "");
    const DataFile r = result("l.ts2");
    EXPECT_EQ(r.header.VariableName, "標高Lookupped");
    EXPECT_EQ(r.values, (std::vector<float>{10, 20, 30, -1, 10, 20, 30, -1, 10, 20, 30, -1}));

    // A line that is not a number stops the command before a save is offered, and the error gives
    // its line number counted from 1.
    writeBytes(dir.path("bad.txt"), "10\r\nten\r\n");
    ui.chooseFile(dir.path("bad.txt"));
    run(menu::OpeLookupItem);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("2 行目"), std::string::npos);
    EXPECT_EQ(ui.saveDialogs.size(), 1u);
}

TEST_F(OpsCommands, ArithmeticWithASecondFile) {
    open();
    // Cell (2, 2) of the dataset is 202 and the second file is 2 throughout, so the results there
    // are 204, 200 and 404.
    writeGridFile(dir.path("b.ts2"), 4, 3, [](int, int) { return 2.0f; }, "人口");
    struct Case {
        MenuId item;
        std::string prompt, message, variable, unit;
        float value22;
    };
    const Case cases[] = {
        {menu::OpeAddVarItem, "足す数の変数のファイルを開いてください。",
         "足し算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。", "標高+人口", "m", 204},
        {menu::OpeSubtractVarItem, "引く数の変数のファイルを開いてください。",
         "引き算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。", "標高-人口", "m", 200},
        {menu::OpeMultiplyVarItem, "掛ける数の変数のファイルを開いてください。",
         "掛け算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。", "標高×人口", "m・m", 404},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        ui.chooseFile(dir.path("b.ts2"));
        ui.chooseFile(dir.path("r.ts2"));
        run(c.item);
        EXPECT_EQ(ui.messages, (std::vector<std::string>{c.prompt, c.message}));
        const DataFile r = result("r.ts2");
        EXPECT_EQ(r.header.VariableName, c.variable);
        // Sums and differences keep the dataset's unit, while a product joins both units.
        EXPECT_EQ(r.header.UnitName, c.unit);
        EXPECT_EQ(r.at(2, 2), c.value22);
    }
    // A second file of another size stops the command.
    writeGridFile(dir.path("small.ts2"), 3, 3, cellCode);
    ui.messages.clear();
    ui.chooseFile(dir.path("small.ts2"));
    run(menu::OpeAddVarItem);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"足す数の変数のファイルを開いてください。", "要素数が一致しません。"}));
    EXPECT_FALSE(s.DialogCancelled);
    // Still the three dialogs of the cases above: the sizes are compared before a save is offered.
    EXPECT_EQ(ui.saveDialogs.size(), 3u);
    expectDatasetUnchanged();
}

TEST_F(OpsCommands, ArithmeticWithAConstant) {
    open();
    struct Case {
        MenuId item;
        std::string dialog;
        double constant;
        float value22;
    };
    // The Ui records a constant dialog as its prompt, a bar and the value it opens with. That
    // value is 0 for sums and differences and 1 for products, which would leave the data as they
    // are. Cell (2, 2) gives 202 + 0, 202 - 2.5 and 202 x 0.5.
    const Case cases[] = {
        {menu::OpeAddConItem, "足す数を入力してください。|0", 0, 202},
        {menu::OpeSubtractConItem, "引く数を入力してください。|0", 2.5, 199.5f},
        {menu::OpeMultiplyConItem, "掛ける数を入力してください。|1", 0.5, 101},
    };
    for (const Case& c : cases) {
        ui.constantDialogs.clear();
        ui.answer(std::optional<double>(c.constant));
        ui.chooseFile(dir.path("c.ts2"));
        run(c.item);
        EXPECT_EQ(ui.constantDialogs, std::vector<std::string>{c.dialog});
        const DataFile r = result("c.ts2");
        // A constant has no name or unit to add, so the result's header equals the dataset's.
        EXPECT_EQ(r.header, (Header{"試験", "標高", "m", 1, 4, 3, 0.04f, 0.03f}));
        EXPECT_EQ(r.at(2, 2), c.value22);
    }
    // The dialog opens with the default again; Cancel ends the command.
    ui.answer(std::optional<double>());
    run(menu::OpeMultiplyConItem);
    EXPECT_EQ(ui.constantDialogs.back(), "掛ける数を入力してください。|1");
    EXPECT_EQ(ui.saveDialogs.size(), 3u);
    expectDatasetUnchanged();
}

TEST_F(OpsCommands, DivideAndPercentAskTheThresholdFirst) {
    open();
    // Each row of denominators is x - 2, which puts values below, on and above the threshold of 1.
    writeGridFile(dir.path("b.ts2"), 4, 3, [](int x, int) { return static_cast<float>(x) - 2; }, "面積");
    s.UnitName = "m";
    struct Case {
        MenuId item;
        std::string prompt, message, variable, unit;
        std::vector<float> row1;  // denominators -1, 0, 1, 2 with threshold 1
    };
    // Row 1 of the dataset is 101, 201, 301, 401. Denominators below the threshold give 0 for a
    // quotient and -1 for a percentage, while one equal to it is used. So 301 / 1 = 301 and 401 /
    // 2 = 200.5, and the percentages are 100 times these.
    const Case cases[] = {
        {menu::OpeDivideItem, "割る数の変数のファイルを開いてください。",
         "割り算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。", "標高／面積", "m／m",
         {0, 0, 301, 200.5f}},
        {menu::OpePercentItem, "分母の変数のファイルを開いてください。",
         "比率計算の結果をファイルに保存します。既存のファイルとは異なる名前で保存してください。", "標高率", "％",
         {-1, -1, 30100, 20050}},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        ui.thresholdDialogs.clear();
        ui.answer(std::optional<float>(1.0f));
        ui.chooseFile(dir.path("b.ts2"));
        ui.chooseFile(dir.path("q.ts2"));
        run(c.item);
        EXPECT_EQ(ui.thresholdDialogs, std::vector<std::string>{"1"});
        EXPECT_EQ(s.DenominatorThreshold, 1);
        EXPECT_EQ(ui.messages, (std::vector<std::string>{c.prompt, c.message}));
        const DataFile r = result("q.ts2");
        EXPECT_EQ(r.header.VariableName, c.variable);
        EXPECT_EQ(r.header.UnitName, c.unit);
        // Values are stored row by row, so the first four belong to y = 1.
        EXPECT_EQ(std::vector<float>(r.values.begin(), r.values.begin() + 4), c.row1);
    }
    // Cancelling the threshold asks nothing more.
    ui.messages.clear();
    ui.answer(std::optional<float>());
    run(menu::OpeDivideItem);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(s.DialogCancelled);
    // File Open and one second file for each of the two cases; the cancelled run asked for no
    // file.
    EXPECT_EQ(ui.openDialogs.size(), 3u);
}

// Every operation names its result from the names it depends on: the
// dataset "標高" in m and, where one is read, the second variable "人口" in km.
TEST(Operations, EachNamesItsResultFromTheNamesItDependsOn) {
    const struct {
        MenuId item;
        std::string variable, unit;
    } cases[] = {
        {menu::OpeSmoothItem, "標高・平滑", "m"},
        {menu::OpeReliefEnergyItem, "標高・起伏", "m"},
        {menu::OpeGradientItem, "標高・傾斜", "度"},
        {menu::OpeAspectItem, "標高・斜面方位", "度"},
        {menu::OpelapItem, "標高・ラプラシアン", "m"},
        {menu::OpeDistanceItem, "距離", "km"},
        {menu::OpeResample2Item, "標高", "m"},
        {menu::OpeResample2ArbItem, "標高", "m"},
        {menu::OpeResample2CatItem, "標高", "m"},
        {menu::OpeLookupItem, "標高Lookupped", "m"},
        {menu::OpeAddVarItem, "標高+人口", "m"},
        {menu::OpeAddConItem, "標高", "m"},
        {menu::OpeSubtractVarItem, "標高-人口", "m"},
        {menu::OpeSubtractConItem, "標高", "m"},
        {menu::OpeMultiplyVarItem, "標高×人口", "m・km"},
        {menu::OpeMultiplyConItem, "標高", "m"},
        {menu::OpeDivideItem, "標高／人口", "m／km"},
        {menu::OpePercentItem, "標高率", "％"},
    };
    // One set of arguments serves the whole list: the counts are for the resampling to arbitrary
    // counts, the table for the lookup.
    OperationArguments arguments;
    arguments.xCount = 8;
    arguments.yCount = 6;
    arguments.table = {10, 20};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item.name));
        AppState s;
        testing::fillDataset(s, 4, 3, cellCode);
        s.VariableName2 = "人口";  // as LoadSecondFile leaves them
        s.UnitName2 = "km";
        const Operation& op = operationAt(c.item);
        // The prepare step is optional, hence the test; where there is one, it runs before the
        // result is computed.
        if (op.prepare) op.prepare(s);
        computeResult(op, s, arguments);
        // These two fields serve twice: they bring the second variable's names in and carry the
        // result's names out. An operation that left them alone would still show 人口 and km.
        EXPECT_EQ(s.VariableName2, c.variable);
        EXPECT_EQ(s.UnitName2, c.unit);
    }
}

}  // namespace
}  // namespace tessel2
