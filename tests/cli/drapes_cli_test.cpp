// tessel2-cli relief and surface with --drape draw exactly the pictures of
// the drape menu commands given the same files, clicks and entries.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "commands/files/file_commands.h"
#include "commands/frame/command_table.h"
#include "commands/frame/dialog_entries.h"
#include "commands/views3d/drape_commands.h"
#include "commands/views3d/views3d_commands.h"
#include "core/dataset/format_value.h"
#include "core/render/drapes.h"
#include "core/render/scene/light_angles.h"
#include "core/render/scene/orbit.h"
#include "core/render/scene/viewpoint_window.h"
#include "imageio/image_io.h"
#include "support/fixtures.h"
#include "support/run_cli.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/state_pictures.h"

namespace tessel2 {
namespace {

using testing::hill;
using testing::quote;
using testing::runCli;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeGridFile;

// Fixture that draws each drape twice, once through the menu command with scripted dialogs and
// once through the batch tool, and compares the two pictures pixel for pixel. Both sides read the
// same input files, written afresh for each test, so the typed answers and the command line
// options of a case must be changed together.
class CliDrapes : public ::testing::Test {
protected:
    TempDir dir;
    // These initializers call dir.path, and members are initialized in the order of declaration,
    // so dir has to stay above them.
    std::string in = dir.path("hill.ts2"), second = dir.path("second.ts2"), coarse = dir.path("coarse.ts2"),
                legend = dir.path("legend.txt"), picture = dir.path("picture.bmp");

    void SetUp() override {
        // The 40 x 30 cells and the sizes 1 and 0.75 are repeated in surfaceEntries, which works
        // out the proposed eye height from a dataset of its own; change them in both places.
        writeGridFile(in, 40, 30, hill, "標高", 1, 0.75f);
        // Values from -13.3 to 22.7 with one decimal; a coarser grid of codes 0..3.
        writeGridFile(second, 40, 30, [](int x, int y) { return float(x * 7 + y * 3 - 143) / 10; }, "傾斜", 1, 0.75f);
        // Half the columns and half the rows of the dataset, so one coarse cell lies over 2 x 2 of
        // its cells.
        writeGridFile(coarse, 20, 15, [](int x, int y) { return float((x + y) % 4); }, "土地利用", 1, 0.75f);
        // The line for code 2 stops after two fields, so the category drape also meets a class
        // with neither a colour nor a name.
        testing::writeBytes(legend, "0\t1\t255\t水田\r\n1\t2\t65280\t森林\r\n2\t2\r\n3\t3\t16711680\t市街地\r\n");
        RgbImage image(40, 30);
        // Red follows the column and green the row, so a shifted or mirrored drape cannot match by
        // chance. The largest values, 6 * 39 = 234 and 8 * 29 = 232, still fit in a byte.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) image.at(x, y) = {std::uint8_t(6 * x), std::uint8_t(8 * y), 90};
        writeBmpImage(picture, image);
    }

    // The view a menu command shows, its dialogs answered by `script`; then,
    // while the view is up, `then` (the mouse on it).
    template <typename Picture>
    Picture menuView(Command command, const std::function<void(ScriptedUi&)>& script,
                     std::vector<Picture> testing::ScriptedViews3dUi::*shown,
                     const std::function<void(Session&, ScriptedUi&)>& then = nullptr) {
        AppState s;
        ScriptedUi ui;
        Session session{s, ui};
        // The file for the opening is queued and used up before the script runs, so the script's
        // first file choice is the one the drape command asks for.
        ui.chooseFile(in);
        FileOpenItemClick(session);
        script(ui);
        runCommand(session, command);
        // The message after << is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(ui.errors.empty()) << ui.errors.front();
        EXPECT_EQ((ui.*shown).size(), 1u);
        // Runs before the return because the session, the state and the scripted UI with its scene
        // are locals of this function; whatever a test needs later must be copied out here.
        if (then) then(session, ui);
        // EXPECT_EQ above does not stop the function, so the case of no view still has to return
        // something: an empty picture, which the callers' comparisons then reject.
        return (ui.*shown).empty() ? Picture() : (ui.*shown).back();
    }

