// tessel2-cli histogram and scattergram: the counts of the menu commands and
// the pictures of their windows, with the same inputs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "commands/files/file_commands.h"
#include "commands/frame/command_table.h"
#include "commands/stats/statistics_commands.h"
#include "core/dataset/data_file.h"
#include "core/io/files.h"
#include "imageio/image_io.h"
#include "imageio/window_pictures.h"
#include "support/fixtures.h"
#include "support/run_cli.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::quote;
using testing::runCli;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeBytes;
using testing::writeGridFile;

// Checks the histogram and scattergram subcommands against figures worked out here and against the
// pictures that the menu commands produce. The fixture writes a small grid of scattered heights
// and a mask; menuPicture opens the grid in a scripted session, runs a menu command and hands back
// its picture, which a test paints and compares with the image the tool wrote. Other tests use
// tiny grids whose mean, deviation and median can be checked by hand, to pin down what happens at
// masks, class edges and empty classes.
float height(int x, int y) { return static_cast<float>((x * 37 + y * 11) % 50) - 8.5f; }  // -7.5 .. 39.5 here

class CliStatistics : public ::testing::Test {
protected:
    // Declared first because in and mask are initialised from it.
    TempDir dir;
    std::string in = dir.path("dem.ts2");
    std::string mask = dir.path("mask.ts2");

    void SetUp() override {
        writeGridFile(in, 8, 6, height);
        // Masks out the 10 cells with x + y below 6, among them 1, 1 with the largest height,
        // 39.5. The largest of the other 38 is 37.5, at 5, 1.
        writeGridFile(mask, 8, 6, [](int x, int y) { return x + y < 6 ? -1.0f : 0.0f; }, "マスク");
    }

    // The window's picture of a menu command on the dataset (with the mask in
    // force when asked), its dialogs answered by `script`.
    StatisticsPicture menuPicture(Command command, bool masked, const std::function<void(ScriptedUi&)>& script) {
        AppState s;
        ScriptedUi ui;
        Session session{s, ui};
        ui.chooseFile(in);
        FileOpenItemClick(session);
        if (masked) {
            storeValues(readDataFile(mask), s.MaskData);
            s.MaskActive = true;
        }
        // Runs after the open, so a file chosen by the script goes to the command and not to
        // FileOpenItemClick.
        script(ui);
        runCommand(session, command);
        EXPECT_TRUE(ui.errors.empty()) << ui.errors.front();
        EXPECT_EQ(ui.statisticsWindows.size(), 1u);
        // A function that returns a value cannot use ASSERT, so after a failed check the test gets
        // an empty picture instead of reading back() of an empty list.
        return ui.statisticsWindows.empty() ? StatisticsPicture() : ui.statisticsWindows.back().picture;
    }
};

TEST_F(CliStatistics, HistogramPrintsTheClassesAndTheLargestFrequency) {
    const auto r = runCli("histogram " + quote(in) + " --min -10 --max 45 --width 10");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 48 values from -7.5 to 39.5 in five classes of 10 from -10 (45 is beyond the last edge, 40).
    std::string expected = "min\t-7.5\nmax\t39.5\n";
    int counts[5] = {};
    // Works out the classes independently of the tool: -7.5 gives 2.5 / 10, class 0, and 39.5
    // gives 49.5 / 10, class 4, so the index stays inside counts. Every height ends in .5 and the
    // edges are whole, so no value lies on an edge.
    for (int y = 1; y <= 6; ++y)
        for (int x = 1; x <= 8; ++x) ++counts[static_cast<int>((height(x, y) + 10) / 10)];
    const char* edges[] = {"-10", "0", "10", "20", "30", "40"};
    for (int k = 0; k < 5; ++k)
        expected += std::string(edges[k]) + "\t" + edges[k + 1] + "\t" + std::to_string(counts[k]) + "\n";
    expected += "max-frequency\t" + std::to_string(*std::max_element(counts, counts + 5)) + "\n";
    // Today's lines first, as they were; the figures after them.
    EXPECT_EQ(r.out.substr(0, expected.size()), expected);
    EXPECT_EQ(r.out.substr(expected.size(), 9), "cells\t48\n");

    // The minimum and maximum cover the unmasked cells and not just the classes: -7.5 and 37.5 lie
    // outside 0 to 20 and are still reported.
    const auto json = runCli("histogram " + quote(in) + " --min 0 --max 20 --width 10 --json --mask " + quote(mask));
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.out.substr(0, 39), "{\"min\": -7.5, \"max\": 37.5, \"classes\": [");
    EXPECT_NE(json.out.find("{\"lower\": 10, \"upper\": 20, \"count\": "), std::string::npos) << json.out;
    EXPECT_EQ(json.out.back(), '\n');
}

