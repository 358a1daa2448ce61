/*
 * Drives the menu commands that drape a second variable, a category grid or a picture over the
 * relief and surface views, with no windows involved. A typical test queues answers on the
 * scripted Ui in the order the command asks for them, runs the command through the session, and
 * compares the recorded view with a picture rendered from a Drape the test builds itself. That
 * expected picture is drawn from the state the command left behind, so it has to be computed after
 * the run. State lives on between the passes of a loop, so a pass starts with a fresh ui and
 * clears the open flags.
 */
#include "commands/views3d/drape_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "commands/files/save_picture.h"
#include "commands/frame/command_table.h"
#include "commands/views3d/views3d_commands.h"
#include "commands/views3d/views3d_menu.h"
#include "core/ops/geometry.h"
#include "core/render/drapes.h"
#include "core/render/scene/viewpoint_window.h"
#include "imageio/image_io.h"
#include "support/fixtures.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/state_pictures.h"

namespace tessel2 {
namespace {

using testing::ScriptedUi;
using testing::TempDir;
using testing::writeGridFile;

// Of the seven entries only 25 acts as a divider here: the class test expects two legend boxes
// from it, one class on each side of 25.
constexpr DividerEntries OneDivider{25, -99999, -99999, -99999, -99999, -99999, -99999};

// Joins the state, the scripted Ui and the session, with the input files in a temporary folder.
// SetUp leaves a dataset in place, so the tests begin at the drape command and not at File Open.
class DrapeCommands : public ::testing::Test {
protected:
    AppState s;
    ScriptedUi ui;
    // Built from s and ui, so both must stay declared above it. Assigning a fresh ScriptedUi to ui
    // empties its answers and records in place, and the session goes on using the same object.
    Session session{s, ui};
    TempDir dir;
    std::string second, legend, picture;

    // A 30 x 20 dataset over 6 x 4 km; a second variable from -20 to 56, a
    // legend for its codes and a picture of the grid's size.
    void SetUp() override {
        // Cells count from 1, so the lowest height is 100 + 7 + 3 = 110 at (1, 1), the RangeMin
        // expected later. The 40 added at x = 15 raises a ridge along one column.
        testing::fillDataset(s, 30, 20, [](int x, int y) { return float(100 + 7 * x + 3 * y + (x == 15 ? 40 : 0)); },
                             6, 4);
        // Sets by hand what opening a dataset would leave: the Data View marked as open and the
        // dataset menus on.
        s.DataViewOpen = true;
        EnableDatasetMenus(session.Menu, true, false);
        second = dir.path("slope.ts2");
        // The smallest value is 1 + 2 - 20 = -17 at (1, 1) and the largest 30 + 40 - 20 = 50 at
        // (30, 20); a cell such as (2, 9) gives exactly 0. The range texts -17, 0 and 50 in the
        // tests all come from this formula.
        writeGridFile(second, 30, 20, [](int x, int y) { return float(x + 2 * y) - 20; }, "傾斜");
        legend = dir.path("legend.txt");
        // A line has four fields parted by tabs, the code first and the text of the legend last.
        // The category test looks for the text mid, and the bad legend test writes a line without
        // the last field.
        testing::writeBytes(legend, "0\t1\t255\tlow\r\n10\t2\t65280\tmid\r\n");
        picture = dir.path("picture.bmp");
        RgbImage image(30, 20);
        // Pixels count from 0, unlike the grid cells. The largest components are 8 * 29 = 232 and
        // 12 * 19 = 228, so they fit a byte and no colour wraps round.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) image.at(x, y) = {std::uint8_t(8 * x), std::uint8_t(12 * y), 200};
        writeBmpImage(picture, image);
    }

    void run(Command command) { runCommand(session, command); }