    // Runs the tool and reads its file back. PNG is lossless, so the result can be compared
    // exactly with a picture held in memory. With the default name each run writes over the one
    // before.
    RgbImage cliPicture(const std::string& arguments, const std::string& name = "out.png") {
        const auto r = runCli(arguments + " -o " + quote(dir.path(name)));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return readImage(dir.path(name));
    }

    // A drape drawn by its menu command and by the batch tool.
    struct DrapeCase {
        const char* name;
        Command command;
        std::function<void(ScriptedUi&)> input;  // the answers about the second variable
        std::string arguments;                    // the batch tool's --second and drape options
    };

    // Each case's view, its dialogs answered by the case and then by `view`,
    // is `width` pixels wide and the batch tool's picture (`base` and the case's options).
    template <typename Picture>
    void expectMenuPictures(const std::vector<DrapeCase>& cases, const std::function<void(ScriptedUi&)>& view,
                            std::vector<Picture> testing::ScriptedViews3dUi::*shown, RgbImage Picture::*image, int width,
                            const std::string& base) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const Picture menu = menuView(
                c.command,
                [&](ScriptedUi& ui) {
                    c.input(ui);
                    view(ui);
                },
                shown);
            // Checked first so that a missing view, which comes back as an empty picture, ends
            // here. ASSERT leaves the whole function, so the cases after a failing one are not
            // run.
            ASSERT_EQ((menu.*image).width(), width);
            // The base ends in "--second ", so the arguments of each case have to begin with the
            // second file and only then give options.
            EXPECT_EQ(cliPicture(base + c.arguments), menu.*image);
        }
    }

    // The relief answers and the relief drapes of the menu.
    static void reliefEntries(ScriptedUi& ui) {
        // The counterparts of --magnification 2 and --light-click 90,110 in the relief tests.
        ui.answerMagnification(2);
        ui.answerClicks({{90, 110}});
    }
    // The lambdas use the fixture's paths through this, so the cases may only be run while the
    // fixture lives.
    std::vector<DrapeCase> reliefDrapes() const {
        return {
            {"spectral, はい, bounds typed", DrawReliefDrapeItemClick,
             [&](ScriptedUi& ui) {
                 ui.chooseFile(second);
                 // はい pairs with --negative-missing. The spectral case of the surface answers no
                 // and leaves the option out, so both answers are covered.
                 ui.answer(true);
                 ui.answerRange(-5, 30);
             },
             quote(second) + " --drape spectral --negative-missing --range -5,30"},
            {"new age, the proposed bounds", DrawReliefDrapeNewAgeItemClick,
             [&](ScriptedUi& ui) {
                 ui.chooseFile(second);
                 // These are the extremes of the second grid: (7 + 3 - 143) / 10 = -13.3 at cell
                 // (1, 1) and (280 + 90 - 143) / 10 = 22.7 at cell (40, 30). The command line has
                 // no --range, so the tool must arrive at the same bounds itself.
                 ui.answerRange(-13.3f, 22.7f);
             },
             quote(second) + " --drape newage"},
            {"classes of new age", DrawReliefDrapeClassNewAgeItemClick,
             [&](ScriptedUi& ui) {
                 ui.chooseFile(second);
                 // The dialog has seven places and -99999 fills those without a divider; --classes
                 // lists just the three in use, which part the values into four classes.
                 ui.answerDividers({0, 10, 20, -99999, -99999, -99999, -99999});
             },
             quote(second) + " --drape classes --scale newage --classes 0,10,20"},
            {"categories of a coarser grid", DrawReliefCatDrapeItemClick,
             [&](ScriptedUi& ui) {
                 // The grid has to be queued before the legend, since both are answers to file
                 // dialogs and are told apart by their order alone.
                 ui.chooseFile(coarse);
                 ui.chooseFile(legend);
             },
             quote(coarse) + " --drape category --legend " + quote(legend)},
            {"picture", DrawReliefDrapeImageItemClick, [&](ScriptedUi& ui) { ui.chooseFile(picture); },
             quote(picture) + " --drape image"},
        };
    }

