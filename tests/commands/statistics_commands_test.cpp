/*
 * Runs the histogram and scattergram commands against a scripted user interface and checks what
 * they leave behind: application state, menu flags, dialog texts, pictures and clipboard text. A
 * test queues its dialog answers before it runs a command, and the scripted interface records the
 * dialogs and windows for comparison afterwards. Session and test share one AppState, so a flag
 * set by one run stays set for the next unless the test clears it. The last test needs no session:
 * it hands raw entry texts to the parsing functions and checks the values or the refusals.
 */
#include "commands/stats/statistics_commands.h"

#include <gtest/gtest.h>

#include "commands/files/files_menu.h"
#include "commands/files/save_picture.h"
#include "commands/frame/command_table.h"
#include "commands/frame/frame_commands.h"
#include "commands/frame/main_menu.h"
#include "commands/masks/clipboard_commands.h"
#include "commands/masks/masks_menu.h"
#include "commands/stats/statistics_entries.h"
#include "core/error.h"
#include "core/stats/histogram.h"
#include "core/stats/scattergram.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::ScriptedUi;
using testing::TempDir;
using testing::writeGridFile;

// GoogleTest builds a new fixture for each test, so state, menu flags and temporary files do not
// carry over between tests, only between the runs inside one.
class StatisticsCommands : public ::testing::Test {
protected:
    // Members are initialised in declaration order: the state and the interface have to come
    // before the session that is built from them.
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    TempDir dir;

    // A 4 x 3 dataset with the values 0, 10, ..., 110 (row by row); cell
    // (4, 3), 110, is outside the mask when one is in force.
    void SetUp() override {
        testing::fillDataset(s, 4, 3, [](int x, int y) { return static_cast<float>(10 * ((y - 1) * 4 + x - 1)); });
        s.MaskData[4][3] = -1;
        s.DataViewOpen = true;
        EnableDatasetMenus(session.Menu, true, false);
        // Starting disabled gives the later checks their meaning: an enabled item must come from a
        // command that opened a window, and expectNoWindow can require it to be off.
        session.Menu.set(menu::FileSavePicItem, false);
    }

    void run(Command command) { runCommand(session, command); }

    // The axis answer goes first because the command asks for the axis before the frequency. An
    // optional with a value stands for a confirmed dialog, an empty one for Cancel.
    void answerHistogram(HistogramAxis axis, FrequencyAxis frequency) {
        ui.answer(std::optional<HistogramAxis>(axis));
        ui.answer(std::optional<FrequencyAxis>(frequency));
    }
    // A busyDepth of 0 means that the busy state was left again on the early exit too.
    // DialogCancelled is not covered, because it differs between the ways of ending; callers check
    // it themselves.
    void expectNoWindow() {
        EXPECT_TRUE(ui.statisticsWindows.empty());
        EXPECT_FALSE(s.HistogramOpen);
        EXPECT_FALSE(s.ScattergramOpen);
        EXPECT_FALSE(session.Menu.enabled(menu::FileSavePicItem));
        EXPECT_EQ(ui.busyDepth, 0);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(ui.errors.empty()) << ui.errors.front();
    }
};

