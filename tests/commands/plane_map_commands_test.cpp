/*
 * Checks the commands that draw plane maps: the range, class, category and two-variable maps, and
 * what follows from an open Plane View, such as picking a point or saving the picture. The fixture
 * fills the state by hand, queues dialog answers in a scripted Ui and runs a command; the Ui
 * records the requests made and the pictures shown, which are compared pixel by pixel or field by
 * field. Further tests cover the parsing of typed bounds and dividing values without a Ui.
 * Cancelled and refused commands are checked for what they leave behind as well as for what they
 * show.
 */
#include "commands/maps/plane_map_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "commands/files/files_menu.h"
#include "commands/files/save_picture.h"
#include "commands/frame/command_table.h"
#include "commands/frame/dialog_entries.h"
#include "commands/maps/plane_maps_menu.h"
#include "commands/ops/ops_menu.h"
#include "core/dataset/data_file.h"
#include "core/error.h"
#include "core/render/plane_maps.h"
#include "imageio/image_io.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/state_pictures.h"

namespace tessel2 {
namespace {

using testing::ScriptedUi;
using testing::TempDir;
using testing::writeBytes;
using testing::writeGridFile;

// The value that marks an empty dividing box. A float holds it exactly, so the tests can compare
// it with equality.
constexpr float No = -99999;

class PlaneMapCommands : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};
    TempDir dir;

    // A 4 x 3 dataset over 8 x 6 km with values -2, 0, 10..100 (cell 1,1 is -2).
    void SetUp() override {
        s.setHeader({"地域", "標高", "m", 1, 4, 3, 8, 6});
        // Values rise by 10 along each row and on into the next: cell (3, 2) is 10 x (4 + 2) = 60
        // and cell (4, 3) is 10 x (8 + 3) = 110.
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 4; ++x) s.Data[x][y] = static_cast<float>(10 * ((y - 1) * 4 + x - 1));
        // Replaces the 0 of the formula with the grid's one negative value, which the
        // missing-value tests depend on.
        s.Data[1][1] = -2;
        s.DataViewOpen = true;
        EnableDatasetMenus(session.Menu, true, false);
    }

    void run(Command command) { runCommand(session, command); }

    // For tests in which one picture has been drawn. After a second map, read ui.planeViews.back()
    // instead.
    const PlaneMapPicture& shown() {
        EXPECT_EQ(ui.planeViews.size(), 1u);
        return ui.planeViews.back();
    }
    // No Plane View was left by the command.
    void expectNoPlaneView() {
        // The Ui keeps earlier pictures, so a test that has drawn a map must clear planeViews
        // before it calls this.
        EXPECT_TRUE(ui.planeViews.empty());
        EXPECT_FALSE(s.PlaneMapOpen);
        EXPECT_FALSE(s.DialogCancelled);
        EXPECT_EQ(ui.busyDepth, 0);
    }
};

