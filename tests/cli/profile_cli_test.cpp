// tessel2-cli profile writes the table and the graph the Profile window gives for the same line.

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <filesystem>
#include <sstream>

#include "commands/files/file_commands.h"
#include "commands/profile/profile_commands.h"
#include "commands/profile/profile_document.h"
#include "core/dataset/data_file.h"
#include "imageio/image_io.h"
#include "imageio/terrain_pictures.h"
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

// Runs the profile subcommand and the window's own commands on the same small grid and compares
// their output, so the two cannot drift apart. The fixture writes a peaked grid and a mask;
// openWindow drives the window side through a scripted UI, where an answer has to be given before
// the command that asks for it. The tool side goes through runCli and is judged by exit code,
// messages and files. Further tests check distances on a geographic grid and the refusal of bad
// input.
float pyramid(int x, int y) { return static_cast<float>(100 - 10 * std::max(std::abs(x - 5), std::abs(y - 4))); }

class CliProfile : public ::testing::Test {
protected:
    TempDir dir;
    std::string in = dir.path("dem.ts2");
    std::string mask = dir.path("mask.ts2");

    void SetUp() override {
        // Nine by seven cells on 9 x 7 km make a cell 1 km wide. Row 4 rises from 60 at x = 1 to
        // the peak of 100 at x = 5 and falls back to 60 at x = 9.
        writeGridFile(in, 9, 7, pyramid, "標高", 9, 7);
        // The -1 masks out one cell beside the peak, in the row that the lines at y = 3.5 km
        // follow.
        writeGridFile(mask, 9, 7, [](int x, int y) { return x == 4 && y == 4 ? -1.0f : 0.0f; }, "マスク", 9, 7);
    }

    // The profile the window shows for a line drawn on the dataset (with the
    // mask in force when asked), then its window's commands run on it.
    struct Window {
        AppState s;
        ScriptedUi ui;
        // Has to stay below s and ui: members are initialised in declaration order, and the
        // session works on both.
        Session session{s, ui};
    };
    // Returns void because ASSERT_TRUE needs it; a failure ends this helper but not the test that
    // called it.
    void openWindow(Window& w, const std::vector<PointKm>& line, bool masked) {
        w.ui.chooseFile(in);
        FileOpenItemClick(w.session);
        if (masked) {
            storeValues(readDataFile(mask), w.s.MaskData);
            w.s.MaskActive = true;
        }
        runCommand(w.session, [&](Session& s) { ProfileLineDrawn(s, line); });
        ASSERT_TRUE(w.ui.errors.empty()) << w.ui.errors.front();
    }
};

TEST_F(CliProfile, TheCsvIsTheWindowsBytesAndTheGraphItsPicture) {
    // A case gives its input twice, as arguments for the tool and as points and typed texts for
    // the window, and the two must agree. The third line ends at x = 12, 3 km beyond the grid.
    const struct {
        std::string arguments;
        std::vector<PointKm> line;
        bool masked;
        std::optional<std::string> step, exaggeration;  // typed in the window
    } cases[] = {
        {"--line 0.5,3.5,8.5,3.5", {{0.5, 3.5}, {8.5, 3.5}}, false, {}, {}},
        {"--line 0.5,3.5,8.5,3.5 --mask " + quote(mask), {{0.5, 3.5}, {8.5, 3.5}}, true, {}, {}},
        // Leaving the grid, with a step and an exaggeration of its own.
        {"--line 1,1,6,6,12,6 --step 0.3 --exaggeration 2", {{1, 1}, {6, 6}, {12, 6}}, false, "0.3", "2"},
    };
    for (const auto& c : cases) {
        Window w;
        openWindow(w, c.line, c.masked);
        if (c.step) {
            w.ui.answer(c.step);
            runCommand(w.session, ProfileStepClick);
        }
        if (c.exaggeration) {
            w.ui.answer(c.exaggeration);
            runCommand(w.session, ProfileExaggerationClick);
        }
        // Saved after the step and the exaggeration are set, so the file reflects both.
        w.ui.answer(std::optional<std::string>(dir.path("window.csv")));
        runCommand(w.session, ProfileSaveCsvClick);

        const auto csv = runCli("profile " + quote(in) + " " + c.arguments + " -o " + quote(dir.path("cli.csv")));
        ASSERT_EQ(csv.exitCode, 0) << csv.err;
        EXPECT_EQ(readBytes(dir.path("cli.csv")), readBytes(dir.path("window.csv"))) << c.arguments;
        const auto png = runCli("profile " + quote(in) + " " + c.arguments + " -o " + quote(dir.path("cli.png")));
        ASSERT_EQ(png.exitCode, 0) << png.err;
        const ProfileDocument& shown = w.ui.profilesShown.back();
        EXPECT_EQ(readImage(dir.path("cli.png")), drawProfileGraph(shown.profile, shown.graph)) << c.arguments;
        // Standard output takes the clipboard's text.
        const auto out = runCli("profile " + quote(in) + " " + c.arguments + " -o -");
        EXPECT_EQ(out.out, profileDocumentTable(shown, TableFormat::Tabs));
    }
}

