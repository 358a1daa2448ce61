// tessel2-cli relief and surface draw exactly the pictures of the menu
// commands given the same clicks and entries.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "commands/files/file_commands.h"
#include "commands/frame/command_table.h"
#include "commands/frame/dialog_entries.h"
#include "commands/views3d/views3d_commands.h"
#include "core/dataset/data_file.h"
#include "core/dataset/format_value.h"
#include "core/ops/geometry.h"
#include "core/render/relief.h"
#include "core/render/scene/light_angles.h"
#include "core/render/scene/viewpoint_window.h"
#include "core/render/surface.h"
#include "imageio/image_io.h"
#include "support/fixtures.h"
#include "support/run_cli.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/state_pictures.h"

namespace tessel2 {
namespace {

using testing::quote;
using testing::runCli;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeGridFile;

// A hill of 40 x 30 cells of 25 m, heights with one decimal.
float hill(int x, int y) {
    // r is the distance in cells from a peak at (22.5, 13.5), with rows stretched by 1.3 so that
    // the hill is not round; the sine term adds a ripple that breaks its symmetry. Cell (22, 13):
    // r * r is 0.67, and 80 + 119.1 - 0.4 rounds to 198.7.
    const double r = std::hypot(x - 22.5, (y - 13.5) * 1.3);
    return static_cast<float>(std::round((80 + 120 * std::exp(-r * r / 90) + 3 * std::sin(x * 0.7 + y)) * 10) / 10);
}

// One grid file goes both ways: menuPicture opens it in a scripted session and takes the picture
// the command showed, cliPicture runs the tool and reads back the file it wrote. The tests then
// compare the two pixel by pixel.
class CliViews3d : public ::testing::Test {
protected:
    // Must stay above `in`, whose initialiser calls dir.path: members are initialised in the order
    // they are declared.
    TempDir dir;
    std::string in = dir.path("hill.ts2");

    void SetUp() override {
        writeGridFile(in, 40, 30, hill, "標高", 1, 0.75f);
        // Columns and rows count from 1, so the -1 block is columns 1 to 11 of rows 1 to 8, one
        // corner of the grid.
        writeGridFile(dir.path("mask.ts2"), 40, 30, [](int x, int y) { return x < 12 && y < 9 ? -1.0f : 0.0f; }, "マスク",
                      1, 0.75f);
    }

    // The picture of a menu command run on the dataset, the dialogs answered by `script`.
    template <typename Picture>
    RgbImage menuPicture(Command command, bool masked, const std::function<void(ScriptedUi&)>& script,
                         std::vector<Picture> testing::ScriptedViews3dUi::*shown, RgbImage Picture::*image) {
        // A state and a UI of its own for each picture, so no light, eye or mask carries over.
        // Answers are queued before the command that asks for them: the file before
        // FileOpenItemClick, the script's before runCommand.
        AppState s;
        ScriptedUi ui;
        Session session{s, ui};
        ui.chooseFile(in);
        FileOpenItemClick(session);
        if (masked) storeValues(readDataFile(dir.path("mask.ts2")), s.MaskData);
        script(ui);
        runCommand(session, command);
        EXPECT_TRUE(ui.errors.empty()) << ui.errors.front();
        // ASSERT_EQ needs a function that returns void, so a missing picture is only recorded
        // here, and the return below must keep back() off an empty list.
        EXPECT_EQ((ui.*shown).size(), 1u);
        return (ui.*shown).empty() ? RgbImage() : (ui.*shown).back().*image;
    }
    // Naming reliefViews through ScriptedUi still gives a pointer to a member of
    // ScriptedViews3dUi, the base that declares it; from that the template deduces Picture.
    RgbImage menuRelief(bool masked, const std::function<void(ScriptedUi&)>& script) {
        return menuPicture(DrawReliefNormalItemClick, masked, script, &ScriptedUi::reliefViews, &ReliefPicture::relief);
    }
    RgbImage menuSurface(bool masked, const std::function<void(ScriptedUi&)>& script) {
        return menuPicture(DrawSurface2ItemClick, masked, script, &ScriptedUi::surfaceViews, &SurfacePicture::surface);
    }