    // The surface answers (the eye at the height the dialog proposes, from the
    // drapes' mean height) and the surface drapes of the menu.
    static void surfaceEntries(ScriptedUi& ui) {
        // A separate state with the same dataset, needed because the entries are queued before the
        // command has run and so before its dialog could be asked for the height.
        AppState s;
        testing::fillDataset(s, 40, 30, hill, 1, 0.75f);
        // Has to equal the magnification answered below, and is set before the corner heights are
        // taken from the state.
        s.Magnification = 1;
        const double mean = DrapeMeanHeight(testing::cornerHeightsOf(s));
        const TVector3 eye = ViewpointFromClick(210, 320, 1, 0.75f);
        ui.answerMagnification(1);
        // The first click places the eye, as --eye-click does, and the second the light, as
        // --light-click does. The eye computed above must use the same first click.
        ui.answerClicks({{210, 320}, {330, 60}});
        // The height goes through the dialog's text and back, so it carries the same rounding as a
        // proposal the user accepts unchanged; the unrounded number could put the eye elsewhere
        // and spoil an exact comparison. The 35 is the focal length.
        ui.answerEye(readFloatEntry(FormatValue(ProposedEyeHeight(eye, ViewTargetOf(1, 0.75f, mean), mean))), 35);
    }
    std::vector<DrapeCase> surfaceDrapes() const {
        return {
            {"spectral, the proposed bounds", DrawSurfaceDrapeItemClick,
             [&](ScriptedUi& ui) {
                 ui.chooseFile(second);
                 ui.answer(false);
                 ui.answerRange(-13.3f, 22.7f);
             },
             quote(second) + " --drape spectral"},
            {"ring", DrawSurfaceDrapeSHItemClick,
             [&](ScriptedUi& ui) {
                 ui.chooseFile(second);
                 ui.answerRange(0, 20);
             },
             quote(second) + " --drape ring --range 0,20"},
            {"one class", DrawSurfaceDrapeClassSpeItemClick,
             [&](ScriptedUi& ui) {
                 ui.chooseFile(second);
                 // No place holds a divider, so all values fall into one class; the command line
                 // says the same by leaving out --classes.
                 ui.answerDividers({-99999, -99999, -99999, -99999, -99999, -99999, -99999});
             },
             quote(second) + " --drape classes --scale spectral"},
            {"picture", DrawSurfaceDrapeImageItemClick, [&](ScriptedUi& ui) { ui.chooseFile(picture); },
             quote(picture) + " --drape image"},
        };
    }
};

TEST_F(CliDrapes, ReliefDrapesAreTheMenuCommandsPictures) {
    expectMenuPictures(reliefDrapes(), reliefEntries, &ScriptedUi::reliefViews, &ReliefPicture::relief, 800,
                       "relief " + quote(in) + " --magnification 2 --light-click 90,110 --second ");
}

TEST_F(CliDrapes, SurfaceDrapesAreTheMenuCommandsPictures) {
    // Magnification, eye height and focal length are not given, so the tool's defaults must equal
    // the dialog answers: 1, the proposed height and 35.
    expectMenuPictures(surfaceDrapes(), surfaceEntries, &ScriptedUi::surfaceViews, &SurfacePicture::surface, 960,
                       "surface " + quote(in) + " --eye-click 210,320 --light-click 330,60 --second ");
}