TEST_F(PlaneMapCommands, GrayMapAsksTheRangeAndDrawsIt) {
    s.MaskActive = true;
    // Masking the largest value makes the proposed upper bound 100 instead of 110.
    s.MaskData[4][3] = -1;  // 110, left out of the range
    ui.answerRange(0, 50);
    run(DrawPlaneMapGrayItemClick);

    ASSERT_EQ(ui.rangeRequests.size(), 1u);
    const RangeDialogRequest& r = ui.rangeRequests[0];
    EXPECT_EQ(r.prompt, "グレイスケールの下限と上限を入力してください。");
    EXPECT_EQ(r.lowerLabel, "下限（黒）：");
    EXPECT_EQ(r.upperLabel, "上限（白）：");
    EXPECT_EQ(r.lowest, "-2");
    EXPECT_EQ(r.highest, "100");
    // The gray map does not put the question about missing values.
    EXPECT_EQ(ui.missingQuestions, 0);
    EXPECT_EQ(s.RangeMin, 0);
    EXPECT_EQ(s.RangeMax, 50);
    const PlaneMapPicture& p = shown();
    EXPECT_EQ(p.map, testing::scalePlaneMapOf(s, PlaneScale::Gray).map);
    // 8 km across 800 pixels is 100 pixels to the kilometre, and a cell of 2 x 2 km is 200 pixels
    // square.
    EXPECT_EQ(p.map.width(), 800);
    // The last pixel lies in cell (4, 3). Its 110 is above the upper bound of 50 and so is drawn
    // white, and the mask then changes that to the half-masked colour.
    EXPECT_EQ(p.map.at(799, 599), HalfMaskedColor({255, 255, 255}));
    EXPECT_TRUE(s.PlaneMapOpen);
    EXPECT_TRUE(session.Menu.enabled(menu::FileSavePicItem));
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(PlaneMapCommands, SpectralAsksAboutMissingValuesAndTheRingReusesTheAnswer) {
    // The question is put even though the setting is already on.
    s.NegativeAsMissing = true;
    ui.answer(true);
    ui.answerRange(0, 110);
    run(DrawPlaneMapSColorItemClick);
    EXPECT_EQ(ui.missingQuestions, 1);
    ASSERT_EQ(ui.rangeRequests.size(), 1u);
    EXPECT_EQ(ui.rangeRequests[0].prompt, "カラースケールの上限と下限を入力してください。");
    EXPECT_EQ(ui.rangeRequests[0].lowerLabel, "下限（青）：");
    EXPECT_EQ(ui.rangeRequests[0].upperLabel, "上限（赤）：");
    EXPECT_EQ(ui.rangeRequests[0].lowest, "10");  // -2 is missing
    // Pixel (0, 0) lies in cell (1, 1), whose -2 now counts as missing and gets the gray for
    // missing values.
    EXPECT_EQ(shown().map.at(0, 0), (Rgb{127, 127, 127}));

    // The ring map asks nothing; the spectral map closed before it is replaced.
    ui.answerRange(0, 110);
    run(DrawPlaneMapSHColorItemClick);
    EXPECT_EQ(ui.missingQuestions, 1);
    // One closing, for the second map: there was no view to close before the first.
    EXPECT_EQ(ui.viewsClosed, (std::vector<ViewKind>{ViewKind::PlaneView}));
    EXPECT_EQ(ui.rangeRequests[1].upperLabel, "上限（紫）：");
    EXPECT_EQ(ui.rangeRequests[1].lowest, "10");
    EXPECT_EQ(ui.planeViews.back().map.at(0, 0), (Rgb{127, 127, 127}));

    // Answered "いいえ": negative values are ordinary values again.
    ui.answer(false);
    ui.answerRange(-2, 110);
    run(DrawPlaneMapSColorItemClick);
    EXPECT_FALSE(s.NegativeAsMissing);
    EXPECT_EQ(ui.rangeRequests[2].lowest, "-2");
    // With -2 as the lower bound, the cell that was gray takes the first colour of the scale.
    EXPECT_EQ(ui.planeViews.back().map.at(0, 0), SpectralScale()[0]);
}

TEST_F(PlaneMapCommands, NewAgeReplacesOnlyThePrompt) {
    ui.answerRange(0, 1);
    run(DrawPlaneMapColorItemClick);
    EXPECT_EQ(ui.rangeRequests[0].prompt, "カラースケールの上限と下限を入力してください。");
    // The labels are those of the gray scale; just the prompt speaks of a colour scale.
    EXPECT_EQ(ui.rangeRequests[0].lowerLabel, "下限（黒）：");
    EXPECT_EQ(ui.rangeRequests[0].upperLabel, "上限（白）：");
    EXPECT_EQ(shown().map, testing::scalePlaneMapOf(s, PlaneScale::NewAge).map);
}

TEST_F(PlaneMapCommands, CancelledRangeLeavesNoPlaneView) {
    ui.answerRange(0, 1);
    run(DrawPlaneMapGrayItemClick);
    // Forgets the first picture, so that expectNoPlaneView judges the cancelled run alone.
    ui.planeViews.clear();
    ui.cancelRange();
    run(DrawPlaneMapGrayItemClick);
    EXPECT_EQ(ui.viewsClosed, (std::vector<ViewKind>{ViewKind::PlaneView}));  // the old one is gone all the same
    expectNoPlaneView();
    // The old view is closed before the range is asked, so Cancel cannot bring it back.
    EXPECT_FALSE(ui.planeViewOpen);
}

TEST_F(PlaneMapCommands, ExtentsThatGiveNoMapAreRefusedBeforeAnythingChanges) {
    ui.answerRange(0, 1);
    run(DrawPlaneMapGrayItemClick);
    // A height of 0 gives no map. The check comes first, so the view already open stays and no
    // second range is asked.
    s.YSizeKm = 0;
    run(DrawPlaneMapColorItemClick);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("平面分布図を描けません"), std::string::npos);
    EXPECT_TRUE(s.PlaneMapOpen);
    EXPECT_TRUE(ui.viewsClosed.empty());
    EXPECT_EQ(ui.rangeRequests.size(), 1u);
}