    // The frame's own steps after the drape's input.
    void answerRelief() {
        // Queue these after the drape's own answers, because the frame asks for the magnification
        // and the click only once the drape's input is complete.
        ui.answerMagnification(1.5f);
        ui.answerClicks({{100, 120}});
    }
    // The surface path needs two clicks and an eye where the relief path needs one click. The
    // magnification 2 comes back in the view's height name, 標高(m):拡大率2.
    void answerSurface() {
        ui.answerMagnification(2);
        ui.answerClicks({{200, 300}, {120, 110}});
        ui.answerEye(3, 35);
    }

    // Checks what a stopped command must leave behind as well as the absent views: both open flags
    // down, no cancel flag lingering in the state, and the busy depth back at 0. The empty answer
    // list shows that the command got as far as the last scripted answer, so stopping at an
    // earlier question fails too.
    void expectNoView() {
        EXPECT_TRUE(ui.reliefViews.empty());
        EXPECT_TRUE(ui.surfaceViews.empty());
        EXPECT_FALSE(s.ReliefOpen);
        EXPECT_FALSE(s.SurfaceOpen);
        EXPECT_FALSE(s.DialogCancelled);
        EXPECT_EQ(ui.busyDepth, 0);
        EXPECT_TRUE(ui.answers.empty());
    }
};

TEST_F(DrapeCommands, ContinuousDrapesAskTheirQuestionsAndDrawTheCoreDrape) {
    // The Spectral commands ask whether negative values are missing, SpectralRing takes the flag
    // as it finds it, and NewAge clears it. The flag decides the lowest value offered: when set,
    // the negative cells drop out and the range starts at 0, otherwise at -17. The highest is 50
    // either way.
    const struct {
        const char* name;
        Command command;
        DrapeView view;
        DrapeKind kind;
        bool missingBefore;  // NegativeAsMissing when the command starts
        bool asked;          // the Missing Value dialog is shown (answered "はい")
        bool missingAfter;
        const char* prompt;
        const char* lowerLabel;
        const char* upperLabel;
        const char* lowest;  // the range the dialog shows
    } cases[] = {
        {"relief spectral", DrawReliefDrapeItemClick, DrapeView::Relief, DrapeKind::Spectral, false, true, true,
         "第２の変数（色相）の下限と上限を入力してください。", "下限（青）：", "上限（赤）：", "0"},
        {"relief ring keeps the answer", DrawReliefDrapeSHItemClick, DrapeView::Relief, DrapeKind::SpectralRing, true,
         false, true, "第２の変数（色相）の下限と上限を入力してください。", "下限（青）：", "上限（紫）：", "0"},
        {"relief new age", DrawReliefDrapeNewAgeItemClick, DrapeView::Relief, DrapeKind::NewAge, true, false, false,
         "第２の変数（色相）の下限と上限を入力してください。", "下限（黒）：", "上限（白）：", "-17"},
        {"surface spectral", DrawSurfaceDrapeItemClick, DrapeView::Surface, DrapeKind::Spectral, false, true, true,
         "第２の変数（色相）の下限と上限を入力してください。", "下限（青）：", "上限（赤）：", "0"},
        {"surface ring", DrawSurfaceDrapeSHItemClick, DrapeView::Surface, DrapeKind::SpectralRing, false, false, false,
         "第２の変数（色相）の下限と上限を入力してください。", "下限（青）：", "上限（紫）：", "-17"},
        {"surface new age", DrawSurfaceDrapeNewAgeItemClick, DrapeView::Surface, DrapeKind::NewAge, true, false, false,
         "第２の変数（色）の下限と上限を入力してください。", "下限（黒）：", "上限（白）：", "-17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui = ScriptedUi();
        s.NegativeAsMissing = c.missingBefore;
        ui.chooseFile(second);
        // The question must come between the file and the range, since its answer changes the
        // range that is then shown.
        if (c.asked) ui.answer(true);
        // These bounds differ from both offered ranges, 0 to 50 and -17 to 50, so a drape that
        // used the data's range instead of the typed one would not match the expected picture.
        ui.answerRange(-5, 40);
        c.view == DrapeView::Relief ? answerRelief() : answerSurface();
        run(c.command);

        EXPECT_EQ(ui.messages, std::vector<std::string>{"第２の変数のファイルを開いてください。"});
        EXPECT_EQ(ui.missingQuestions, c.asked ? 1 : 0);
        EXPECT_EQ(s.NegativeAsMissing, c.missingAfter);
        ASSERT_EQ(ui.rangeRequests.size(), 1u);
        EXPECT_EQ(ui.rangeRequests[0].prompt, c.prompt);
        EXPECT_EQ(ui.rangeRequests[0].lowerLabel, c.lowerLabel);
        EXPECT_EQ(ui.rangeRequests[0].upperLabel, c.upperLabel);
        EXPECT_EQ(ui.rangeRequests[0].lowest, c.lowest);
        EXPECT_EQ(ui.rangeRequests[0].highest, "50");
        EXPECT_EQ(s.VariableName2, "傾斜");

        Drape d;
        d.kind = c.kind;
        d.lower = -5;
        d.upper = 40;
        if (c.view == DrapeView::Relief) {
            ASSERT_EQ(ui.reliefViews.size(), 1u);
            // The small map's range replaced the bounds; the drape kept its own.
            EXPECT_EQ(s.RangeMin, 110);
            const ReliefPicture expected = testing::reliefDrapeOf(s, d);
            EXPECT_EQ(ui.reliefViews[0].relief, expected.relief);
            // The text shows the typed upper bound, not the data's highest value 50.
            EXPECT_EQ(ui.reliefViews[0].maxText, "40");
            EXPECT_EQ(ui.reliefViews[0].clientHeight, 688);
            EXPECT_TRUE(s.ReliefOpen);
        } else {
            ASSERT_EQ(ui.surfaceViews.size(), 1u);
            // The corner heights are taken once from the state and serve both checks, so the mean
            // height the command stored must belong to the surface it drew.
            const CornerHeights corners = testing::cornerHeightsOf(s);
            EXPECT_EQ(s.MeanHeight, DrapeMeanHeight(corners));
            EXPECT_EQ(ui.surfaceViews[0].surface, testing::surfaceDrapeOf(s, corners, d).surface);
            EXPECT_EQ(ui.surfaceViews[0].heightName, "標高(m):拡大率2");
            EXPECT_TRUE(s.SurfaceOpen);
            s.SurfaceOpen = false;
        }
        // No window exists to take the flag down, and a flag left up would make the next pass
        // start with an earlier view open.
        s.ReliefOpen = false;
        EXPECT_EQ(ui.busyDepth, 0);
    }
}

TEST_F(DrapeCommands, ClassDrapesDivideTheWholeRange) {
    for (const auto& [command, view, kind] :
         {std::tuple{Command(DrawReliefDrapeClassSpeItemClick), DrapeView::Relief, DrapeKind::ClassSpectral},
          std::tuple{Command(DrawReliefDrapeClassNewAgeItemClick), DrapeView::Relief, DrapeKind::ClassNewAge},
          std::tuple{Command(DrawSurfaceDrapeClassSpeItemClick), DrapeView::Surface, DrapeKind::ClassSpectral},
          std::tuple{Command(DrawSurfaceDrapeClassNewAgeItemClick), DrapeView::Surface, DrapeKind::ClassNewAge}}) {
        ui = ScriptedUi();
        s.NegativeAsMissing = true;  // neither asked nor used for the range
        ui.chooseFile(second);
        ui.answerDividers(OneDivider);
        view == DrapeView::Relief ? answerRelief() : answerSurface();
        run(command);
        // The range starts at -17 although the flag is set, where the spectral ring drape offers 0
        // for the same grid and flag.
        EXPECT_EQ(ui.dividerRequests, std::vector<std::string>{"-17 ～ 50"});
        EXPECT_EQ(ui.missingQuestions, 0);
        EXPECT_TRUE(ui.rangeRequests.empty());
        Drape d;
        d.kind = kind;
        // The scale depends on the kind, so the expected classes are divided anew for each command
        // from the same entries.
        d.classes = divideClasses(OneDivider, drapeScale(kind));
        if (view == DrapeView::Relief) {
            ASSERT_EQ(ui.reliefViews.size(), 1u);
            EXPECT_EQ(ui.reliefViews[0].relief, testing::reliefDrapeOf(s, d).relief);
            EXPECT_EQ(ui.reliefViews[0].legend.boxes.size(), 2u);
        } else {
            ASSERT_EQ(ui.surfaceViews.size(), 1u);
            EXPECT_EQ(ui.surfaceViews[0].surface, testing::surfaceDrapeOf(s, testing::cornerHeightsOf(s), d).surface);
            EXPECT_EQ(ui.surfaceViews[0].clientWidth, 1100);
        }
        s.ReliefOpen = s.SurfaceOpen = false;
    }
}

TEST_F(DrapeCommands, CategoryDrapesReadTheCodesAndTheLegend) {
    for (const auto& [command, view] : {std::pair{Command(DrawReliefCatDrapeItemClick), DrapeView::Relief},
                                        std::pair{Command(DrawSurfaceCatDrapeItemClick), DrapeView::Surface}}) {
        ui = ScriptedUi();
        ui.chooseFile(second);
        // Two file choosers follow each other, first the grid of codes and then the legend.
        // Swapping these lines would hand each reader the other one's file.
        ui.chooseFile(legend);
        view == DrapeView::Relief ? answerRelief() : answerSurface();
        run(command);
        EXPECT_EQ(ui.messages,
                  (std::vector<std::string>{"カテゴリー変数のファイルを開いてください。", "凡例ファイルを開いてください。"}));
        ASSERT_EQ(ui.openDialogs.size(), 2u);
        EXPECT_EQ(ui.openDialogs[1].filter, TextFileFilter);
        Drape d;
        d.kind = DrapeKind::Category;
        // The legend takes the place of bounds and dividers, so nothing but the two files is
        // scripted before the frame's own questions.
        d.legend = readLegendFile(legend);
        if (view == DrapeView::Relief) {
            ASSERT_EQ(ui.reliefViews.size(), 1u);
            EXPECT_EQ(ui.reliefViews[0].relief, testing::reliefDrapeOf(s, d).relief);
            EXPECT_EQ(ui.reliefViews[0].legend.texts[1].text, "mid");
        } else {
            ASSERT_EQ(ui.surfaceViews.size(), 1u);
            EXPECT_EQ(ui.surfaceViews[0].surface, testing::surfaceDrapeOf(s, testing::cornerHeightsOf(s), d).surface);
        }
        s.ReliefOpen = s.SurfaceOpen = false;
    }
}

TEST_F(DrapeCommands, ImageDrapesReadThePictureAndKeepTheDatasetsName) {
    // The picture is picked in a file chooser too. If the command took its path for the dataset's,
    // a later File Save would write the grid over the picture, so both names are checked after the
    // run.
    s.FilePath = "/data/fuji.ts2";
    s.FileTitle = "fuji.ts2";
    for (const auto& [command, view] : {std::pair{Command(DrawReliefDrapeImageItemClick), DrapeView::Relief},
                                        std::pair{Command(DrawSurfaceDrapeImageItemClick), DrapeView::Surface}}) {
        ui = ScriptedUi();
        ui.chooseFile(picture);
        view == DrapeView::Relief ? answerRelief() : answerSurface();
        run(command);
        EXPECT_EQ(ui.messages, std::vector<std::string>{"画像ファイルを開いてください。"});
        ASSERT_EQ(ui.openDialogs.size(), 1u);
        EXPECT_EQ(ui.openDialogs[0].filter, BmpFileFilter);
        // The chooser proposes no name, even though the dataset has a path at this point.
        EXPECT_EQ(ui.openDialogs[0].fileName, "");
        Drape d;
        d.kind = DrapeKind::Image;
        d.image = readImage(picture);
        if (view == DrapeView::Relief) {
            ASSERT_EQ(ui.reliefViews.size(), 1u);
            EXPECT_EQ(ui.reliefViews[0].relief, testing::reliefDrapeOf(s, d).relief);
            // An image drape has no colour strip, and its window is 688 - 616 = 72 lower than that
            // of the continuous relief drapes.
            EXPECT_EQ(ui.reliefViews[0].clientHeight, 616);
            EXPECT_EQ(ui.reliefViews[0].strip.width(), 0);
        } else {
            ASSERT_EQ(ui.surfaceViews.size(), 1u);
            EXPECT_EQ(ui.surfaceViews[0].surface, testing::surfaceDrapeOf(s, testing::cornerHeightsOf(s), d).surface);
            EXPECT_EQ(ui.surfaceViews[0].clientHeight, 616);
        }
        EXPECT_EQ(s.FilePath, "/data/fuji.ts2");
        EXPECT_EQ(s.FileTitle, "fuji.ts2");
        s.ReliefOpen = s.SurfaceOpen = false;
    }
}

// The pictures ImageMagick writes (a BITMAPV5 header, run-length encoding,
// one bit per pixel) drape as the image import reads them; one cut short is
// refused with the import's message and leaves no view.
TEST_F(DrapeCommands, PicturesFromOtherProgramsDrapeAsTheImportReadsThem) {
    // A picture is accepted only if its pixels match the cells, so the dataset is refilled with 7
    // by 5 cells to suit these files.
    testing::fillDataset(s, 7, 5, [](int x, int y) { return float(10 * x + y); }, 0.7f, 0.5f);
    for (const char* name : {"v5_24.bmp", "rle8.bmp", "mono.bmp"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(TESSEL2_TEST_DATA "/imagemagick/") + name;
        ui = ScriptedUi();
        ui.chooseFile(path);
        answerRelief();
        run(DrawReliefDrapeImageItemClick);
        ASSERT_EQ(ui.reliefViews.size(), 1u);
        Drape d;
        d.kind = DrapeKind::Image;
        // The expected picture is read with the import's own reader, which makes the test fail if
        // drape and import ever decode one of these formats differently.
        d.image = readImportPicture(path);
        EXPECT_EQ(ui.reliefViews[0].relief, testing::reliefDrapeOf(s, d).relief);
        // Must come down before the second half, because expectNoView below requires the flag to
        // be false.
        s.ReliefOpen = false;

        const std::string whole = testing::readBytes(path);
        // The shortened copy goes to the temporary folder and leaves the test data alone. With the
        // last 4 bytes gone, the header at the front still announces the whole picture and the
        // pixel data ends too early.
        testing::writeBytes(dir.path("cut.bmp"), whole.substr(0, whole.size() - 4));
        ui = ScriptedUi();
        // No magnification or click is queued: the command ends while reading, and an answer left
        // over would fail expectNoView.
        ui.chooseFile(dir.path("cut.bmp"));
        run(DrawReliefDrapeImageItemClick);
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_NE(ui.errors[0].find("途中で終わっています"), std::string::npos) << ui.errors[0];
        expectNoView();
    }
}

TEST_F(DrapeCommands, ACoarserSecondGridIsSpreadOverTheCells) {
    testing::fillDataset(s, 100, 100, [](int x, int y) { return float(x * y % 37); });
    // Half the dataset's count on both axes, so one cell of this grid covers a 2 by 2 block. Its
    // largest value is 100 * 50 + 50 = 5050, within the range 0 to 5100 given below.
    writeGridFile(second, 50, 50, [](int x, int y) { return float(100 * x + y); });
    ui.chooseFile(second);
    ui.answer(false);
    ui.answerRange(0, 5100);
    answerRelief();
    run(DrawReliefDrapeItemClick);
    // Integer division maps a cell to its block: 1 and 2 both give 1, so (1, 1) and (2, 2) hold
    // 101, while (57, 8) comes from (29, 4) and holds 2904. The last cells, (99, 100), come from
    // (50, 50).
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 2}, {99, 100}, {57, 8}})
        EXPECT_EQ(s.WorkData[x][y], float(100 * ((x + 1) / 2) + (y + 1) / 2)) << x << "," << y;
    ASSERT_EQ(ui.reliefViews.size(), 1u);
    // The kind is left at its default, so the comparison holds only while that default is the
    // drape DrawReliefDrapeItemClick draws.
    Drape d;
    d.lower = 0;
    d.upper = 5100;
    EXPECT_EQ(ui.reliefViews[0].relief, testing::reliefDrapeOf(s, d).relief);
}

TEST_F(DrapeCommands, EveryCancelAndRefusalLeavesNoView) {
    const std::string wrongSize = dir.path("wrong.ts2"), wrongPicture = dir.path("wrong.bmp");
    // Enlarging cannot make this grid fit: 20 rows match, but 30 columns are no whole multiple of
    // 7. The picture below has just one row too many.
    writeGridFile(wrongSize, 7, 20, [](int, int) { return 1.0f; });
    writeBmpImage(wrongPicture, RgbImage(30, 21));
    // The position in this list is the kind number that the cases test for, and the surface list
    // must keep the same order. A command moved or inserted here would get the answers meant for
    // another.
    const std::vector<Command> relief = {DrawReliefDrapeItemClick,         DrawReliefDrapeSHItemClick,
                                         DrawReliefDrapeNewAgeItemClick,   DrawReliefDrapeClassSpeItemClick,
                                         DrawReliefDrapeClassNewAgeItemClick, DrawReliefCatDrapeItemClick,
                                         DrawReliefDrapeImageItemClick};
    const std::vector<Command> surface = {DrawSurfaceDrapeItemClick,         DrawSurfaceDrapeSHItemClick,
                                          DrawSurfaceDrapeNewAgeItemClick,   DrawSurfaceDrapeClassSpeItemClick,
                                          DrawSurfaceDrapeClassNewAgeItemClick, DrawSurfaceCatDrapeItemClick,
                                          DrawSurfaceDrapeImageItemClick};
    // The answers up to the cancel, by the kind of command (0..2 continuous,
    // 3..4 classes, 5 categories, 6 image), and the message it ends with.
    const struct {
        const char* name;
        std::function<bool(int kind, ScriptedUi&)> answers;  // false: not for this kind
        const char* message;
    } cases[] = {
        {"file chooser", [](int, ScriptedUi& u) { u.cancelFileDialog(); return true; }, nullptr},
        {"second file of another size",
         [&](int kind, ScriptedUi& u) {
             if (kind == 6) return false;
             u.chooseFile(wrongSize);
             return true;
         },
         "要素数が一致しません。"},
        {"picture of another size",
         [&](int kind, ScriptedUi& u) {
             if (kind != 6) return false;
             u.chooseFile(wrongPicture);
             return true;
         },
         "ピクセル数が一致しません。"},
        {"range or dividing values",
         [&](int kind, ScriptedUi& u) {
             if (kind > 4) return false;
             u.chooseFile(second);
             // Kind 0 is the spectral drape, the one that asks about negative values before it
             // shows the range.
             if (kind == 0) u.answer(false);
             kind <= 2 ? u.cancelRange() : u.cancelDividers();
             return true;
         },
         nullptr},
        {"legend file",
         [&](int kind, ScriptedUi& u) {
             if (kind != 5) return false;
             u.chooseFile(second);
             u.cancelFileDialog();
             return true;
         },
         nullptr},
        {"magnification after the input",
         [&](int kind, ScriptedUi& u) {
             if (kind == 6) {
                 u.chooseFile(picture);
             } else {
                 u.chooseFile(second);
                 if (kind == 0) u.answer(false);
                 if (kind <= 2) u.answerRange(0, 1);
                 if (kind == 3 || kind == 4) u.answerDividers(OneDivider);
                 if (kind == 5) u.chooseFile(legend);
             }
             // By now the drape's input is complete and loaded, so this cancel falls in the
             // frame's steps and must still leave no view.
             u.cancelMagnification();
             return true;
         },
         nullptr},
    };
    // The cases apply to 7, 6, 1, 5, 1 and 7 kinds, which makes 27 runs for each view and 54 in
    // all.
    for (const auto& c : cases)
        for (const auto* commands : {&relief, &surface})
            for (int kind = 0; kind < 7; ++kind) {
                SCOPED_TRACE(std::string(c.name) + (commands == &relief ? " relief " : " surface ") +
                             std::to_string(kind));
                ui = ScriptedUi();
                if (!c.answers(kind, ui)) continue;
                (commands == &relief ? s.ReliefOpen : s.SurfaceOpen) = true;  // an earlier view goes at once
                run((*commands)[kind]);
                // The earlier view is closed once even when the command is then cancelled, so a
                // cancel does not bring it back.
                EXPECT_EQ(ui.viewsClosed.size(), 1u);
                expectNoView();
                EXPECT_TRUE(ui.errors.empty());
                if (c.message) {
                    EXPECT_EQ(ui.messages.back(), c.message);
                }
                // The image commands switch the session's open dialog to pictures. After a refusal
                // the filter must be back to data files, or the next chooser would offer the wrong
                // kind.
                if (kind == 6 && c.message) {
                    EXPECT_EQ(session.OpenDialog.filter, DataFileFilter);
                }
                s.ReliefOpen = s.SurfaceOpen = false;
            }
}

TEST_F(DrapeCommands, ABadLegendFileEndsTheCommandWithItsMessage) {
    // Three fields where a legend line needs four. The codes file is still read first, so it has
    // to be queued before the legend.
    testing::writeBytes(legend, "0\t1\t255\r\n");
    ui.chooseFile(second);
    ui.chooseFile(legend);
    run(DrawSurfaceCatDrapeItemClick);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("凡例ファイル"), std::string::npos);
    expectNoView();
}