// The views keep what they were drawn from: a draped relief whose light is
// dragged, and a draped surface whose eye is orbited and brought nearer and
// whose light is dragged, are the batch tool's pictures for the angles and
// the eye on the status line, with the command's drape.
TEST_F(CliDrapes, DraggedDrapesAreTheBatchToolsPicturesForTheStatusLine) {
    for (const auto& c : reliefDrapes()) {
        SCOPED_TRACE(c.name);
        // Declared outside the callback because the scene is gone once menuView returns.
        RgbImage dragged;
        LightAngles light;
        menuView(
            c.command,
            [&](ScriptedUi& ui) {
                c.input(ui);
                reliefEntries(ui);
            },
            &ScriptedUi::reliefViews,
            [&](Session& session, ScriptedUi& ui) {
                // ASSERT leaves only this callback; the picture then stays empty and the
                // comparison below fails as well.
                ASSERT_TRUE(ui.reliefScene);
                ReliefViewLightDrag(session, *ui.reliefScene, 610, 170);
                light = ui.reliefScene->light();
                EXPECT_EQ(ui.statusTexts.back(), ui.reliefScene->statusText());
                // Drawn anew from the scene after the drag; the picture menuView returns is not
                // used here.
                dragged = ui.reliefScene->draw().relief;
            });
        // The angles reach the tool as text, so equal pictures also show that angleText drops
        // nothing that can be seen.
        EXPECT_EQ(cliPicture("relief " + quote(in) + " --magnification 2 --azimuth " + angleText(light.azimuth) +
                             " --altitude " + angleText(light.altitude) + " --second " + c.arguments),
                  dragged);
    }
    for (const auto& c : surfaceDrapes()) {
        SCOPED_TRACE(c.name);
        RgbImage dragged;
        std::string values;
        menuView(
            c.command,
            [&](ScriptedUi& ui) {
                c.input(ui);
                surfaceEntries(ui);
            },
            &ScriptedUi::surfaceViews,
            [&](Session& session, ScriptedUi& ui) {
                ASSERT_TRUE(ui.surfaceScene);
                SurfaceScene& scene = *ui.surfaceScene;
                scene.beginOrbit();
                SurfaceViewOrbitDrag(session, scene, 50, -12);
                SurfaceViewWheel(session, scene, 1);
                SurfaceViewLightDrag(session, scene, 700, 150);
                // Read after the orbit and the wheel, since both move the eye.
                const TVector3 eye = scene.eye();
                values = " --eye-km " + kmText(eye.x) + "," + kmText(eye.y) + " --eye-height " + kmText(eye.z) +
                         " --azimuth " + angleText(scene.light().azimuth) + " --altitude " +
                         angleText(scene.light().altitude);
                EXPECT_EQ(ui.statusTexts.back(), scene.statusText());
                dragged = scene.draw().surface;
            });
        // Repeats the magnification and focal length answered in surfaceEntries, while the eye and
        // the light now come from the scene instead of from clicks.
        EXPECT_EQ(cliPicture("surface " + quote(in) + " --magnification 1 --focal 35" + values + " --second " +
                             c.arguments),
                  dragged);
    }
}