TEST_F(PlaneMapCommands, ClassMapAsksTheDividingValues) {
    s.NegativeAsMissing = true;  // narrows the range shown, not the colours
    // One dividing value makes two classes: -2 falls below 50 and 110 above it.
    ui.answerDividers({50, No, No, No, No, No, No});
    run(DrawPlaneMapClassNewAgeItemClick);
    // The range shown starts at 10 because -2 counts as missing, yet the pixel of that cell is
    // drawn below in the colour of the lowest class, not in gray.
    EXPECT_EQ(ui.dividerRequests, (std::vector<std::string>{"10 ～ 110"}));
    EXPECT_EQ(ui.missingQuestions, 0);
    EXPECT_EQ(s.DividerValues, (DividerEntries{50, No, No, No, No, No, No}));
    const PlaneMapPicture& p = shown();
    EXPECT_EQ(p.kind, PlaneMapKind::Classes);
    EXPECT_EQ(p.map.at(0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(p.map.at(799, 599), (Rgb{252, 252, 252}));
    EXPECT_EQ(p.clientWidth, 980);

    ui.cancelDividers();
    run(DrawPlaneMapClassSpeItemClick);
    // The picture recorded is still the first map. This is why the state is checked field by field
    // here and not with expectNoPlaneView.
    EXPECT_EQ(ui.planeViews.size(), 1u);
    EXPECT_FALSE(s.PlaneMapOpen);
    EXPECT_FALSE(s.DialogCancelled);
}

TEST_F(PlaneMapCommands, CategoryMapReadsTheLegendFile) {
    // Eleven lines, so that code 10 is looked up; code 20 lies beyond them.
    std::string legend = "0\t1\t255\tA\r\n10\t2\t65280\tB\r\n";
    // These nine lines bring the file to eleven. Their codes have the second value 1, like code 0,
    // and just code 10 has 2, so the legend ends up with two boxes.
    for (int code = 1; code <= 9; ++code) legend += std::to_string(code) + "\t1\r\n";
    writeBytes(dir.path("leg.txt"), legend);
    ui.chooseFile(dir.path("leg.txt"));
    run(DrawPlaneMapCatItemClick);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"凡例ファイルを開いてください。"}));
    ASSERT_EQ(ui.openDialogs.size(), 1u);
    EXPECT_EQ(ui.openDialogs[0].filter, "ﾃｷｽﾄﾌｧｲﾙ(*txt)|*txt");
    EXPECT_EQ(ui.openDialogs[0].fileName, "");
    const PlaneMapPicture& p = shown();
    EXPECT_EQ(p.map.at(0, 0), (Rgb{0, 0, 0}));       // -2 is no code, and nothing was painted before
    // Cells are 200 pixels wide, so x = 300 falls in cell (2, 1) and x = 500 in cell (3, 1). The
    // green is the 65280 given for code 10, which is 255 x 256.
    EXPECT_EQ(p.map.at(300, 100), (Rgb{0, 255, 0}));  // 10
    EXPECT_EQ(p.map.at(500, 100), (Rgb{0, 255, 0}));  // 20 is not listed: the colour before
    EXPECT_EQ(p.legend.boxes.size(), 2u);
}

