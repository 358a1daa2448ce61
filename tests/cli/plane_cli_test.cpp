// tessel2-cli plane draws exactly the picture of the menu command with the same inputs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "commands/files/file_commands.h"
#include "commands/frame/command_table.h"
#include "commands/maps/plane_map_commands.h"
#include "core/dataset/data_file.h"
#include "core/render/plane_maps.h"
#include "imageio/image_io.h"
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

// For example, (1, 1) gives 48 % 50 - 8.5 = 39.5. The values below zero give the
// --negative-missing case something to act on.
float height(int x, int y) { return static_cast<float>((x * 37 + y * 11) % 50) - 8.5f; }  // -8.5 .. 40.5

class CliPlane : public ::testing::Test {
protected:
    // Must stay declared before `in`, whose initializer calls it; members are initialized in the
    // order of their declaration.
    TempDir dir;
    std::string in = dir.path("dem.ts2");

    void SetUp() override {
        writeGridFile(in, 8, 6, height, "標高", 1.6f, 1.2f);
        // The mask has the dataset's own 8 x 6 cells, as a mask of another size is refused. The
        // ten cells with x + y below 6 hold -1, the others 0.
        writeGridFile(dir.path("mask.ts2"), 8, 6, [](int x, int y) { return x + y < 6 ? -1.0f : 0.0f; }, "マスク", 1.6f, 1.2f);
        // Half the dataset's cells each way over the same extent, which the dual maps accept as a
        // second variable. Its values run from 10 - 3 = 7 to 40 - 1 = 39.
        writeGridFile(dir.path("half.ts2"), 4, 3, [](int x, int y) { return float(x * 10 - y); }, "人口", 1.6f, 1.2f);
        std::string legend;
        // Each line holds a code and its category, code % 5, so code 7 gives 7 and 2. Only the
        // first five lines add a number and a label, one for each category. The codes reach 45,
        // above the highest value of height.
        for (int code = 0; code <= 45; ++code)
            legend += std::to_string(code) + "\t" + std::to_string(code % 5) +
                      (code < 5 ? "\t" + std::to_string(code * 0x203040) + "\tc" + std::to_string(code) : "") + "\r\n";
        writeBytes(dir.path("legend.txt"), legend);
    }

    // The picture of a menu command run on the dataset (with the mask file in
    // force when asked), the dialogs answered by `script`.
    RgbImage menuPicture(Command command, bool masked, const std::function<void(ScriptedUi&)>& script) {
        AppState s;
        ScriptedUi ui;
        Session session{s, ui};
        ui.chooseFile(in);
        FileOpenItemClick(session);
        if (masked) {
            // The mask goes straight into the state, not through a menu command, so the script has
            // only the drawing command's own dialogs to answer.
            storeValues(readDataFile(dir.path("mask.ts2")), s.MaskData);
            s.MaskActive = true;
        }
        script(ui);
        runCommand(session, command);
        EXPECT_TRUE(ui.errors.empty()) << ui.errors.front();
        EXPECT_EQ(ui.planeViews.size(), 1u);
        // ASSERT macros can't be used in a function that returns a value. The test goes on after a
        // failed check, and the empty picture keeps back() from being called on an empty list.
        return ui.planeViews.empty() ? RgbImage() : ui.planeViews.back().map;
    }