TEST_F(StatisticsCommands, HistogramCountsTheCellsThatTakePart) {
    s.MaskActive = true;
    // The fourth number is the count of axis divisions, not of classes. Both are 4 here, but {0,
    // 100, 10, 2} in other tests means ten classes and two divisions.
    answerHistogram({0, 100, 25, 4}, {5, 3});
    run(HistogramItemClick);

    // The scan leaves the masked 110 out.
    ASSERT_EQ(ui.histogramAxisDialogs.size(), 1u);
    EXPECT_EQ(ui.histogramAxisDialogs[0], (std::pair<std::string, std::string>("0", "100")));
    EXPECT_EQ(s.RangeMin, 0);
    EXPECT_EQ(s.RangeMax, 100);
    // 0..24.99: 0, 10, 20; 25..49.99: 30, 40; 50..74.99: 50, 60, 70; 75..99.99: 80, 90. 100 is beyond.
    EXPECT_EQ(s.MaxFrequency, 3);
    EXPECT_EQ(ui.frequencyAxisDialogs, std::vector<std::string>{"度数の最大値は、3です。"});
    EXPECT_EQ(s.AxisXMin, 0);
    EXPECT_EQ(s.AxisXMax, 100);
    EXPECT_EQ(s.ClassWidth, 25);
    EXPECT_EQ(s.XDivisions, 4);
    EXPECT_EQ(s.FreqLimit, 5);
    EXPECT_EQ(s.YDivisions, 3);

    ASSERT_EQ(ui.statisticsWindows.size(), 1u);
    EXPECT_EQ(ui.statisticsWindows[0].kind, ViewKind::Histogram);
    const StatisticsPicture& p = ui.statisticsWindows[0].picture;
    EXPECT_EQ(p.label("lblRegionName").text, "試験-masked");
    EXPECT_EQ(p.label("lblMax").text, "100m");
    EXPECT_EQ(p.label("lblHdiv3").text, "1");  // 5 div 3
    // With 400 pixels for four classes, column 300 starts the last one, whose bar stands for 80
    // and 90. Its height is 400 * 2 / 5 = 160 rows, which fills rows 240 to 399 and leaves row 239
    // free.
    EXPECT_EQ(p.plot.at(300, 399), (Rgb{255, 0, 0}));
    EXPECT_EQ(p.plot.at(300, 240), (Rgb{255, 0, 0}));  // 2 of 5: from row 240
    EXPECT_NE(p.plot.at(300, 239), (Rgb{255, 0, 0}));
    EXPECT_TRUE(s.HistogramOpen);
    EXPECT_TRUE(session.Menu.enabled(menu::FileSavePicItem));
    EXPECT_FALSE(s.DialogCancelled);
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(StatisticsCommands, HistogramCancelledInEitherDialogDrawsNothing) {
    // No cell holds -7, so finding 0 afterwards proves that the scan stored its extremes before
    // the dialog was cancelled.
    s.RangeMin = -7;
    ui.answer(std::optional<HistogramAxis>());
    run(HistogramItemClick);
    EXPECT_TRUE(ui.frequencyAxisDialogs.empty());
    EXPECT_EQ(s.RangeMin, 0) << "the extremes of the scan stay";
    EXPECT_EQ(s.RangeMax, 110);
    EXPECT_TRUE(s.DialogCancelled);
    // Cleared so that the check after the second run sees the flag set by that run and not by this
    // one.
    s.DialogCancelled = false;
    expectNoWindow();

    // Each class of width 10 gets one value from 0 to 90, while 100 and 110 lie past the axis,
    // hence the maximum of 1 offered by the second dialog.
    ui.answer(std::optional<HistogramAxis>(HistogramAxis{0, 100, 10, 2}));
    ui.answer(std::optional<FrequencyAxis>());
    run(HistogramItemClick);
    EXPECT_EQ(ui.frequencyAxisDialogs, std::vector<std::string>{"度数の最大値は、1です。"});
    EXPECT_TRUE(s.DialogCancelled);
    s.DialogCancelled = false;
    expectNoWindow();
}

TEST_F(StatisticsCommands, HistogramWithNoCellLeftKeepsTheOldExtremes) {
    s.MaskActive = true;
    // Masks every cell, so the scan finds no value to replace the -7 and 7 set below. The command
    // still goes on: it offers those as the axis, counts 0 and opens a window.
    s.MaskData.fill(4, 3, -1);
    s.RangeMin = -7;
    s.RangeMax = 7;
    answerHistogram({0, 10, 1, 2}, {1, 2});
    run(HistogramItemClick);
    EXPECT_EQ(ui.histogramAxisDialogs[0], (std::pair<std::string, std::string>("-7", "7")));
    EXPECT_EQ(ui.frequencyAxisDialogs[0], "度数の最大値は、0です。");
    EXPECT_EQ(ui.statisticsWindows.size(), 1u);
}

TEST_F(StatisticsCommands, ANewRunReplacesTheWindowAndFileCloseClosesIt) {
    answerHistogram({0, 100, 10, 2}, {1, 2});
    run(HistogramItemClick);
    EXPECT_TRUE(ui.viewsClosed.empty());
    answerHistogram({0, 100, 10, 2}, {1, 2});
    run(HistogramItemClick);
    // One entry after two runs: the first had nothing to close, the second closed the earlier
    // histogram before showing its own.
    EXPECT_EQ(ui.viewsClosed, std::vector<ViewKind>{ViewKind::Histogram});
    EXPECT_EQ(ui.statisticsWindows.size(), 2u);
    EXPECT_TRUE(s.HistogramOpen);

    run(FileCloseItemClick);
    EXPECT_FALSE(s.HistogramOpen);
    EXPECT_FALSE(ui.histogramOpen);
}

TEST_F(StatisticsCommands, WindowEventsKeepTheFlagsAndSavePicture) {
    answerHistogram({0, 100, 10, 2}, {1, 2});
    run(HistogramItemClick);
    // Save Picture follows the active window: activating the Data View turns it off although the
    // histogram is still open, and activating the statistics window turns it on again.
    DataViewActivated(session.Menu);
    EXPECT_FALSE(session.Menu.enabled(menu::FileSavePicItem));
    run(StatisticsFormActivate);
    EXPECT_TRUE(session.Menu.enabled(menu::FileSavePicItem));

    // Save Picture takes the active Histogram window.
    ui.activePicture = RgbImage(639, 440, {1, 2, 3});
    const std::string path = dir.path("histogram.bmp");
    ui.chooseFile(path);
    run(FileSavePicItemClick);
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_EQ(ui.saveDialogs[0].filter, "BMPﾌｧｲﾙ(*bmp)|*bmp|PNGﾌｧｲﾙ(*png)|*png");
    EXPECT_TRUE(std::filesystem::exists(path));

    run(HistogramFormClose);
    EXPECT_FALSE(s.HistogramOpen);
    // No scattergram was opened here; its close handler must cope with that and leave the flag
    // false.
    run(ScattergramFormClose);
    EXPECT_FALSE(s.ScattergramOpen);
}

// 編集 > ｺﾋﾟｰ takes the active statistics window's numbers; the Edit menu
// offers Copy without Paste while one is active.
TEST_F(StatisticsCommands, TheActiveWindowsNumbersAreCopied) {
    answerHistogram({0, 100, 50, 2}, {10, 2});
    run(HistogramItemClick);
    EXPECT_TRUE(session.Menu.usable(menu::CopyItem));
    EXPECT_FALSE(session.Menu.usable(menu::PasteItem));
    // The ten counted values have mean 45. Their squared deviations add up to 8250, so the
    // population variance is 825 and its root 28.72281; the median is the middle of 40 and 50. The
    // values 100 and 110 enter none of these figures.
    run(CopyItemClick);
    // The classes, then their cells' figures: the values 0, 10, ..., 90.
    EXPECT_EQ(ui.clipboard, "下限\t上限\t度数\r\n0\t50\t5\r\n50\t100\t5\r\n\r\n"
                            "セル数\t10\r\n平均\t45\r\n標準偏差（母集団）\t28.72281\r\n中央値\t45\r\n");

    // Back in the Data View, Copy copies cells again.
    run(StatisticsFormDeactivate);
    DataViewActivated(session.Menu);
    ui.active.reset();
    EXPECT_TRUE(session.Menu.usable(menu::PasteItem));
    s.DataViewFocus = 5;
    // A selection of the single cell (2, 1), which holds 10 * (0 * 4 + 1) = 10.
    ui.selection = {2, 1, 2, 1};
    run(CopyItemClick);
    EXPECT_EQ(ui.clipboard, "10\r\n");
    // A histogram closed while the Data View is active leaves the Edit menu alone.
    run(HistogramFormClose);
    EXPECT_TRUE(session.Menu.usable(menu::CopyItem));

    const std::string second = dir.path("slope.ts2");
    writeGridFile(second, 4, 3, [](int x, int y) { return static_cast<float>(x + y); }, "傾斜");
    ui.chooseFile(second);
    // The lower bound is -1 and not 0 because a value on the bound is not plotted. This way all 12
    // cells count as points, and as their Data values differ by at least 10, no two share a pixel.
    ui.answer(std::optional<ScattergramAxes>(ScattergramAxes{-1, 200, 0, 10, 2, 2}));
    run(ScattergramItemClick);
    run(CopyItemClick);
    EXPECT_EQ(ui.clipboard, "点の数\t12\r\n1画素の最大度数\t1\r\n");
    run(ScattergramFormClose);  // closed while active
    // The Edit menu as a whole goes off, while Paste gets its own flag back, ready for when the
    // menu is enabled again.
    EXPECT_FALSE(session.Menu.enabled(menu::EditItem));
    EXPECT_TRUE(session.Menu.enabled(menu::PasteItem));
}

TEST_F(StatisticsCommands, ScattergramPlotsTheDatasetAgainstASecondFile) {
    const std::string second = dir.path("slope.ts2");
    writeGridFile(second, 4, 3, [](int x, int y) { return static_cast<float>(x + y); }, "傾斜");
    s.MaskActive = true;
    ui.chooseFile(second);
    ui.answer(std::optional<ScattergramAxes>(ScattergramAxes{0, 100, 0, 10, 3, 4}));
    run(ScattergramItemClick);

    EXPECT_EQ(ui.messages, std::vector<std::string>{"第２の変数（縦軸）のファイルを開いてください。"});
    EXPECT_EQ(ui.openDialogs.at(0).filter, "Tessel2ﾌｧｲﾙ(*ts2)|*ts2");
    // Extremes over the cells inside the mask: Data 0..100, the second 2..6 (cell 4,3 is 7).
    ASSERT_EQ(ui.scattergramDialogs.size(), 1u);
    EXPECT_EQ(ui.scattergramDialogs[0], (ScattergramDialogTexts{"0", "100", "2", "6"}));
    EXPECT_EQ(s.Range2Min, 2);
    EXPECT_EQ(s.Range2Max, 6);
    EXPECT_EQ(s.VariableName2, "傾斜");
    // The masked cell is loaded as well; the mask only keeps its 7 out of the extremes, which end
    // at 6.
    EXPECT_EQ(s.WorkData[4][3], 7) << "WorkData keeps the second variable";
    EXPECT_EQ(s.XDivisions, 3);
    EXPECT_EQ(s.YDivisions, 4);

    ASSERT_EQ(ui.statisticsWindows.size(), 1u);
    EXPECT_EQ(ui.statisticsWindows[0].kind, ViewKind::Scattergram);
    const StatisticsPicture& p = ui.statisticsWindows[0].picture;
    EXPECT_EQ(p.label("lblVariableName2").text, "傾斜");
    EXPECT_EQ(p.label("lblRegionName").text, "試験-masked");
    // Data 10 (cell 2, 1) against 3: pixel (40, 399 - 120); every count is 1,
    // so every plotted pixel is red. Data 0 is on the bound and not plotted.
    EXPECT_EQ(p.plot.at(40, 279), DensityPalette()[255]);
    // Where cell (1, 1) would fall: Data 0 against 2, that is 80 pixels up from row 399.
    EXPECT_EQ(p.plot.at(0, 319), (Rgb{255, 255, 255}));
    EXPECT_TRUE(s.ScattergramOpen);
    EXPECT_TRUE(session.Menu.enabled(menu::FileSavePicItem));
    EXPECT_FALSE(s.DialogCancelled);
}

TEST_F(StatisticsCommands, ScattergramEndsWithoutWindowWhenTheSecondFileDoesNotFit) {
    const std::string other = dir.path("other.ts2");
    // 3 x 4 has the same 12 cells as the 4 x 3 dataset, so comparing totals would not be enough to
    // refuse it.
    writeGridFile(other, 3, 4, [](int, int) { return 1.0f; });
    ui.chooseFile(other);
    run(ScattergramItemClick);
    EXPECT_EQ(ui.messages.back(), "要素数が一致しません。");
    EXPECT_TRUE(ui.scattergramDialogs.empty());
    EXPECT_FALSE(s.DialogCancelled);
    expectNoWindow();

    // Cancelling the file dialog ends the command quietly and leaves DialogCancelled false; of the
    // three ways out tested here, only a cancelled axis dialog sets it.
    ui.cancelFileDialog();
    run(ScattergramItemClick);
    EXPECT_TRUE(ui.scattergramDialogs.empty());
    EXPECT_FALSE(s.DialogCancelled);
    expectNoWindow();

    const std::string fits = dir.path("fits.ts2");
    writeGridFile(fits, 4, 3, [](int, int) { return 1.0f; });
    ui.chooseFile(fits);
    ui.answer(std::optional<ScattergramAxes>());
    run(ScattergramItemClick);
    EXPECT_TRUE(s.DialogCancelled);
    s.DialogCancelled = false;
    expectNoWindow();
}

TEST(StatisticsEntries, RefuseWhatTheDialogsCannotTake) {
    // The limits are tested from both sides: 0 to 200 by 1 makes exactly 200 classes and passes,
    // 201 is refused. 1e39 is a valid number but beyond the range of a float.
    const struct {
        const char *hmin, *hmax, *interval;
        const char* message;  // empty: accepted
    } histogram[] = {
        {"0", "100", "10", ""},
        {" -5 ", "1e3", "5.5", ""},
        {"0", "200", "1", ""},
        {"x", "100", "10", "'x' は有効な数値ではありません。"},
        {"0", "", "10", "'' は有効な数値ではありません。"},
        {"0", "100", "1e39", "'1e39' は扱える数値の範囲を超えています。"},
        {"0", "100", "0", "度数クラスの幅には正の数を入力してください。"},
        {"0", "100", "-1", "度数クラスの幅には正の数を入力してください。"},
        {"0", "201", "1", "度数クラスの数が201になります。200以下になるよう、幅を広げるか範囲を狭めてください。"},
    };
    for (const auto& c : histogram) {
        if (!*c.message) {
            EXPECT_NO_THROW(readHistogramAxisEntries(c.hmin, c.hmax, c.interval, 3)) << c.interval;
            continue;
        }
        try {
            readHistogramAxisEntries(c.hmin, c.hmax, c.interval, 3);
            // Reached only if no exception was thrown; without it, a wrongly accepted entry would
            // pass unnoticed.
            ADD_FAILURE() << c.hmin << " " << c.hmax << " " << c.interval << " accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.japanese(), c.message);
        }
    }
    EXPECT_EQ(readHistogramAxisEntries("-5", "1e3", "5.5", 3), (HistogramAxis{-5, 1000, 5.5f, 3}));

    EXPECT_EQ(readFrequencyAxisEntries(" 250 ", 4), (FrequencyAxis{250, 4}));
    // Besides non-numbers, this refuses zero, negative values, fractions and 3000000000, which
    // exceeds a 32-bit int.
    for (const char* bad : {"0", "-3", "2.5", "x", "", "3000000000"})
        EXPECT_THROW(readFrequencyAxisEntries(bad, 2), Error) << bad;

    EXPECT_EQ(readScattergramEntries("0", "1", "-2", "2", 4, 3), (ScattergramAxes{0, 1, -2, 2, 4, 3}));
    // Common number parsers accept "nan", so it needs a refusal of its own.
    EXPECT_THROW(readScattergramEntries("0", "1", "nan", "2", 2, 2), Error);
    EXPECT_THROW(readScattergramEntries("0", "1e40", "0", "2", 2, 2), Error);
}

}  // namespace
}  // namespace tessel2