    // The extension of `name` picks the format. Calls with the same name overwrite one file, so a
    // test that reads the files again afterwards needs a name for each.
    RgbImage cliPicture(const std::string& arguments, const std::string& name = "out.bmp") {
        const auto r = runCli(arguments + " -o " + quote(dir.path(name)));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return readImage(dir.path(name));
    }
};

TEST_F(CliViews3d, ReliefIsTheMenuCommandsPicture) {
    const RgbImage menu = menuRelief(true, [](ScriptedUi& ui) {
        ui.answerMagnification(2.5f);
        ui.answerClicks({{90, 110}});
    });
    // A failed menu run returns an empty image; stopping here keeps that from being compared with
    // the tool's picture.
    ASSERT_EQ(menu.width(), 800);
    const std::string command = "relief " + quote(in) + " --magnification 2.5 --light-click 90,110 --mask " +
                                quote(dir.path("mask.ts2"));
    // BMP and PNG both keep pixels exactly, so either file must give back the menu's picture
    // without any tolerance.
    EXPECT_EQ(cliPicture(command), menu);
    EXPECT_EQ(cliPicture(command, "out.png"), menu);
}

TEST_F(CliViews3d, SurfaceIsTheMenuCommandsPicture) {
    // The eye below the map at the height the dialog proposes, 35 mm.
    AppState s;
    // This state only works out the height the eye dialog would propose; the picture itself comes
    // from the session menuSurface builds.
    testing::fillDataset(s, 40, 30, hill, 1, 0.75f);
    s.Magnification = 3;
    const double mean = MeanCornerHeight(testing::cornerHeightsOf(s));
    const TVector3 eye = ViewpointFromClick(210, 320, 1, 0.75f);
    // The proposal goes through text and back, as a dialog entry does; the unrounded value could
    // move the eye slightly and change pixels. The first command below gives neither height nor
    // focal length, so it must arrive at the same two by itself.
    const std::string proposed = FormatValue(ProposedEyeHeight(eye, ViewTargetOf(1, 0.75f, mean), mean));
    const RgbImage menu = menuSurface(true, [&](ScriptedUi& ui) {
        ui.answerMagnification(3);
        // The order counts: the first click places the eye, the second the light.
        ui.answerClicks({{210, 320}, {330, 60}});
        ui.answerEye(readFloatEntry(proposed), 35);
    });
    ASSERT_EQ(menu.width(), 960);
    EXPECT_EQ(cliPicture("surface " + quote(in) + " --magnification 3 --eye-click 210,320 --light-click 330,60 --mask " +
                         quote(dir.path("mask.ts2"))),
              menu);
    // An eye height and angle of its own.
    const RgbImage wide = menuSurface(false, [](ScriptedUi& ui) {
        // The matching command has no --magnification, so the tool's default must be 1 as entered
        // here.
        ui.answerMagnification(1);
        ui.answerClicks({{20, 30}, {150, 380}});
        ui.answerEye(0.4f, 24);
    });
    EXPECT_EQ(cliPicture("surface " + quote(in) + " --eye-click 20,30 --eye-height 0.4 --focal 24 --light-click 150,380",
                         "wide.png"),
              wide);
}

TEST_F(CliViews3d, LightFromAzimuthAndAltitude) {
    // From the north-west, 45 degrees up: for the relief the way the light
    // travels, for the surface the way towards it.
    AppState s;
    // The expected pictures are drawn straight from a state filled by hand, without a menu
    // command, so its fields must be set to what the options mean.
    testing::fillDataset(s, 40, 30, hill, 1, 0.75f);
    ExtendBorders(s);
    s.Magnification = 1;
    const TVector3 towards = LightTowards(315, 45);
    s.LightVector = normalised({-towards.x, -towards.y, -towards.z});
    EXPECT_EQ(cliPicture("relief " + quote(in) + " --azimuth 315 --altitude 45"), testing::plainReliefOf(s).relief);

    const CornerHeights corners = testing::cornerHeightsOf(s);
    // The mean height comes first because the view target is computed from it. The eye's y of 1.5
    // km lies beyond the map, which is 0.75 km deep, and 35 is what the tool must take when
    // --focal is absent.
    s.MeanHeight = MeanCornerHeight(corners);
    s.ViewTarget = ViewTargetOf(1, 0.75f, s.MeanHeight);
    s.Viewpoint = {0.5f, 1.5f, 0.6f};
    s.FocalLength = 35;
    s.LightVector = normalised(towards);
    EXPECT_EQ(cliPicture("surface " + quote(in) + " --eye-km 0.5,1.5 --eye-height 0.6 --azimuth 315 --altitude 45"),
              testing::plainSurfaceOf(s, corners).surface);
}

// The relief takes gdaldem's light (azimuth 315, altitude 45) for an angle
// not given, and its help says so.
TEST_F(CliViews3d, ReliefTakesGdaldemsLightForWhatIsNotGiven) {
    const std::string relief = "relief " + quote(in);
    const std::pair<const char*, const char*> cases[] = {
        {"", " --azimuth 315 --altitude 45"},
        {" --azimuth 200", " --azimuth 200 --altitude 45"},
        {" --altitude 30", " --azimuth 315 --altitude 30"},
    };
    for (const auto& [given, meant] : cases) {
        SCOPED_TRACE(given);
        // These two calls also write the files whose bytes the next line compares, so they must
        // run first.
        EXPECT_EQ(cliPicture(relief + given, "given.png"), cliPicture(relief + meant, "meant.png"));
        EXPECT_EQ(testing::readBytes(dir.path("given.png")), testing::readBytes(dir.path("meant.png")));
    }
    // The help text states the defaults too, so a changed default has to be changed there as well.
    const std::string help = runCli("relief --help").out;
    EXPECT_NE(help.find("gdaldem's default light (azimuth 315, altitude 45)"), std::string::npos) << help;
    EXPECT_NE(help.find("(as gdaldem; default 315)"), std::string::npos) << help;
    EXPECT_NE(help.find("(as gdaldem; default 45)"), std::string::npos) << help;
}

TEST_F(CliViews3d, AzimuthIsWhereTheLightComesFromClockwiseFromNorth) {
    // A plane rising at 45 degrees towards the south-east (x east, y south):
    // it faces a light from the north-west 45 degrees up squarely, one from
    // the south-east not at all, and one from the north-east at 60 degrees.
    writeGridFile(dir.path("plane.ts2"), 50, 50, [](int x, int y) { return float((x + y) * 100 / std::sqrt(2.0)); },
                  "標高", 5, 5);
    // Cells are 5 km / 50 = 100 m, and each axis rises 100 / sqrt(2) a cell, which makes a slope
    // of 1 along the diagonal. With x east and y south the plane's normal is (-0.5, -0.5, 0.71).
    // Light from 45 degrees is (0.5, -0.5, 0.71): the product is -0.25 + 0.25 + 0.5 = 0.5, half of
    // 254. From 135 degrees it is -0.25 - 0.25 + 0.5 = 0.
    const struct {
        const char* azimuth;
        int shade;
    } cases[] = {{"315", 254}, {"135", 0}, {"45", 127}, {"225", 127}};
    for (const auto& c : cases) {
        const RgbImage relief = cliPicture("relief " + quote(dir.path("plane.ts2")) + " --azimuth " + c.azimuth +
                                           " --altitude 45");
        EXPECT_NEAR(relief.at(300, 300).r, c.shade, 1) << "azimuth " << c.azimuth;
    }
}

TEST_F(CliViews3d, ClicksAndOptionsTheWindowWouldNotTakeAreUsageErrors) {
    // The 1 x 0.75 km map spans x = 133 ... 265, y = 150 ... 249.
    const std::string relief = "relief " + quote(in) + " -o " + quote(dir.path("x.png"));
    const std::string surface = "surface " + quote(in) + " -o " + quote(dir.path("x.png"));
    // Clicks on the map's edge, such as 133,249, still count as on the map. The eye at 0.5,0.375
    // km is over the exact middle of the 1 x 0.75 km map.
    const struct {
        std::string arguments;
        const char* says;
    } cases[] = {
        {relief + " --light-click 200,200", "small map"},
        {relief + " --light-click 133,249", "small map"},
        {relief + " --light-click 20,12", "message"},
        {relief + " --light-click 400,10", "outside"},
        // The relief takes gdaldem's light when none is given; the surface needs one.
        {surface + " --eye-click 300,200", "--light-click"},
        {relief + " --light-click 10,10 --azimuth 315 --altitude 45", "either"},
        {surface + " --eye-click 300,200 --azimuth 315", "go together"},
        // A light below the horizon, beyond the zenith or nowhere lights nothing.
        {relief + " --azimuth 315 --altitude -30", "--altitude"},
        {relief + " --azimuth 315 --altitude 90.5", "--altitude"},
        {relief + " --azimuth 315 --altitude nan", "--altitude"},
        {surface + " --eye-click 300,200 --azimuth 315 --altitude -0.1", "--altitude"},
        {surface + " --eye-click 300,200 --azimuth inf --altitude 45", "--azimuth"},
        {relief + " --light-click 10,10 --magnification x2", "--magnification"},
        {surface + " --light-click 10,10", "--eye-click"},
        {surface + " --eye-click 150,200 --light-click 10,10", "small map"},
        {surface + " --eye-click 300,200 --light-click 200,249", "small map"},
        {surface + " --eye-km 0.5,0.375 --light-click 10,10", "straight above"},
        {surface + " --eye-click 300,200 --focal 0 --light-click 10,10", "--focal"},
        {surface + " --eye-click 300,200 --focal -5 --light-click 10,10", "--focal"},
        {relief.substr(0, relief.size() - 5) + "x.jpg' --light-click 10,10", ".bmp or .png"},
        {relief + " --drape classes --second " + quote(in) + " --scale spectral --classes 120,110", "must rise"},
    };
    // Exit code 2 marks a usage error. Only a telling part of the message is compared, so the rest
    // of its wording may change.
    for (const auto& c : cases) {
        const auto r = runCli(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.arguments << "\n" << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path("x.png")));
}

TEST_F(CliViews3d, DataErrorsNameTheFile) {
    // 0.05 km over 2 columns keeps the cells at 25 m, so the column count alone is what the relief
    // refuses. Exit code 1 sets errors in the data apart from usage errors.
    writeGridFile(dir.path("thin.ts2"), 2, 30, hill, "標高", 0.05f, 0.75f);
    const auto thin = runCli("relief " + quote(dir.path("thin.ts2")) + " -o " + quote(dir.path("x.bmp")) +
                             " --light-click 10,10");
    EXPECT_EQ(thin.exitCode, 1);
    EXPECT_NE(thin.err.find("at least 3 cells along each axis"), std::string::npos) << thin.err;
    // The grid is 40 x 30 and this mask 4 x 3. The message must name the mask, since two files are
    // given and the grid is in order.
    writeGridFile(dir.path("small-mask.ts2"), 4, 3, [](int, int) { return -1.0f; }, "マスク");
    const auto mask = runCli("surface " + quote(in) + " -o " + quote(dir.path("x.bmp")) +
                             " --eye-click 300,200 --light-click 10,10 --mask " + quote(dir.path("small-mask.ts2")));
    EXPECT_EQ(mask.exitCode, 1);
    EXPECT_NE(mask.err.find("small-mask.ts2"), std::string::npos) << mask.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path("x.bmp")));
}

}  // namespace
}  // namespace tessel2