    // The default is a BMP, which keeps each pixel exactly, so the picture read back can be
    // compared for equality.
    RgbImage cliPicture(const std::string& arguments, const std::string& name = "out.bmp") {
        const auto r = runCli("plane " + quote(in) + " -o " + quote(dir.path(name)) + " " + arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return readImage(dir.path(name));
    }
};

TEST_F(CliPlane, EveryKindDrawsTheMenuCommandsPicture) {
    const std::string mask = " --mask " + quote(dir.path("mask.ts2"));
    // The bounds the Range dialog shows first: the lowest and highest value.
    float lowest = height(1, 1), highest = lowest;
    // Over these 48 cells the remainder runs from 1, at (8, 5), to 48, at (1, 1), so the bounds
    // are -7.5 and 39.5.
    for (int y = 1; y <= 6; ++y)
        for (int x = 1; x <= 8; ++x) lowest = std::min(lowest, height(x, y)), highest = std::max(highest, height(x, y));
    struct Case {
        const char* name;
        Command command;
        // Has to agree with `arguments`: a case that sets this must also pass --mask there.
        bool masked;
        std::function<void(ScriptedUi&)> script;
        std::string arguments;
    };
    // The gray case answers the dialog with the data's own bounds but passes no --range, so it
    // pins the command line's default. The ring case has a falling range. The classes dialog has
    // seven places, and its -99999 entries have no counterpart in --classes: 0, 10.5, -99999, 30
    // matches 0,10.5,30.
    const Case cases[] = {
        {"gray", DrawPlaneMapGrayItemClick, false, [&](ScriptedUi& ui) { ui.answerRange(lowest, highest); }, "--scale gray"},
        {"spectral", DrawPlaneMapSColorItemClick, true,
         [](ScriptedUi& ui) {
             // The yes or no comes before the range and corresponds to --negative-missing.
             ui.answer(true);
             ui.answerRange(0, 30);
         },
         "--scale spectral --negative-missing --range 0,30" + mask},
        {"ring", DrawPlaneMapSHColorItemClick, false, [](ScriptedUi& ui) { ui.answerRange(40, -5); },
         "--scale ring --range 40,-5"},
        {"newage", DrawPlaneMapColorItemClick, true, [](ScriptedUi& ui) { ui.answerRange(0, 20); },
         "--scale newage --range 0,20" + mask},
        {"classes", DrawPlaneMapClassSpeItemClick, true,
         [](ScriptedUi& ui) { ui.answerDividers({0, 10.5f, -99999, 30, -99999, -99999, -99999}); },
         "--classes 0,10.5,30 --scale spectral" + mask},
        {"category", DrawPlaneMapCatItemClick, true,
         [this](ScriptedUi& ui) { ui.chooseFile(dir.path("legend.txt")); },
         "--legend " + quote(dir.path("legend.txt")) + mask},
        {"green-red", PlaneMapDualRGItemClick, true,
         [this](ScriptedUi& ui) {
             // The second file is asked for first, then the dataset's range, then the second
             // file's, as --range and --range2 give them.
             ui.chooseFile(dir.path("half.ts2"));
             ui.answerRange(0, 40);
             ui.answerRange(0, 40);
         },
         "--dual green-red --second " + quote(dir.path("half.ts2")) + " --range 0,40 --range2 0,40" + mask},
        {"lightness-hue", PlaneMapDualSItemClick, false,
         [&](ScriptedUi& ui) {
             ui.chooseFile(dir.path("half.ts2"));
             ui.answerRange(lowest, highest);
             // The lowest and highest value of half.ts2. No range is passed on the command line,
             // so both of its defaults must come from the data.
             ui.answerRange(7, 39);
         },
         "--dual lightness-hue --second " + quote(dir.path("half.ts2"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbImage menu = menuPicture(c.command, c.masked, c.script);
        EXPECT_EQ(menu.width(), 799);  // 1.6f / 1.2f * 600 is just below 800
        EXPECT_EQ(cliPicture(c.arguments), menu);
    }
}

TEST_F(CliPlane, PngAndLegendPictures) {
    const RgbImage map = cliPicture("--scale newage --legend-out " + quote(dir.path("strip.png")), "map.png");
    EXPECT_EQ(map.width(), 799);
    EXPECT_EQ(map.height(), 600);
    EXPECT_EQ(readImage(dir.path("strip.png")), DrawLegendStrip(NewAgeScale()));
    // A dual map's legend is a square for two variables, not a strip; here only its width is
    // checked.
    cliPicture("--dual green-red --second " + quote(dir.path("half.ts2")) + " --legend-out " + quote(dir.path("sq.bmp")));
    EXPECT_EQ(readImage(dir.path("sq.bmp")).width(), 64);
    // Class boxes: 16 pixels right of the map in the window, 8 into the legend
    // picture; class 1 (spectral entry 0) 72 pixels down, class 2 below it.
    cliPicture("--classes 10 --scale spectral --legend-out " + quote(dir.path("boxes.png")));
    const RgbImage boxes = readImage(dir.path("boxes.png"));
    EXPECT_GE(boxes.width(), 172);
    // One dividing value makes two classes, which take the two ends of the scale, entries 0 and
    // 255. The points tested lie 12 pixels across and 16 down inside each box, and the second box
    // starts 32 pixels below the first (72 + 32 = 104).
    EXPECT_EQ(boxes.at(8 + 12, 72 + 16), SpectralScale()[0]);
    EXPECT_EQ(boxes.at(8 + 12, 104 + 16), SpectralScale()[255]);
}

TEST_F(CliPlane, RefusesBadInputWithAClearMessage) {
    struct Case {
        std::string arguments;
        int exitCode;
        const char* message;
    };
    writeBytes(dir.path("bad.txt"), "1\t1\r\n2\t99\r\n");
    // 3 x 3 cells match neither the dataset's 8 x 6 nor half of it, so the file is refused both as
    // a mask and as a second variable.
    writeGridFile(dir.path("odd.ts2"), 3, 3, height);
    // Eight dividing values are one more than the dialog has places for. An empty message is found
    // in any text, so those cases check only the exit code and that no picture was written.
    const Case cases[] = {
        {"-o " + quote(dir.path("x.jpg")), 2, "must end in .bmp or .png"},
        {"-o " + quote(dir.path("x.bmp")) + " --scale purple", 2, "purple"},
        {"-o " + quote(dir.path("x.bmp")) + " --classes 1,2", 2, "--classes needs --scale spectral or --scale newage"},
        {"-o " + quote(dir.path("x.bmp")) + " --scale gray --negative-missing", 2, "--negative-missing"},
        {"-o " + quote(dir.path("x.bmp")) + " --classes 1,2,3,4,5,6,7,8 --scale newage", 2, ""},
        // As the window's dialog, the dividing values rise.
        {"-o " + quote(dir.path("x.bmp")) + " --classes 400,200 --scale spectral", 2, "must rise (400 is followed by 200)"},
        {"-o " + quote(dir.path("x.bmp")) + " --classes 10,10 --scale newage", 2, "must rise (10 is followed by 10)"},
        {"-o " + quote(dir.path("x.bmp")) + " --range 1", 2, ""},
        {"-o " + quote(dir.path("x.bmp")) + " --legend " + quote(dir.path("bad.txt")), 1, "line 2: the category number 99"},
        {"-o " + quote(dir.path("x.bmp")) + " --dual green-red --second " + quote(dir.path("odd.ts2")), 1, "odd.ts2"},
        {"-o " + quote(dir.path("x.bmp")) + " --mask " + quote(dir.path("odd.ts2")), 1, "the mask has 3 x 3 cells"},
    };
    for (const Case& c : cases) {
        // The cases bring their own -o, so cliPicture, which adds one and expects success, can't
        // be used here.
        const auto r = runCli("plane " + quote(in) + " " + c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.path("x.bmp"))) << c.arguments;
    }
}

}  // namespace
}  // namespace tessel2
