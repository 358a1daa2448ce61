// tessel2-cli relief and surface: the shaded relief and the perspective
// surface, drawn by the same code as the menu commands from the same clicks
// (or a light given as azimuth and altitude), written as BMP or PNG.

#include <memory>
#include <optional>

#include "cli/cli_support.h"
#include "commands/dialog_entries.h"
#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/ops/geometry.h"
#include "core/render/relief.h"
#include "core/render/scene/projection.h"
#include "core/render/scene/viewpoint_window.h"
#include "core/render/surface.h"
#include "imageio/image_io.h"

namespace tessel2::cli {

namespace {

struct SceneOptions {
    std::string input, output, mask;
    std::string magnification = "1";
    std::vector<int> lightClick, eyeClick;
    std::vector<std::string> eyeKm;
    std::optional<double> azimuth, altitude;
    std::optional<std::string> eyeHeight;
    std::string focal = "35";
};

// A number as the dialogs read it from their fields.
float entry(const std::string& text, const std::string& option) {
    try {
        return readFloatEntry(text);
    } catch (const Error&) {
        throw UsageError(option + " needs a number: " + text);
    }
}

// A click of the 400 x 400 window: one the window takes, or a usage error.
void requireWindowClick(const std::vector<int>& click, const AppState& s, const std::string& option) {
    const int X = click[0], Y = click[1];
    const std::string at = std::to_string(X) + "," + std::to_string(Y);
    if (X < 0 || Y < 0 || X >= ViewpointWindowSize || Y >= ViewpointWindowSize)
        throw UsageError(option + " " + at + " lies outside the 400 x 400 window");
    if (SmallMapRect(s.XSizeKm, s.YSizeKm).contains(X, Y))
        throw UsageError(option + " " + at + " lies on the small map, where the window takes no click");
    if (MessageLabelRect.contains(X, Y))
        throw UsageError(option + " " + at + " lies on the window's message, where it takes no click");
}

// Exactly one way of giving the light.
void checkLightOptions(const SceneOptions& o) {
    const bool click = !o.lightClick.empty(), angles = o.azimuth || o.altitude;
    if (click == angles) throw UsageError("give the light either as --light-click X,Y or as --azimuth and --altitude");
    if (angles && !(o.azimuth && o.altitude)) throw UsageError("--azimuth and --altitude go together");
}

// The dataset and its mask, as the view commands find them.
void open(AppState& s, const SceneOptions& o) {
    if (!isPictureName(o.output)) throw UsageError("OUT must end in .bmp or .png: " + o.output);
    checkLightOptions(o);
    openDataset(s, o.input);
    if (!o.mask.empty()) loadMaskFile(s, o.mask);
    requireDrawableTerrain(s);
    s.Magnification = entry(o.magnification, "--magnification");
}

void relief(const SceneOptions& o) {
    AppState s;
    open(s, o);
    ExtendBorders(s);
    if (!o.lightClick.empty()) {
        requireWindowClick(o.lightClick, s, "--light-click");
        s.LightVector = ReliefLightFromClick(o.lightClick[0], o.lightClick[1], s.YSizeKm);
    } else {
        // The relief's light is the way the light travels.
        const TVector3 towards = LightTowards(*o.azimuth, *o.altitude);
        s.LightVector = {-towards.x, -towards.y, -towards.z};
    }
    s.LightVector = normalised(s.LightVector);
    writeImage(o.output, drawPlainRelief(s).relief);
}

void surface(const SceneOptions& o) {
    AppState s;
    if (o.eyeClick.empty() == o.eyeKm.empty())
        throw UsageError("give the eye either as --eye-click X,Y or as --eye-km X,Y");
    open(s, o);
    const CornerHeights corners = CornerHeight(s);
    s.MeanHeight = MeanCornerHeight(corners);
    if (!o.eyeClick.empty()) {
        requireWindowClick(o.eyeClick, s, "--eye-click");
        placeEyeByClick(s, o.eyeClick[0], o.eyeClick[1]);
    } else {
        s.ViewTarget = ViewTargetOf(s.XSizeKm, s.YSizeKm, s.MeanHeight);
        s.Viewpoint = {entry(o.eyeKm[0], "--eye-km"), entry(o.eyeKm[1], "--eye-km"), 0};
        s.Viewpoint.z = ProposedEyeHeight(s.Viewpoint, s.ViewTarget, s.MeanHeight);
    }
    // Without a height, the one the elevation dialog proposes, as its field shows it.
    s.Viewpoint.z = o.eyeHeight ? entry(*o.eyeHeight, "--eye-height") : readFloatEntry(FormatValue(s.Viewpoint.z));
    s.FocalLength = entry(o.focal, "--focal");
    if (!(s.FocalLength > 0)) throw UsageError("--focal needs a positive number of mm: " + o.focal);
    if (!Camera(s.Viewpoint, s.ViewTarget, s.FocalLength / 18).valid())
        throw UsageError("the eye must not be straight above or below the centre of the region");
    if (!o.lightClick.empty()) {
        requireWindowClick(o.lightClick, s, "--light-click");
        s.LightVector = SurfaceLightFromClick(o.lightClick[0], o.lightClick[1], s.YSizeKm);
    } else {
        s.LightVector = LightTowards(*o.azimuth, *o.altitude);
    }
    s.LightVector = normalised(s.LightVector);
    writeImage(o.output, drawPlainSurface(s, corners).surface);
}

// IN, -o OUT, --magnification, the light and --mask: what both subcommands take.
std::shared_ptr<SceneOptions> addSceneOptions(CLI::App* command, const char* pictureHelp) {
    auto o = std::make_shared<SceneOptions>();
    command->add_option("IN", o->input, "The dataset (.ts2)")->required();
    command->add_option("-o,--output", o->output, pictureHelp)->required();
    command->add_option("--magnification", o->magnification, "Vertical magnification M (default 1)");
    command->add_option("--light-click", o->lightClick,
                        "The light as a click X,Y in the 400 x 400 Viewpoint Setting window, as the window takes it")
        ->delimiter(',')
        ->expected(2);
    command->add_option("--azimuth", o->azimuth, "The light's direction in degrees clockwise from north (as gdaldem)");
    command->add_option("--altitude", o->altitude, "The light's height in degrees above the horizon (as gdaldem)");
    addMaskOption(command, o->mask);
    return o;
}

}  // namespace

void addViews3dCommands(CLI::App& app) {
    auto* reliefCommand = app.add_subcommand(
        "relief", "Draw the shaded relief (as 描画 > レリーフ > 通常 does) into a MapWidth x 600 picture");
    auto r = addSceneOptions(reliefCommand, "The relief picture: .bmp or .png");
    reliefCommand->callback([r] { relief(*r); });

    auto* surfaceCommand = app.add_subcommand(
        "surface", "Draw the perspective surface (as 描画 > サーフェス > 通常 does) into a 960 x 600 picture");
    auto o = addSceneOptions(surfaceCommand, "The surface picture: .bmp or .png");
    surfaceCommand->add_option("--eye-click", o->eyeClick, "The eye as a click X,Y in the Viewpoint Setting window")
        ->delimiter(',')
        ->expected(2);
    surfaceCommand->add_option("--eye-km", o->eyeKm, "The eye's ground position X,Y in km (x east, y south)")
        ->delimiter(',')
        ->expected(2);
    surfaceCommand->add_option("--eye-height", o->eyeHeight,
                               "The eye's height in km, magnified (default: the window's proposal, half the "
                               "horizontal distance to the centre above the mean height)");
    surfaceCommand->add_option("--focal", o->focal,
                               "Angle of view as a 35 mm camera's focal length in mm (default 35)");
    surfaceCommand->callback([o] { surface(*o); });
}

}  // namespace tessel2::cli