TEST_F(CliDrapes, TheLegendAreaHoldsTheStripOrTheBoxes) {
    const auto r = runCli("relief " + quote(in) + " --light-click 90,110 --drape spectral --second " + quote(second) +
                          " --range -5,30 -o " + quote(dir.path("r.png")) + " --legend-out " +
                          quote(dir.path("strip.png")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const RgbImage row = readImage(dir.path("strip.png"));
    // The row under the relief: 816 wide, the strip at (168, 8) of it.
    ASSERT_EQ(row.width(), 816);
    ASSERT_EQ(row.height(), 72);
    EXPECT_EQ(row.at(168, 8), (Rgb{124, 100, 198}));
    // The far end of the strip, 255 columns right of its left edge: 168 + 255 = 423.
    EXPECT_EQ(row.at(168 + 255, 8 + 24), ShadeColor({253, 0, 63}, 200));

    const auto classes = runCli("surface " + quote(in) + " --eye-click 210,320 --light-click 330,60 --drape classes "
                                "--scale spectral --classes 10 --second " + quote(second) + " -o " +
                                quote(dir.path("s.png")) + " --legend-out " + quote(dir.path("boxes.png")));
    ASSERT_EQ(classes.exitCode, 0) << classes.err;
    const RgbImage boxes = readImage(dir.path("boxes.png"));
    // Boxes at 976 in the window, 968 the column's left edge: class 1 at row 2, class 2 at row 3.
    EXPECT_EQ(boxes.at(976 - 968 + 5, 8 + 64 + 5), ShadeColor(SpectralScale()[0], 200));
    // The single divider 10 makes two classes, which take the two ends of the scale, entries 0 and
    // 255. Rows are 32 pixels apart, so row 3 starts at 8 + 96 = 104 and the point (13, 124) lies
    // inside its box.
    EXPECT_EQ(boxes.at(976 - 968 + 5, 8 + 96 + 20), ShadeColor(SpectralScale()[255], 200));
}

// The height of the dark pixels of a picture's rows [top, bottom): the size of
// the text written there.
int inkHeight(const RgbImage& image, int top, int bottom) {
    int first = -1, last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Rgb c = image.at(x, y);
            if (c.r < 64 && c.g < 64 && c.b < 64) {
                if (first < 0) first = y;
                last = y;
                // One dark pixel is enough to count the row, so the rest of it is skipped.
                break;
            }
        }
    // Both ends count: dark rows 10 to 21 give 12. Blank rows between them are included, and an
    // area without dark pixels gives 0.
    return first < 0 ? 0 : last - first + 1;
}

TEST_F(CliDrapes, TheReliefsLegendTextsShareOneFont) {
    const auto r = runCli("relief " + quote(in) + " --light-click 90,110 --drape classes --scale spectral --classes 0 "
                          "--second " + quote(second) + " -o " + quote(dir.path("r.png")) + " --legend-out " +
                          quote(dir.path("boxes.png")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const RgbImage legend = readImage(dir.path("boxes.png"));
    // Row 0 holds the region name, row 1 the variable (both kanji), 32 pixels apart.
    const int regionName = inkHeight(legend, 0, 40), variable = inkHeight(legend, 40, 72);
    // Without this lower limit two blank areas, both of height 0, would pass the comparison below.
    EXPECT_GE(variable, 10);
    // Different characters fill their font height differently, hence the leeway of 2 rows.
    EXPECT_NEAR(regionName, variable, 2);
}

TEST_F(CliDrapes, OptionsThatDoNotFitAreUsageErrors) {
    // Complete but for the drape options, so that the error in each case comes from what the case
    // adds.
    const std::string relief = "relief " + quote(in) + " -o " + quote(dir.path("x.png")) + " --light-click 10,10";
    const std::string surface =
        "surface " + quote(in) + " -o " + quote(dir.path("x.png")) + " --eye-click 300,200 --light-click 10,10";
    const std::string s2 = " --second " + quote(second);
    const struct {
        std::string arguments;
        const char* says;
    } cases[] = {
        {relief + " --drape spectral", "--second"},
        {relief + s2, "go with --drape"},
        {relief + " --range 1,2", "go with --drape"},
        {relief + " --drape marble" + s2, "--drape"},
        {relief + " --drape newage --negative-missing" + s2, "--negative-missing"},
        {relief + " --drape classes --scale spectral --negative-missing" + s2, "--negative-missing"},
        {relief + " --drape classes" + s2, "--scale"},
        {relief + " --drape classes --scale ring" + s2, "--scale"},
        {relief + " --drape spectral --classes 1" + s2, "--drape classes"},
        {relief + " --drape classes --scale newage --range 1,2" + s2, "--range"},
        {relief + " --drape category" + s2, "--legend"},
        {relief + " --drape spectral --legend " + quote(legend) + s2, "--legend"},
        {relief + " --drape image --second " + quote(picture) + " --legend-out " + quote(dir.path("l.png")),
         "no legend"},
        {relief + " --drape spectral --legend-out " + quote(dir.path("l.gif")) + s2, ".bmp or .png"},
        {surface + " --drape classes --scale newage --negative-missing" + s2, "--negative-missing"},
    };
    for (const auto& c : cases) {
        const auto r = runCli(c.arguments);
        // Exit code 2 marks options that do not fit together; input files that do not fit give 1,
        // as in the next test.
        EXPECT_EQ(r.exitCode, 2) << c.arguments;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.arguments << "\n" << r.err;
    }
    // Every case names x.png as its output and nothing deletes it, so one check at the end covers
    // them all.
    EXPECT_FALSE(std::filesystem::exists(dir.path("x.png")));
}

TEST_F(CliDrapes, SecondInputsOfAnotherSizeAreRefused) {
    // 12 columns do not divide the dataset's 40, unlike the 20 columns of the coarser grid that
    // the category drape accepts.
    writeGridFile(dir.path("odd.ts2"), 12, 30, hill);
    // The 30 rows agree with the dataset and only the width differs, so matching one dimension
    // must not be enough.
    writeBmpImage(dir.path("big.bmp"), RgbImage(1300, 30));
    const struct {
        std::string arguments;
        const char* says;
    } cases[] = {
        {"--drape spectral --second " + quote(dir.path("odd.ts2")), "do not cover"},
        {"--drape image --second " + quote(dir.path("big.bmp")), "does not have the dataset's 40 x 30 pixels"},
    };
    for (const auto& c : cases) {
        const auto r = runCli("relief " + quote(in) + " --light-click 10,10 -o " + quote(dir.path("x.png")) + " " +
                              c.arguments);
        EXPECT_EQ(r.exitCode, 1) << c.arguments;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path("x.png")));
}

}  // namespace
}  // namespace tessel2