TEST_F(PlaneMapCommands, CategoryMapWithABadLegendDrawsNothing) {
    // The second line is refused, and the error gives its number counted from 1.
    writeBytes(dir.path("leg.txt"), "0\t1\t255\tA\r\n300\t2\r\n");
    ui.chooseFile(dir.path("leg.txt"));
    run(DrawPlaneMapCatItemClick);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("2 行目"), std::string::npos) << ui.errors[0];
    expectNoPlaneView();

    // Cancelling the legend dialog ends the command as quietly as the bad legend did: no view, and
    // the cancel flag is down again.
    ui.cancelFileDialog();
    run(DrawPlaneMapCatItemClick);
    expectNoPlaneView();
}

TEST_F(PlaneMapCommands, GreenRedMapReadsASecondVariableAndTwoRanges) {
    // The second variable is x times y, so it runs from 1 in cell (1, 1) to 12 in cell (4, 3).
    writeGridFile(dir.path("second.ts2"), 4, 3, [](int x, int y) { return float(x * y); }, "人口", 8, 6);
    ui.chooseFile(dir.path("second.ts2"));
    // Ranges are answered in the order asked: first variable, then second.
    ui.answerRange(0, 110);
    ui.answerRange(0, 12);
    run(PlaneMapDualRGItemClick);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"第２の変数のファイルを開いてください。"}));
    ASSERT_EQ(ui.rangeRequests.size(), 2u);
    EXPECT_EQ(ui.rangeRequests[0].prompt, "第１の変数（緑）の下限と上限を入力してください。");
    EXPECT_EQ(ui.rangeRequests[0].lowerLabel, "下限（黒）：");
    EXPECT_EQ(ui.rangeRequests[0].upperLabel, "上限（緑）：");
    EXPECT_EQ(ui.rangeRequests[0].highest, "110");
    EXPECT_EQ(ui.rangeRequests[1].prompt, "第２の変数（赤）の下限と上限を入力してください。");
    EXPECT_EQ(ui.rangeRequests[1].upperLabel, "上限（赤）：");
    EXPECT_EQ(ui.rangeRequests[1].lowest, "1");
    EXPECT_EQ(ui.rangeRequests[1].highest, "12");
    // Range2Min holds the lowest value found in the second variable, 1, not the lower bound of 0
    // that was typed. The typed upper bounds go to the axis fields below.
    EXPECT_EQ(s.Range2Min, 1);
    EXPECT_EQ(s.AxisXMax, 110);
    EXPECT_EQ(s.AxisYMax, 12);
    const PlaneMapPicture& p = shown();
    // In cell (4, 3) both variables reach their upper bounds, 110 and 12, so full green and full
    // red add up to yellow.
    EXPECT_EQ(p.map.at(799, 599), (Rgb{255, 255, 0}));
    EXPECT_EQ(p.vVarName, "人口(m)");
    EXPECT_EQ(p.clientHeight, 728);
}

TEST_F(PlaneMapCommands, LightnessHueMapTextsAndCancelledSecondRange) {
    writeGridFile(dir.path("second.ts2"), 4, 3, [](int, int) { return 1.0f; });
    ui.chooseFile(dir.path("second.ts2"));
    ui.answerRange(5, 6);
    // The first range is accepted and the second cancelled. No view appears, but the bounds 5 and
    // 6 already entered stay in the axis fields.
    ui.cancelRange();
    run(PlaneMapDualSItemClick);
    ASSERT_EQ(ui.rangeRequests.size(), 2u);
    EXPECT_EQ(ui.rangeRequests[0].prompt, "第１の変数（明度）の下限と上限を入力してください。");
    EXPECT_EQ(ui.rangeRequests[0].upperLabel, "上限（明）：");
    EXPECT_EQ(ui.rangeRequests[1].prompt, "第２の変数（色相）の下限と上限を入力してください。");
    EXPECT_EQ(ui.rangeRequests[1].lowerLabel, "下限（青）：");
    EXPECT_EQ(ui.rangeRequests[1].upperLabel, "上限（赤）：");
    expectNoPlaneView();
    EXPECT_EQ(s.AxisXMin, 5);
    EXPECT_EQ(s.AxisXMax, 6);
}

