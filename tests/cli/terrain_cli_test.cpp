// tessel2-cli viewshed and panorama write what the menu commands save and
// show, and refuse what they cannot use with a message, writing nothing.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands/files/file_commands.h"
#include "commands/maps/plane_map_commands.h"
#include "commands/terrain/terrain_commands.h"
#include "core/ops/geometry.h"
#include "core/render/picture_inputs.h"
#include "core/render/relief.h"
#include "core/render/scene/light_angles.h"
#include "core/terrain/viewshed_picture.h"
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

// Two hills of 40 x 30 cells of 25 m, the higher to the east.
float hills(int x, int y) {
    const auto hill = [&](double cx, double cy, double h) {
        const double r = std::hypot(x - cx, y - cy);
        return h * std::exp(-r * r / 40);
    };
    return static_cast<float>(std::round((60 + hill(6, 10, 90) + hill(34, 18, 140)) * 10) / 10);
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class CliTerrain : public ::testing::Test {
protected:
    TempDir dir;
    std::string in = dir.path("hills.ts2");
    AppState s;
    ScriptedUi ui;
    Session session{s, ui};

    void SetUp() override {
        writeGridFile(in, 40, 30, hills, "標高", 1, 0.75f);
        ui.chooseFile(in);
        FileOpenItemClick(session);
        s.PlaneMapOpen = ui.planeViewOpen = true;
    }
    // The menu command with its click on cell (x, y) of the Plane View.
    void clickAt(Command command, int x, int y) {
        runCommand(session, command);
        runCommand(session, [&](Session& s) {
            imgPlaneMapMouseUp(s, static_cast<int>((x - 0.5) * 800 / 40), static_cast<int>((y - 0.5) * 600 / 30));
        });
        ASSERT_TRUE(ui.errors.empty()) << ui.errors.front();
    }
    int cli(const std::string& arguments, const std::string& output) {
        const auto r = runCli(arguments + " -o " + quote(dir.path(output)));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.exitCode;
    }
};

// The place of cell (x, y)'s centre in km, as --at takes it.
std::string at(int x, int y) { return std::to_string((x - 0.5) * 0.025) + "," + std::to_string((y - 0.5) * 0.025); }

TEST_F(CliTerrain, ViewshedWritesTheMenuCommandsFileItsGeoTiffAndTheTintedRelief) {
    ViewshedSettings settings;
    settings.observerHeight = 10;
    settings.targetHeight = 2;
    settings.maxDistanceKm = 0.6;
    settings.curvature = {true, 0.5};
    ui.answer(std::optional<ViewshedSettings>(settings));
    ui.chooseFile(dir.path("menu.ts2"));
    clickAt(DrawViewshedItemClick, 8, 12);
    ASSERT_EQ(cli("viewshed " + quote(in) + " --at " + at(8, 12) +
                      " --observer-height 10 --target-height 2 --radius 0.6 --curvature 0.5",
                  "cli.ts2"),
              0);
    const std::string menuFile = bytesOf(dir.path("menu.ts2"));
    EXPECT_EQ(bytesOf(dir.path("cli.ts2")), menuFile);
    for (const char* value : {"\r\n1\r\n", "\r\n0\r\n", "\r\n-1\r\n"})
        EXPECT_NE(menuFile.find(value), std::string::npos) << value;

    // The GeoTIFF holds the same cells, as GDAL reads them.
    ASSERT_EQ(cli("viewshed " + quote(in) + " --at " + at(8, 12) +
                      " --observer-height 10 --target-height 2 --radius 0.6 --curvature 0.5",
                  "cli.tif"),
              0);
    const auto asc = testing::runShell("gdal_translate -q -of AAIGrid " + quote(dir.path("cli.tif")) + " " +
                                       quote(dir.path("cli.asc")));
    ASSERT_EQ(asc.exitCode, 0) << asc.err;
    // The values after the header lines (each a keyword and a number).
    std::istringstream grid(bytesOf(dir.path("cli.asc")));
    while (std::isalpha(grid.peek())) grid.ignore(1 << 20, '\n');
    const DataFile ts2 = readDataFile(dir.path("cli.ts2"));
    for (int y = 1; y <= 30; ++y)
        for (int x = 1; x <= 40; ++x) {
            float v = 0;
            grid >> v;
            ASSERT_EQ(v, ts2.at(x, y)) << x << ", " << y;
        }

    // The picture: the relief in the default light, the seen cells tinted.
    ASSERT_EQ(cli("viewshed " + quote(in) + " --at " + at(8, 12) + " --observer-height 10", "cli.png"), 0);
    AppState relief;
    testing::fillDataset(relief, 40, 30, hills, 1, 0.75f);
    ExtendBorders(relief);
    relief.Magnification = 1;
    relief.LightVector = reliefLight({315, 45});
    ViewshedSettings tall;
    tall.observerHeight = 10;
    ViewshedLayer layer(relief, tall, {8, 12});
    EXPECT_EQ(readImage(dir.path("cli.png")), layer.drawOver(drawPlainRelief(dataCells(relief), reliefParams(relief)).relief));
}

TEST_F(CliTerrain, PanoramaIsTheWindowsPictureWithTheSummitsNamed) {
    writeBytes(dir.path("peaks.csv"), "x,y,name\n0.84,0.44,東の山\n0.14,0.24,西の山\n");
    PanoramaEntries entries;
    entries.settings.azimuth = 80;
    entries.settings.fieldOfView = 200;
    entries.settings.exaggeration = 2;
    entries.peaksFile = dir.path("peaks.csv");
    ui.answer(std::optional<PanoramaEntries>(entries));
    clickAt(DrawPanoramaItemClick, 3, 27);
    ASSERT_EQ(ui.panoramaViews.size(), 1u);
    const PanoramaPicture& window = ui.panoramaViews[0];
    EXPECT_EQ(window.labels.size(), 2u);

    ASSERT_EQ(cli("panorama " + quote(in) + " --at " + at(3, 27) + " --azimuth 80 --fov 200 --exaggeration 2 --peaks " +
                      quote(dir.path("peaks.csv")),
                  "p.png"),
              0);
    EXPECT_EQ(readImage(dir.path("p.png")), window.panorama.picture);
    // Without the names the labels hold the heights alone: another picture.
    ASSERT_EQ(cli("panorama " + quote(in) + " --at " + at(3, 27) + " --azimuth 80 --fov 200 --exaggeration 2", "q.png"),
              0);
    EXPECT_NE(readImage(dir.path("q.png")), window.panorama.picture);
}

TEST_F(CliTerrain, RefusesWhatItCannotUseAndWritesNothing) {
    writeGridFile(dir.path("mask.ts2"), 40, 30, [](int x, int) { return x < 5 ? -1.0f : 0.0f; }, "マスク", 1, 0.75f);
    writeBytes(dir.path("bad.csv"), "name,lat,lon\nA,35,139\nB,north,139\n");
    const std::string v = "viewshed " + quote(in) + " ";
    const std::string p = "panorama " + quote(in) + " ";
    const struct {
        std::string arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {v + "--at 5,0.1", 1, "the point 5, 0.1 km lies outside the grid"},
        {v + "--at 0.05,0.1 --mask " + quote(dir.path("mask.ts2")), 1, "the observer (3, 5) lies outside the mask"},
        {v + "--at 0.5,0.5 --observer-height -1", 1, "the observer's height must be a number of 0 or more"},
        {v + "--at 0.5,0.5 --target-height -2", 1, "the target's height must be a number of 0 or more"},
        {v + "--at 0.5,0.5 --radius -1", 1, "the greatest distance must be a number of 0 or more"},
        {v + "--at 0.5,0.5 --curvature 1.5", 1, "the curvature coefficient must lie in 0..1"},
        {v + "--at 0.5,0.5 --observer-height abc", 2, "abc"},
        {v + "--at 0.5,0.5 --lonlat", 2, "--lonlat needs a dataset georeferenced in longitude and latitude"},
        {p + "--at 0.5,0.5 --fov 20", 1, "the field of view must lie in 30..360 degrees"},
        {p + "--at 0.5,0.5 --exaggeration 0", 1, "the vertical exaggeration must be a positive number"},
        {p + "--at 0.5,0.5 --peaks " + quote(dir.path("bad.csv")), 1,
         dir.path("bad.csv") + ": line 3: the latitude and longitude are no numbers"},
        {p + "--at 0.5,0.5 --peaks " + quote(dir.path("none.csv")), 1, dir.path("none.csv")},
    };
    for (const auto& c : cases)
        for (const char* output : {"out.ts2", "out.png"}) {
            if (c.arguments.starts_with("panorama") && std::string(output) == "out.ts2") continue;
            const auto r = runCli(c.arguments + " -o " + quote(dir.path(output)));
            EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << "\n" << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
            EXPECT_FALSE(std::filesystem::exists(dir.path(output))) << c.arguments;
        }
}

}  // namespace
}  // namespace tessel2
