// tessel2-cli mask writes the file New Mask and Save Mask write for the same polygon.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "commands/files/file_commands.h"
#include "commands/masks/mask_commands.h"
#include "core/mask/mask_picture.h"
#include "core/render/picture_inputs.h"
#include "support/fixtures.h"
#include "support/run_cli.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace tessel2 {
namespace {

using testing::quote;
using testing::readBytes;
using testing::runCli;
using testing::ScriptedUi;
using testing::TempDir;
using testing::writeGridFile;

// Checks that tessel2-cli mask writes the same bytes as New Mask followed by Save Mask. The
// fixture writes a dataset from hill, which peaks at 300 in cell 12, 8, and menuMask runs the menu
// commands on it with the Star clicks. The first test passes the same polygon as pixel clicks and
// then as km vertices; the second checks the refusals.
float hill(int x, int y) { return static_cast<float>(300 - (x - 12) * (x - 12) - 2 * (y - 8) * (y - 8)); }

// A five-cornered polygon that crosses itself, in pixels of the picture.
const std::vector<ScriptedUi::MaskClick> Star{{60, 40}, {500, 380}, {30, 200}, {560, 60}, {300, 390, true}};

// Builds the --clicks argument, x,y pairs with a colon between them: 60,40:500,380:30,200 and so
// on. The flag on the last click is not passed on.
std::string clicksText() {
    std::string text;
    for (const auto& c : Star) text += (text.empty() ? "" : ":") + std::to_string(c.x) + "," + std::to_string(c.y);
    return text;
}

class CliMask : public ::testing::Test {
protected:
    // Must stay above in, which is initialised from it; members are initialised in the order they
    // are declared.
    TempDir dir;
    std::string in = dir.path("dem.ts2");
    // 2.3 by 1.7 km over 23 by 17 cells gives square cells of 0.1 km.
    void SetUp() override { writeGridFile(in, 23, 17, hill, "標高", 2.3f, 1.7f); }

    // The mask New Mask makes for the Star clicks, written by Save Mask.
    std::string menuMask() {
        AppState s;
        ScriptedUi ui;
        Session session(s, ui);
        ui.chooseFile(in);
        FileOpenItemClick(session);
        // Each answer is handed over before the command that asks for it.
        ui.answerNewMask(Star);
        NewMaskItemClick(session);
        ui.chooseFile(dir.path("menu.ts2"));
        SaveMaskItemClick(session);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(ui.errors.empty());
        return readBytes(dir.path("menu.ts2"));
    }
};

TEST_F(CliMask, ClicksAndTheirVerticesGiveTheFileOfNewMask) {
    const std::string expected = menuMask();
    // The mask must hold both 0 and -1 cells; otherwise a polygon that covers everything or
    // nothing would pass as well.
    ASSERT_NE(expected.find("\r\n0\r\n"), std::string::npos);
    ASSERT_NE(expected.find("\r\n-1\r\n"), std::string::npos);

    const auto byClicks = runCli("mask " + quote(in) + " --clicks " + clicksText() + " -o " + quote(dir.path("c.ts2")));
    ASSERT_EQ(byClicks.exitCode, 0) << byClicks.err;
    EXPECT_EQ(readBytes(dir.path("c.ts2")), expected);

    // The same polygon in km, as the window turns the clicks into vertices.
    AppState s;
    // Size and extent must repeat those in SetUp, or the vertices would belong to another picture.
    // No cells are needed.
    s.setHeader({"", "", "", 0, 23, 17, 2.3f, 1.7f});
    const MaskPictureGeometry geometry(mapGridOf(s));
    std::string vertices;
    for (const auto& c : Star) {
        char pair[64];
        // Nine significant digits bring a float back unchanged, so the vertices lose nothing on
        // their way through text.
        std::snprintf(pair, sizeof pair, "%s%.9g,%.9g", vertices.empty() ? "" : ":",
                      static_cast<double>(geometry.vertexX(c.x)), static_cast<double>(geometry.vertexY(c.y)));
        vertices += pair;
    }
    const auto byPolygon = runCli("mask " + quote(in) + " --polygon " + vertices + " -o " + quote(dir.path("p.ts2")));
    ASSERT_EQ(byPolygon.exitCode, 0) << byPolygon.err;
    EXPECT_EQ(readBytes(dir.path("p.ts2")), expected);
}

TEST_F(CliMask, RefusesWhatIsNoPolygon) {
    std::string tooMany;
    // Counts from 0 to 200 inclusive, which makes 201 vertices, one more than allowed.
    for (int i = 0; i <= 200; ++i) tooMany += (i ? ":" : "") + std::to_string(i) + ",5";
    const std::string out = " -o " + quote(dir.path("m.ts2"));
    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"--clicks " + tooMany, 2, "at most 200 vertices"},
        {"--polygon 1,2:3", 2, "'3' is not a pair of numbers"},
        {"--polygon 1,2:x,4", 2, "'x,4' is not a pair of numbers"},
        {"--clicks 1.5,2", 2, "'1.5,2' is not a pair"},
        {"--clicks 1,2 --polygon 1,2", 2, "excludes"},
        {"", 2, "give --polygon or --clicks"},
    };
    for (const Case& c : cases) {
        const auto r = runCli("mask " + quote(in) + " " + c.args + out);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
    // Looked at once after the loop, as the rows share this output name.
    EXPECT_TRUE(readBytes(dir.path("m.ts2")).empty()) << "nothing is written";

    // The width of 0 km leaves no picture to draw on. The command line itself is correct, hence
    // exit code 1 and not 2.
    writeGridFile(dir.path("flat.ts2"), 5, 5, hill, "標高", 0, 1);
    const auto noPicture = runCli("mask " + quote(dir.path("flat.ts2")) + " --clicks 1,1" + out);
    EXPECT_EQ(noPicture.exitCode, 1);
    EXPECT_NE(noPicture.err.find("cannot draw a mask"), std::string::npos) << noPicture.err;
}

}  // namespace
}  // namespace tessel2