TEST_F(PlaneMapCommands, TwoVariableMapStopsOnASecondFileThatDoesNotFit) {
    // Three columns against the dataset's four: the mismatch ends the command before a range is
    // asked.
    writeGridFile(dir.path("second.ts2"), 3, 3, [](int, int) { return 1.0f; });
    ui.chooseFile(dir.path("second.ts2"));
    run(PlaneMapDualRGItemClick);
    EXPECT_EQ(ui.messages.back(), "要素数が一致しません。");
    EXPECT_TRUE(ui.rangeRequests.empty());
    expectNoPlaneView();
}

TEST_F(PlaneMapCommands, PlaneViewEventsDriveTheMenu) {
    PlaneViewFormActivate(session);
    EXPECT_TRUE(session.Menu.enabled(menu::OpeDistanceItem));
    EXPECT_TRUE(session.Menu.enabled(menu::FileSavePicItem));
    PlaneViewFormDeactivate(session);
    // Measuring from a point needs an active Plane View, so the item goes off again when the view
    // loses the focus.
    EXPECT_FALSE(session.Menu.enabled(menu::OpeDistanceItem));
    s.PlaneMapOpen = true;
    PlaneViewFormActivate(session);
    PlaneViewFormClose(session);
    EXPECT_FALSE(s.PlaneMapOpen);
    EXPECT_FALSE(session.Menu.enabled(menu::OpeDistanceItem));
}