TEST_F(CliProfile, LongitudesAndLatitudesOnAGeographicImport) {
    // A grid of 0.001° cells made by GDAL, imported as the program imports any raster.
    const std::string asc = dir.path("geo.asc");
    // Rows run from north to south below a top edge of 35.000 + 3 x 0.001 = 35.003, so 1 is the
    // north-west cell and 12 the south-east one.
    testing::writeBytes(asc, "ncols 4\nnrows 3\nxllcorner 139.000\nyllcorner 35.000\ncellsize 0.001\n"
                             "1 2 3 4\n5 6 7 8\n9 10 11 12\n");
    const auto tif =
        testing::runShell("gdal_translate -q -a_srs EPSG:4326 " + quote(asc) + " " + quote(dir.path("geo.tif")));
    ASSERT_EQ(tif.exitCode, 0) << tif.err;
    const auto imported = runCli("import gdal " + quote(dir.path("geo.tif")) + " -o " + quote(dir.path("geo.ts2")));
    ASSERT_EQ(imported.exitCode, 0) << imported.err;

    // Both ends are cell centres, half a cell in from the north-west and the south-east corner.
    const auto r = runCli("profile " + quote(dir.path("geo.ts2")) +
                          " --lonlat --line 139.0005,35.0025,139.0035,35.0005 --step 0.01 -o -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines;
    // emplace_back adds an empty string before the read, so the read that fails at the end leaves
    // one too many. Splitting at LF keeps the CR that the checks below expect.
    for (std::istringstream in(r.out); std::getline(in, lines.emplace_back());) {
    }
    lines.pop_back();  // after the last line end
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], "距離 (m)\t東 (km)\t南 (km)\t経度\t緯度\t値\r");  // an import without a variable name
    // The first point at the first vertex, in the cell of height 1 (north-west).
    EXPECT_EQ(lines[1].substr(0, 6), "0.000\t");
    EXPECT_NE(lines[1].find("\t139.000500000\t35.002500000\t1\r"), std::string::npos) << lines[1];
    // The length is the geodesic's on WGS 84.
    double metres = 0;
    // Inverse takes latitude before longitude, the reverse of the order on the command line.
    GeographicLib::Geodesic::WGS84().Inverse(35.0025, 139.0005, 35.0005, 139.0035, metres);
    // stod stops at the TAB after the distance; 0.0005 is half a unit of its third decimal.
    EXPECT_NEAR(std::stod(lines.back()), metres, 0.0005) << lines.back();
}

TEST_F(CliProfile, BadInputIsRefusedAndNothingWritten) {
    const std::string out = dir.path("out.csv");
    // Exit code 2 stands for arguments that are wrong in themselves; the last two cases parse well
    // and fail with 1 once applied to the grid.
    const struct {
        std::string arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {"--line 1,1", 2, "a profile line needs at least two vertices"},
        {"--line 1,1,2", 2, "pairs x,y"},
        {"--line 1,1,2,x", 2, "a vertex of the line is no number: x"},
        {"--line 1,1,2,2 --step 0", 2, "--step must be a positive number"},
        {"--line 1,1,2,2 --step -1", 2, "--step must be a positive number"},
        {"--line 1,1,2,2 --exaggeration 0", 2, "the vertical exaggeration must be a positive number or fit"},
        {"--line 1,1,2,2 --step 1e-7", 1, "more than"},
        {"--line 139,35,139.1,35 --lonlat", 1, "longitude"},
    };
    for (const auto& c : cases) {
        const auto r = runCli("profile " + quote(in) + " " + c.arguments + " -o " + quote(out));
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The cases share one OUT, so a file left by one would also fail those after it.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.arguments;
    }
    const auto r = runCli("profile " + quote(in) + " --line 1,1,2,2 -o " + quote(dir.path("out.txt")));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("OUT must end in .csv, .bmp or .png"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace tessel2