TEST_F(CliStatistics, AMaskCellHoldingNanLiesOutside) {
    // 0 10 20 30 / 40 50 60 90; the mask is 0 but NAN on the cell of 90.
    const auto value = [](int x, int y) { return x == 4 && y == 2 ? 90.0f : float(10 * (x - 1 + 4 * (y - 1))); };
    writeGridFile(dir.path("g.ts2"), 4, 2, value);
    // One higher than the first grid, so that no second value lies on the lower bound 0 of --y and
    // only the x of 0 drops a pair there.
    writeGridFile(dir.path("g1.ts2"), 4, 2, [&](int x, int y) { return value(x, y) + 1; });
    writeGridFile(dir.path("m.ts2"), 4, 2, [](int x, int y) { return x == 4 && y == 2 ? NAN : 0.0f; }, "マスク");
    // Makes sure the mask file really holds the text NAN; otherwise the checks below would not
    // test it.
    ASSERT_NE(readWholeFile(dir.path("m.ts2"), LargestSmallFile).find("\r\nNAN"), std::string::npos);
    const std::string g = quote(dir.path("g.ts2")), m = " --mask " + quote(dir.path("m.ts2"));

    // Seven values remain, 0 to 60 in tens. 50 lies on the inner edge and counts in the upper
    // class, which gives 5 and 2. The mean is 210 / 7 = 30, and the squared deviations add up to
    // 2800, so the deviation is the root of 400.
    const auto histogram = runCli("histogram " + g + " --min 0 --max 100 --width 50" + m);
    ASSERT_EQ(histogram.exitCode, 0) << histogram.err;
    // The cell of 90 is in no figure either.
    EXPECT_EQ(histogram.out, "min\t0\nmax\t60\n0\t50\t5\n50\t100\t2\nmax-frequency\t5\n"
                             "cells\t7\nmean\t30\npopulation-sd\t20\nmedian\t30\n");
    const auto scattergram = runCli("scattergram " + g + " " + quote(dir.path("g1.ts2")) + " --x 0,100 --y 0,100 -o " +
                                    quote(dir.path("s.png")) + m);
    ASSERT_EQ(scattergram.exitCode, 0) << scattergram.err;
    // 0/1 lies on the lower bound; 90/91 is outside the mask.
    EXPECT_EQ(scattergram.out, "pairs\t6\nmax-count\t1\n");
}

// The figures after the table: a line each (none where no cell is counted),
// and the same under their names in JSON.
TEST_F(CliStatistics, HistogramFiguresFollowTheTable) {
    // 1 2 3 4 / 5 6 7 60: 60 is masked; 7 lies on the last edge.
    writeGridFile(dir.path("g.ts2"), 4, 2, [](int x, int y) { return x == 4 && y == 2 ? 60.0f : float(x + 4 * (y - 1)); });
    writeGridFile(dir.path("m.ts2"), 4, 2, [](int x, int y) { return x == 4 && y == 2 ? -1.0f : 0.0f; }, "マスク");
    const std::string g = quote(dir.path("g.ts2")) + " --mask " + quote(dir.path("m.ts2"));
    // Minimum and maximum come from the unmasked cells, the other figures from the cells counted
    // in a class. With 0 to 7 the 7 is left out, so 1 to 6 give a mean of 21 / 6 = 3.5 and a
    // deviation of the root of 17.5 / 6. With 10 to 20 nothing is counted: the text says none and
    // JSON null, while 1 and 7 stay.
    const struct {
        std::string options, out;
    } cases[] = {
        {"--min 0 --max 7 --width 7",
         "min\t1\nmax\t7\n0\t7\t6\nmax-frequency\t6\ncells\t6\nmean\t3.5\npopulation-sd\t1.707825\nmedian\t3.5\n"},
        {"--min 0 --max 7 --width 7 --json",
         "{\"min\": 1, \"max\": 7, \"classes\": [{\"lower\": 0, \"upper\": 7, \"count\": 6}], \"max_frequency\": 6, "
         "\"cells\": 6, \"mean\": 3.5, \"population_sd\": 1.707825, \"median\": 3.5}\n"},
        {"--min 10 --max 20 --width 10",
         "min\t1\nmax\t7\n10\t20\t0\nmax-frequency\t0\ncells\t0\nmean\tnone\npopulation-sd\tnone\nmedian\tnone\n"},
        {"--min 10 --max 20 --width 10 --json",
         "{\"min\": 1, \"max\": 7, \"classes\": [{\"lower\": 10, \"upper\": 20, \"count\": 0}], \"max_frequency\": 0, "
         "\"cells\": 0, \"mean\": null, \"population_sd\": null, \"median\": null}\n"},
    };
    for (const auto& c : cases) {
        const auto r = runCli("histogram " + g + " " + c.options);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.options;
    }
}