TEST_F(PlaneMapCommands, ClickInPickModeSavesTheDistancesFromThatPoint) {
    // Called without runCommand, as the handler should return at once while the pick mode is off.
    imgPlaneMapMouseUp(session, 0, 0);  // not armed: nothing
    EXPECT_TRUE(ui.messages.empty());

    s.FileTitle = "a.ts2";
    s.DistancePickMode = true;
    ui.chooseFile(dir.path("dist"));
    runCommand(session, [](Session& se) { imgPlaneMapMouseUp(se, 100, 0); });  // 100 pixels = 1 km
    EXPECT_EQ(ui.messages.back(), "一点からの距離をファイルに保存します。\"a.ts2\" とは異なる名前で保存してください。");
    EXPECT_FALSE(s.DistancePickMode);
    const DataFile result = readDataFile(dir.path("dist.ts2"));
    EXPECT_EQ(result.header.VariableName, "距離");
    EXPECT_FLOAT_EQ(result.at(1, 1), 1.0f);            // centre (1, 1) km: dx 0, dy 1
    // The centre of cell (4, 3) is at (7, 5) km, which is 6 km across and 5 km down from the
    // picked point (1, 0).
    EXPECT_FLOAT_EQ(result.at(4, 3), std::hypot(6.0f, 5.0f));

    // Cancelling the save still ends the pick mode.
    s.DistancePickMode = true;
    ui.cancelFileDialog();
    runCommand(session, [](Session& se) { imgPlaneMapMouseUp(se, 0, 0); });
    EXPECT_FALSE(s.DistancePickMode);
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(PlaneMapCommands, EveryPlaneMapItemHasItsCommand) {
    // The lookup goes by menu id, so an item that was never registered shows up as a null command,
    // named in the failure.
    const CommandTable table;
    for (MenuId id : {menu::DrawPlaneMapGrayItem, menu::DrawPlaneMapSColorItem, menu::DrawPlaneMapSHColorItem,
                      menu::DrawPlaneMapColorItem, menu::DrawPlaneMapClassSpeItem,
                      menu::DrawPlaneMapClassNewAgeItem, menu::DrawPlaneMapCatItem, menu::PlaneMapDualRGItem,
                      menu::PlaneMapDualSItem, menu::FileSavePicItem})
        EXPECT_NE(table[id], nullptr) << id.name;
}

TEST(DialogEntries, BothBoundsMustBeNumbersBeforeEitherIsStored) {
    // Leading blanks and exponents are accepted.
    EXPECT_EQ(readRangeEntries(" 1.5", "-2e3"), (RangeBounds{1.5f, -2000}));
    // Either bound may be the bad one: letters, an empty box, a number too large for a float, or a
    // decimal comma. The first pair is spelled out so that the type of the list can be deduced
    // from it.
    for (auto [lower, upper] : {std::pair{"abc", "1"}, {"1", "abc"}, {"", "1"}, {"1", "1e99"}, {"1,5", "2"}}) {
        try {
            readRangeEntries(lower, upper);
            ADD_FAILURE() << lower << " / " << upper;
        } catch (const Error& e) {
            EXPECT_NE(e.japanese().find("数値"), std::string::npos);
        }
    }
}

TEST(DialogEntries, EmptyDividerBoxesAreNoDivider) {
    // A box holding just a blank counts as empty, while text that is no number is refused instead
    // of being skipped.
    EXPECT_EQ(readDividerEntries({"10", "", "20.5", " ", "", "", ""}), (DividerEntries{10, No, 20.5f, No, No, No, No}));
    EXPECT_THROW(readDividerEntries({"10", "x", "", "", "", "", ""}), Error);
}

// The box index counts from 0 and the numbers in the message from 1, so box 1 is reported as 区分値
// 2.
TEST(DialogEntries, DividingValuesMustRiseAndTheBoxRefusedIsNamed) {
    const struct {
        std::array<std::string, 7> boxes;
        int box;  // the box refused (0 for the first)
        const char* message;
    } cases[] = {
        {{"400", "200", "", "", "", "", ""}, 1, "区分値 2 には区分値 1（400）より大きい数を入力してください。"},
        {{"", "10", "", "10", "", "", ""}, 3, "区分値 4 には区分値 2（10）より大きい数を入力してください。"},
        {{"-5", "0", "1e3", "999.5", "", "", ""}, 3, "区分値 4 には区分値 3（1000）より大きい数を入力してください。"},
        {{"1", "2", "3", "4", "5", "6", "x"}, 6, "'x' は有効な数値ではありません。"},
        // Values that differ as typed but are the same float do not rise either.
        {{"16777216", "16777217", "", "", "", "", ""}, 1, "区分値 2 には区分値 1（1.677722E07）より大きい数を入力してください。"},
    };
    // Empty boxes are passed over: in the second case box 4 is compared with box 2, and an equal
    // value is refused too. In the last case 16777217 is 2^24 + 1, which a float cannot hold; it
    // becomes 16777216 and so does not rise.
    for (const auto& c : cases) {
        try {
            readDividerEntries(c.boxes);
            ADD_FAILURE() << c.message;
        } catch (const EntryError& e) {
            EXPECT_EQ(e.box(), c.box) << c.message;
            EXPECT_EQ(e.japanese(), c.message);
        }
    }
    // Gaps between the filled boxes are allowed as long as the numbers rise across them.
    EXPECT_EQ(readDividerEntries({"-1e3", "", "0", "0.5", "", "", "7e4"}), (DividerEntries{-1000, No, 0, 0.5f, No, No, 70000}));
}

// Adds nothing to the fixture; the subclass gives these tests a suite name of their own.
class SavePicture : public PlaneMapCommands {};

TEST_F(SavePicture, WritesTheActiveViewInTheFormatOfItsNameAndRestoresTheDialog) {
    s.PlaneMapOpen = true;
    // A picture is saved only if the active view is also marked open in the state, so both are
    // set.
    ui.active = ViewKind::PlaneView;
    ui.activePicture = RgbImage(5, 3, {1, 2, 3});
    // The first bytes show the format really written. Upper-case extensions are included because
    // the choice must not depend on case.
    const struct {
        const char* name;
        std::string magic;
    } cases[] = {{"view.bmp", "BM"}, {"view.png", "\x89PNG"}, {"VIEW.PNG", "\x89PNG"}, {"view.BMP", "BM"}};
    for (const auto& c : cases) {
        // A leftover name, so that the empty one expected below shows that the command clears it
        // before asking.
        session.SaveDialog.fileName = "old.ts2";
        ui.chooseFile(dir.path(c.name));
        run(FileSavePicItemClick);
        EXPECT_EQ(testing::readBytes(dir.path(c.name)).substr(0, c.magic.size()), c.magic) << c.name;
        // Both formats are lossless, so the picture read back must equal the original.
        EXPECT_EQ(readImage(dir.path(c.name)), ui.activePicture) << c.name;
    }
    ASSERT_EQ(ui.saveDialogs.size(), std::size(cases));
    EXPECT_EQ(ui.saveDialogs[0].filter, "BMPﾌｧｲﾙ(*bmp)|*bmp|PNGﾌｧｲﾙ(*png)|*png");
    EXPECT_EQ(ui.saveDialogs[0].defaultExt, "bmp");
    EXPECT_TRUE(ui.saveDialogs[0].typeByExtension);
    EXPECT_EQ(ui.saveDialogs[0].fileName, "");
    // The save dialog's settings live in the session and are shared with the dataset's own save,
    // so they must be put back after each picture.
    EXPECT_EQ(session.SaveDialog.filter, "Tessel2ﾌｧｲﾙ(*ts2)|*ts2");
    EXPECT_EQ(session.SaveDialog.defaultExt, "ts2");
    EXPECT_FALSE(session.SaveDialog.typeByExtension);
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(SavePicture, CancelWritesNothingAndRestoresTheDialog) {
    s.HistogramOpen = true;
    ui.active = ViewKind::Histogram;
    ui.activePicture = RgbImage(2, 2);
    ui.cancelFileDialog();
    run(FileSavePicItemClick);
    EXPECT_EQ(ui.saveDialogs.size(), 1u);
    // The folder held nothing before, so a file started before the Cancel would show here.
    EXPECT_TRUE(std::filesystem::is_empty(dir.root()));
    EXPECT_EQ(session.SaveDialog.defaultExt, "ts2");
    EXPECT_EQ(session.SaveDialog.filter, "Tessel2ﾌｧｲﾙ(*ts2)|*ts2");
}

TEST_F(SavePicture, NothingWhenNoViewIsActive) {
    s.PlaneMapOpen = true;
    // The Plane View is open throughout, which shows that the command goes by the active view and
    // does not fall back on another open one.
    for (std::optional<ViewKind> w : {std::optional<ViewKind>(), std::optional(ViewKind::ReliefView)}) {
        ui.active = w;  // none, or the Relief View, which is not open
        run(FileSavePicItemClick);
    }
    EXPECT_TRUE(ui.saveDialogs.empty());
}

TEST_F(SavePicture, AFileThatCannotBeWrittenIsReported) {
    s.ScattergramOpen = true;
    ui.active = ViewKind::Scattergram;
    ui.activePicture = RgbImage(2, 2);
    // The folders in this path do not exist, so the write fails after the dialog has been
    // answered.
    ui.chooseFile(dir.path("no/such/folder/x.bmp"));
    run(FileSavePicItemClick);
    ASSERT_EQ(ui.errors.size(), 1u);
    // The dialog's settings are restored on the failing path as well.
    EXPECT_EQ(session.SaveDialog.defaultExt, "ts2");
}

}  // namespace
}  // namespace tessel2