TEST_F(DrapeCommands, TheMenuHoldsEveryDrape) {
    // Looks the commands up by menu id as the program does, which catches two items wired
    // crosswise, something the tests that call the functions directly cannot see.
    const CommandTable table;
    const std::pair<MenuId, Command> items[] = {
        {menu::DrawReliefDrapeImageItem, DrawReliefDrapeImageItemClick},
        {menu::DrawReliefDrapeItem, DrawReliefDrapeItemClick},
        {menu::DrawReliefDrapeSHItem, DrawReliefDrapeSHItemClick},
        {menu::DrawReliefDrapeNewAgeItem, DrawReliefDrapeNewAgeItemClick},
        {menu::DrawReliefDrapeClassSpeItem, DrawReliefDrapeClassSpeItemClick},
        {menu::DrawReliefDrapeClassNewAgeItem, DrawReliefDrapeClassNewAgeItemClick},
        {menu::DrawReliefCatDrapeItem, DrawReliefCatDrapeItemClick},
        {menu::DrawSurfaceDrapeImageItem, DrawSurfaceDrapeImageItemClick},
        {menu::DrawSurfaceDrapeItem, DrawSurfaceDrapeItemClick},
        {menu::DrawSurfaceDrapeSHItem, DrawSurfaceDrapeSHItemClick},
        {menu::DrawSurfaceDrapeNewAgeItem, DrawSurfaceDrapeNewAgeItemClick},
        {menu::DrawSurfaceDrapeClassSpeItem, DrawSurfaceDrapeClassSpeItemClick},
        {menu::DrawSurfaceDrapeClassNewAgeItem, DrawSurfaceDrapeClassNewAgeItemClick},
        {menu::DrawSurfaceCatDrapeItem, DrawSurfaceCatDrapeItemClick},
    };
    for (const auto& [id, command] : items) EXPECT_EQ(table[id], command) << id.name;
}

}  // namespace
}  // namespace tessel2