TEST_F(CliStatistics, HistogramPictureIsTheWindowsPicture) {
    // The answers follow the order of the dialogs, and their fields match the options below: -10,
    // 50, 5, 3 are --min, --max, --width and --xdiv, then 8, 4 are --freq-limit and --ydiv.
    const StatisticsPicture window = menuPicture(HistogramItemClick, true, [](ScriptedUi& ui) {
        ui.answer(std::optional<HistogramAxis>(HistogramAxis{-10, 50, 5, 3}));
        ui.answer(std::optional<FrequencyAxis>(FrequencyAxis{8, 4}));
    });
    const auto r = runCli("histogram " + quote(in) + " --min -10 --max 50 --width 5 --xdiv 3 --freq-limit 8 --ydiv 4 "
                          "--mask " + quote(mask) + " -o " + quote(dir.path("h.png")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readImage(dir.path("h.png")), paintStatisticsWindow(window));
}

TEST_F(CliStatistics, ScattergramPictureIsTheWindowsPicture) {
    // A second file as another program writes it: LF line ends, blanks before
    // the numbers, exponents, text after a number.
    std::string second = "area\nslope\ndeg\n1\n8\n6\n10\n10\n--------\n";
    // Row by row with x running fastest, the order in which the values have to match the cells of
    // the first grid.
    for (int y = 1; y <= 6; ++y)
        for (int x = 1; x <= 8; ++x) second += "  " + std::to_string(x * 3 + y) + "e0 x\n";
    writeBytes(dir.path("second.ts2"), second);

    const StatisticsPicture window = menuPicture(ScattergramItemClick, false, [&](ScriptedUi& ui) {
        ui.chooseFile(dir.path("second.ts2"));
        ui.answer(std::optional<ScattergramAxes>(ScattergramAxes{-10, 50, 0, 30, 4, 3}));
    });
    // Shows that the header of the second file was read despite its LF line ends.
    EXPECT_EQ(window.label("lblVariableName2").text, "slope");
    const auto r = runCli("scattergram " + quote(in) + " " + quote(dir.path("second.ts2")) +
                          " --x -10,50 --y 0,30 --xdiv 4 --ydiv 3 -o " + quote(dir.path("s.bmp")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readImage(dir.path("s.bmp")), paintStatisticsWindow(window));
    // x * 3 + y < 30 for 36 of the 48 cells.
    int plotted = 0;
    // The sums run from 4 to 30 and only the cell at 8, 6 reaches 30, the upper bound, so the loop
    // counts 47. The first axis, -10 to 50, takes in all the heights. No two cells share both
    // values, hence the max-count of 1.
    for (int y = 1; y <= 6; ++y)
        for (int x = 1; x <= 8; ++x) plotted += x * 3 + y < 30;
    EXPECT_EQ(r.out, "pairs\t" + std::to_string(plotted) + "\nmax-count\t1\n");
}

TEST_F(CliStatistics, RefusesBadParametersNamingTheOption) {
    const std::string second = dir.path("second.ts2");
    // 6 x 8 instead of 8 x 6: the same number of cells in another shape, so a check of the total
    // alone would let it pass.
    writeGridFile(second, 6, 8, height);
    const struct {
        std::string arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {"histogram IN --min 0 --max 10 --width 0", 2, "--width"},
        {"histogram IN --min 0 --max 10 --width -1", 2, "--width"},
        {"histogram IN --min 0 --max 201 --width 1", 2, "201 classes"},
        {"histogram IN --min x --max 10 --width 1", 2, "--min"},
        {"histogram IN --min 0 --max 1e39 --width 1", 2, "--max"},
        {"histogram IN --min 0 --max 10 --width 1 --freq-limit 0", 2, "--freq-limit"},
        {"histogram IN --min 0 --max 10 --width 1 --freq-limit 2.5", 2, "--freq-limit"},
        {"histogram IN --min 0 --max 10 --width 1 --xdiv 5", 2, "--xdiv"},
        {"histogram IN --min 0 --max 10 --width 1 -o OUT.gif", 2, ".gif"},
        {"scattergram IN SECOND --x 0 --y 0,1 -o OUT", 2, "--x"},
        {"scattergram IN SECOND --x 0,1 --y 0,1", 2, "--output"},
        {"scattergram IN SECOND --x 0,1 --y 0,1 --ydiv 1 -o OUT", 2, "--ydiv"},
        {"scattergram IN SECOND --x 0,1 --y 0,1 -o OUT", 1, "6 x 8"},
        {"histogram IN --min 0 --max 10 --width 1 --mask SECOND", 1, "mask"},
    };
    for (const auto& c : cases) {
        std::string arguments = c.arguments;
        // Every case holds IN, so its position needs no check; SECOND and OUT are optional and do.
        arguments.replace(arguments.find("IN"), 2, quote(in));
        if (const auto at = arguments.find("SECOND"); at != std::string::npos) arguments.replace(at, 6, quote(second));
        if (const auto at = arguments.find("OUT"); at != std::string::npos)
            arguments.replace(at, 3, quote(dir.path("s.bmp")));
        const auto r = runCli(arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.arguments << "\n" << r.err;
        EXPECT_TRUE(r.out.empty()) << c.arguments;
    }
    // Checked once after the loop, since a picture written by any case to this shared path would
    // still be there.
    EXPECT_FALSE(std::filesystem::exists(dir.path("s.bmp")));
}

}  // namespace
}  // namespace tessel2
