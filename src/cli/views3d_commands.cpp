// tessel2-cli relief and surface: the shaded relief and the perspective
// surface, drawn by the same code as the menu commands from the same clicks
// (or a light given as azimuth and altitude; the relief's default is
// gdaldem's), written as BMP or PNG; the relief also as an RGB GeoTIFF
// placed over the dataset's cells.

#include <cmath>
#include <memory>
#include <optional>

#include "cli/cli_support.h"
#include "cli/colour_options.h"
#include "cli/contour_options.h"
#include "cli/furniture_options.h"
#include "cli/overlay_options.h"
#include "commands/frame/dialog_entries.h"
#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/geo/dataset_frame.h"
#include "core/render/drapes.h"
#include "core/render/legend_file.h"
#include "core/render/picture_inputs.h"
#include "core/render/plane_maps.h"
#include "core/render/relief.h"
#include "core/render/scene/light_angles.h"
#include "core/render/scene/projection.h"
#include "core/render/scene/viewpoint_window.h"
#include "core/render/surface.h"
#include "core/text/numbers.h"
#include "core/terrain/surface_contours.h"
#include "imageio/image_io.h"
#include "imageio/terrain_pictures.h"
#include "imageio/window_pictures.h"

namespace tessel2::cli {

namespace {

// Holds the command line of either subcommand. The parser fills the fields before the callback
// runs, and an option not given leaves its field empty, which is how the checks below tell
// "absent" from "zero". Relief registers no eye or focal option and surface no overlay or
// furniture option, so those fields keep their defaults there.
struct SceneOptions {
    std::string input, output, mask;
    // A drape: its kind, the second input and its colours.
    std::string drape, second;
    ColourOptions colour;
    // Kept as text, like eyeKm, eyeHeight and focal, so that entry() reads it by the dialogs' own
    // rules and a bad number is reported with the option's name.
    std::string magnification = "1";
    std::vector<int> lightClick, eyeClick;
    std::vector<std::string> eyeKm;
    std::optional<double> azimuth, altitude;
    std::optional<std::string> eyeHeight;
    std::string focal = "35";
    std::vector<std::string> contours;
    std::vector<std::string> overlays;
    FurnitureOptions furniture;
};

// A number as the dialogs read it from their fields.
float entry(const std::string& text, const std::string& option) {
    // The reader's Error says nothing of where the text came from; turning it into a UsageError
    // puts the option and the offending text into the message.
    try {
        return readFloatEntry(text);
    } catch (const Error&) {
        throw UsageError(option + " には数を指定してください: " + text, option + " needs a number: " + text);
    }
}

// A click of the 400 x 400 window: one the window takes, or a usage error.
void requireWindowClick(const std::vector<int>& click, const AppState& s, const std::string& option) {
    // Callers test for an empty click first; a click that was given has two elements, because the
    // options are declared with expected(2).
    const int X = click[0], Y = click[1];
    const std::string at = std::to_string(X) + "," + std::to_string(Y);
    // The bounds are half open: 399,10 is inside the window and 400,10 is not.
    if (X < 0 || Y < 0 || X >= ViewpointWindowSize || Y >= ViewpointWindowSize)
        throw UsageError(option + " " + at + " は 400 × 400 のウィンドウの外です。",
                         option + " " + at + " lies outside the 400 x 400 window");
    // The small map's rectangle depends on the dataset's extent in km, so this check has to wait
    // until open() has filled s.
    if (SmallMapRect(s.XSizeKm, s.YSizeKm).contains(X, Y))
        throw UsageError(option + " " + at + " は小さな地図の上で、ウィンドウはそこでのクリックを受け付けません。",
                         option + " " + at + " lies on the small map, where the window takes no click");
    if (MessageLabelRect.contains(X, Y))
        throw UsageError(option + " " + at + " はウィンドウのメッセージの上で、そこでのクリックは受け付けません。",
                         option + " " + at + " lies on the window's message, where it takes no click");
}

// gdaldem's light, which the relief takes for an angle not given.
constexpr LightAngles DefaultReliefLight{315, 45};

// One way of giving the light: the surface needs one, the relief takes
// gdaldem's for what is not given.
void checkLightOptions(const SceneOptions& o, DrapeView view) {
    // These test whether an option was given, not its value: --azimuth 0 counts as an angle.
    const bool click = !o.lightClick.empty(), angles = o.azimuth || o.altitude;
    const bool needed = view == DrapeView::Surface;
    // A click together with an angle is refused for both views. Giving neither is refused for the
    // surface alone, since the relief can fall back on DefaultReliefLight.
    if ((click && angles) || (needed && !click && !angles))
        throw UsageError("光源は --light-click X,Y か --azimuth と --altitude のどちらか一方で指定してください。",
                         "give the light either as --light-click X,Y or as --azimuth and --altitude");
    // The surface has no default for a missing half of the pair. surface() relies on this check
    // when it dereferences both angles without testing them.
    if (needed && angles && !(o.azimuth && o.altitude))
        throw UsageError("--azimuth と --altitude は一緒に指定してください。", "--azimuth and --altitude go together");
    // As gdaldem: 0 is raking light, 90 straight above; below the horizon nothing is lit.
    if (o.azimuth && !std::isfinite(*o.azimuth))
        throw UsageError("--azimuth には有限の角度（度）を指定してください。", "--azimuth needs a finite number of degrees");
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    // Exactly 0 and exactly 90 pass.
    if (o.altitude && !(*o.altitude >= 0 && *o.altitude <= 90))
        throw UsageError("--altitude は 0 から 90 度の間にしてください: " + shortestText(*o.altitude),
                         "--altitude must lie between 0 and 90 degrees: " + shortestText(*o.altitude));
}

// The dataset and its mask, as the view commands find them.
void open(AppState& s, const SceneOptions& o, DrapeView view) {
    // The light options need no dataset, so a mistake in them is reported before a file is read.
    checkLightOptions(o, view);
    openDataset(s, o.input);
    if (!o.mask.empty()) loadMaskFile(s, o.mask);
    requireDrawableTerrain(dataCells(s));
    // Surface corner heights are computed from this value, so it has to be in s before
    // CornerHeight is called.
    s.Magnification = entry(o.magnification, "--magnification");
}


// "classes" is the one name that stands for two kinds, told apart by --scale. With no scale it
// yields ClassSpectral, a provisional answer that checkDrapeOptions then refuses. The parser
// admits just six names, so the last return is reached by "image".
DrapeKind drapeKind(const SceneOptions& o) {
    if (o.drape == "spectral") return DrapeKind::Spectral;
    if (o.drape == "ring") return DrapeKind::SpectralRing;
    if (o.drape == "newage") return DrapeKind::NewAge;
    if (o.drape == "classes") return o.colour.scale == "newage" ? DrapeKind::ClassNewAge : DrapeKind::ClassSpectral;
    if (o.drape == "category") return DrapeKind::Category;
    return DrapeKind::Image;
}

// The options that go with --drape, and with which kinds.
void checkDrapeOptions(const SceneOptions& o, DrapeView view) {
    const ColourOptions& c = o.colour;
    checkColourOptions(c);
    // Without a drape, each option that would shape one is an error rather than being silently
    // ignored; with none of them given there is nothing left to check.
    if (o.drape.empty()) {
        if (!o.second.empty() || !c.range.empty() || c.negativeMissing || !c.classes.empty() || !c.legend.empty() ||
            !c.scale.empty() || !c.legendOut.empty())
            throw UsageError("--second、--range、--negative-missing、--scale、--classes、--legend、--legend-out は "
                             "--drape と一緒に指定してください。",
                             "--second, --range, --negative-missing, --scale, --classes, --legend and --legend-out "
                             "go with --drape");
        return;
    }
    if (o.second.empty())
        throw UsageError("--drape には --second FILE を指定してください。", "--drape needs --second FILE");
    // Taken before --scale is known to be present, so for classes without a scale the checks up to
    // the scale test work with ClassSpectral.
    const DrapeKind kind = drapeKind(o);
    if (!c.range.empty() && !isContinuousDrape(kind))
        throw UsageError("--range は --drape spectral、ring、newage と一緒に指定してください。",
                         "--range goes with --drape spectral, ring or newage");
    // Whether missing values matter depends on the view as well as the kind: the surface takes the
    // option for classes on the spectral scale, the relief does not. Hence a message for each
    // view.
    if (c.negativeMissing && !drapeHonoursMissing(view, kind)) {
        if (view == DrapeView::Relief)
            throw UsageError("--negative-missing は --drape spectral か ring と一緒に指定してください。",
                             "--negative-missing goes with --drape spectral or ring");
        throw UsageError("--negative-missing は --drape spectral、ring、または --scale spectral の classes と一緒に"
                         "指定してください。",
                         "--negative-missing goes with --drape spectral, ring, or classes with --scale spectral");
    }
    if (o.drape == "classes" && c.scale.empty())
        throw UsageError("--drape classes には --scale spectral か --scale newage を指定してください。",
                         "--drape classes needs --scale spectral or --scale newage");
    // The reverse of the test above: a scale or dividing values with another kind would have no
    // effect, so they are refused.
    if (o.drape != "classes" && (!c.scale.empty() || !c.classes.empty()))
        throw UsageError("--scale と --classes は --drape classes と一緒に指定してください。",
                         "--scale and --classes go with --drape classes");
    // True when exactly one side holds: a category drape without a legend file, or a legend file
    // with another kind. Both together, or neither, pass.
    if ((kind == DrapeKind::Category) != !c.legend.empty())
        throw UsageError("--drape category には --legend LEGEND.txt を、それにだけ指定してください。",
                         "--drape category needs --legend LEGEND.txt, and only it");
    if (kind == DrapeKind::Image && !c.legendOut.empty())
        throw UsageError("画像のドレープには書き出す凡例がありません。", "the image drape has no legend to write");
}

// The bounds the Range dialog proposes, as its fields hold them.
float proposed(float v) { return readFloatEntry(FormatValue(v)); }

// The drape as the menu command prepares it, from the options instead of the dialogs.
std::optional<Drape> readDrape(AppState& s, const SceneOptions& o) {
    // An empty optional makes the drawing calls produce the plain picture.
    if (o.drape.empty()) return std::nullopt;
    const ColourOptions& c = o.colour;
    Drape d;
    d.kind = drapeKind(o);
    // A picture is drawn as it is, so this branch returns before the second data file, the range
    // and the classes come into play.
    if (d.kind == DrapeKind::Image) {
        // An empty result means the picture's size differs from the dataset's XCount x YCount.
        auto picture = readDrapePicture(o.second, s.XCount, s.YCount);
        if (!picture)
            throw Error("ピクセル数が一致しません。", o.second + ": the picture does not have the dataset's " +
                                                          std::to_string(s.XCount) + " x " + std::to_string(s.YCount) +
                                                          " pixels");
        d.image = std::move(*picture);
        return d;
    }
    loadDrapeFile(s, o.second);
    // The flag goes into both the session state and the drape. It is set before scanRange, which
    // is handed s, so that the proposed range is found under the same setting.
    s.NegativeAsMissing = d.negativeAsMissing = c.negativeMissing;
    // The fallback range is the single value at [1][1]. It stands when the scan finds nothing to
    // measure, and for class and category drapes, which are not scanned.
    s.Range2Min = s.Range2Max = s.WorkData[1][1];
    if (isContinuousDrape(d.kind)) {
        // The new age scale is scanned with missing handling switched off, the other two
        // continuous kinds with it on.
        if (const auto r = scanRange(s, s.WorkData, {.missing = d.kind != DrapeKind::NewAge})) {
            s.Range2Min = r->lowest;
            s.Range2Max = r->highest;
        }
        // The extremes go through their displayed text and back, so the default bounds equal the
        // numbers a user would accept in the dialog and not the unrounded extremes.
        d.lower = proposed(s.Range2Min);
        d.upper = proposed(s.Range2Max);
        // Comes last because it replaces the proposed bounds when --range was given.
        setBounds(c.range, std::nullopt, d.lower, d.upper);
    } else if (isClassDrape(d.kind)) {
        TDividerValues values;
        // Unused slots must hold NoDivider. With --classes 10,20 the first two slots become 10 and
        // 20 and the rest stay NoDivider; with no values at all there is one class.
        values.fill(NoDivider);
        // The copy has no bound of its own: it relies on the list being no longer than
        // TDividerValues.
        std::copy(c.classes.begin(), c.classes.end(), values.begin());
        d.classes = divideClasses(values, drapeScale(d.kind));
    } else {
        // What remains is the category drape, for which checkDrapeOptions has already required a
        // legend name.
        d.legend = readLegendFile(c.legend);
    }
    return d;
}

// Options are checked first, then the dataset and drape are read, the light is set in s, the
// picture is drawn and decorated, and the files are committed together. drawReliefPicture gets its
// parameters from s, so everything it depends on has to be stored there beforehand.
void relief(const SceneOptions& o) {
    checkDrapeOptions(o, DrapeView::Relief);
    if (!isPictureName(o.output) && !isGeoTiffName(o.output))
        throw UsageError("OUT は .bmp か .png、GeoTIFF なら .tif で終わる名前にしてください: " + o.output,
                         "OUT must end in .bmp or .png, or .tif for a GeoTIFF: " + o.output);
    // The picture and the legend are separate files, so the same name for both is refused before
    // anything is written.
    requireSeparateOutputs({{"--output", o.output}, {"--legend-out", o.colour.legendOut}});
    const std::optional<ContourSettings> contours = contoursOption(o.contours);
    AppState s;
    prepareOutput(o.output);
    open(s, o, DrapeView::Relief);
    const std::optional<Drape> drape = readDrape(s, o);
    // The click is tested here and not with the other options because it needs the dataset's size
    // from open().
    if (!o.lightClick.empty()) {
        requireWindowClick(o.lightClick, s, "--light-click");
        s.LightVector = normalised(ReliefLightFromClick(o.lightClick[0], o.lightClick[1], s.YSizeKm));
    } else {
        // Each angle falls back on its own: --azimuth 90 alone gives the light {90, 45}.
        s.LightVector = reliefLight({o.azimuth.value_or(DefaultReliefLight.azimuth),
                                     o.altitude.value_or(DefaultReliefLight.altitude)});
    }
    // Read before drawing starts, so an overlay that fails to load ends the command before the
    // picture is made.
    const std::vector<VectorOverlay> overlays = readOverlays(s, o.overlays);
    ReliefPicture p = drawReliefPicture(sceneCells(s), reliefParams(s), drape);
    // Contours, overlays and furniture are painted onto the same image in turn, so where they meet
    // the later one covers the earlier.
    drawRequestedContours(p.relief, s, contours);
    drawVectorOverlays(p.relief, mapPictureFrame(s), overlays);
    drawRequestedFurniture(p.relief, s, o.furniture);
    // Both files are written through this object and take effect at commit(). An exception while
    // writing the legend skips the commit for the picture as well.
    StagedOutputs out;
    writeMapPicture(out, o.output, p.relief, s);
    if (!o.colour.legendOut.empty()) {
        // A strip with a width marks a drape with a continuous colour scale; otherwise the legend
        // consists of boxes. The plain relief and the image drape never get here, as
        // checkDrapeOptions refuses --legend-out for both.
        if (p.strip.width() > 0)
            writeImage(out, o.colour.legendOut,
                       paintLegendRow(p.strip, 168, 624, 616, 688, p.clientWidth,
                                      {{p.regionName, 16, 624, 137},
                                       {p.variableName, 16, 656, 137},
                                       {p.minText, 168, 656, 81},
                                       {p.maxText, 344, 656, 81, true}}));
        else
            writeImage(out, o.colour.legendOut, paintBoxLegend(p.legend, p.relief.width() + 8, p.clientWidth, 12, 12));
    }
    out.commit();
}

// The values in s build on each other: magnification gives the corner heights, these give the mean
// height, and that places the target and the eye. Only then are the parameters taken from s, so
// moving a step up would make it work with a default.
void surface(const SceneOptions& o) {
    AppState s;
    if (!isPictureName(o.output))
        throw UsageError("OUT は .bmp か .png で終わる名前にしてください: " + o.output,
                         "OUT must end in .bmp or .png: " + o.output);
    // Equal emptiness means both ways were given or neither was; exactly one has to be.
    if (o.eyeClick.empty() == o.eyeKm.empty())
        throw UsageError("視点は --eye-click X,Y か --eye-km X,Y のどちらか一方で指定してください。",
                         "give the eye either as --eye-click X,Y or as --eye-km X,Y");
    checkDrapeOptions(o, DrapeView::Surface);
    requireSeparateOutputs({{"--output", o.output}, {"--legend-out", o.colour.legendOut}});
    const std::optional<ContourSettings> contours = contoursOption(o.contours);
    open(s, o, DrapeView::Surface);
    const std::optional<Drape> drape = readDrape(s, o);
    // Computed once and used for the mean height, the picture and the contours, so that all three
    // refer to the same magnified surface.
    const CornerHeights corners = CornerHeight(s.dataView(), s.Magnification);
    // A draped surface has its own rule for the mean height. The result feeds the target and the
    // proposed eye height, so the choice also moves the view.
    s.MeanHeight = drape ? DrapeMeanHeight(corners) : MeanCornerHeight(corners);
    if (!o.eyeClick.empty()) {
        requireWindowClick(o.eyeClick, s, "--eye-click");
        // One click settles both the eye and the point it looks at.
        const EyeAndTarget placed = eyeByClick(o.eyeClick[0], o.eyeClick[1], s.XSizeKm, s.YSizeKm, s.MeanHeight);
        s.Viewpoint = placed.eye;
        s.ViewTarget = placed.target;
    } else {
        s.ViewTarget = ViewTargetOf(s.XSizeKm, s.YSizeKm, s.MeanHeight);
        // The height is 0 just long enough to have a ground position, from which the next line
        // derives the proposal.
        s.Viewpoint = {entry(o.eyeKm[0], "--eye-km"), entry(o.eyeKm[1], "--eye-km"), 0};
        s.Viewpoint.z = ProposedEyeHeight(s.Viewpoint, s.ViewTarget, s.MeanHeight);
    }
    // Without a height, the one the elevation dialog proposes, as its field shows it.
    s.Viewpoint.z = o.eyeHeight ? entry(*o.eyeHeight, "--eye-height") : readFloatEntry(FormatValue(s.Viewpoint.z));
    s.FocalLength = entry(o.focal, "--focal");
    // The negated comparison refuses zero, negative numbers and NaN alike.
    if (!(s.FocalLength > 0))
        throw UsageError("--focal には正の数（mm）を指定してください: " + o.focal,
                         "--focal needs a positive number of mm: " + o.focal);
    // Tested once the eye and the target have their final values; an eye directly over or under
    // the target gives no horizontal direction to look in.
    if (!eyeHasView(s.Viewpoint, s.ViewTarget))
        throw UsageError("視点を領域の中心の真上や真下に置くことはできません。",
                         "the eye must not be straight above or below the centre of the region");
    if (!o.lightClick.empty()) {
        requireWindowClick(o.lightClick, s, "--light-click");
        s.LightVector = normalised(SurfaceLightFromClick(o.lightClick[0], o.lightClick[1], s.YSizeKm));
    } else {
        // Both angles are present here: without a click, checkLightOptions lets the surface
        // through only with the pair.
        s.LightVector = surfaceLight({*o.azimuth, *o.altitude});
    }
    // A snapshot of s, taken after the eye, target, focal length and light are set. Later changes
    // to s would not reach it.
    const SurfaceParams params = surfaceParams(s);
    SurfacePicture p = drawSurfacePicture(sceneCells(s), corners, params, drape);
    // The contours get the same corners and parameters as the picture, so that the lines lie on
    // the surface as drawn.
    if (contours)
        drawSurfaceContours(p.surface, mapGridOf(s), corners, params, datasetContours(s, contours->spec), contours->style);
    StagedOutputs out;
    writeImage(out, o.output, p.surface);
    if (!o.colour.legendOut.empty()) {
        // As for the relief, a strip means a continuous scale and its absence means boxes. This
        // row names two quantities, because the height and the draped variable are both shown.
        if (p.strip.width() > 0)
            writeImage(out, o.colour.legendOut,
                       paintLegendRow(p.strip, 480, 624, 616, 688, p.clientWidth,
                                      {{"高さ：", 256, 624},
                                       {p.heightName, 312, 624, 161},
                                       {"色相：", 256, 656},
                                       {p.drapeName, 312, 656, 161},
                                       {p.minText, 480, 656},
                                       {p.maxText, 736, 656, 0, true}}));
        else
            writeImage(out, o.colour.legendOut,
                       paintBoxLegend(p.legend, SurfacePictureWidth + 8, p.clientWidth, 13, 13));
    }
    out.commit();
}

// IN, -o OUT, --magnification, the light and --mask: what both subcommands take.
std::shared_ptr<SceneOptions> addSceneOptions(CLI::App* command, const char* pictureHelp) {
    // The parser keeps references to these fields and writes to them later, when the command line
    // is parsed. They therefore live on the heap, and the subcommand's callback holds a share that
    // keeps them alive.
    auto o = std::make_shared<SceneOptions>();
    command->add_option("IN", o->input, "The dataset (.ts2)")->required();
    command->add_option("-o,--output", o->output, pictureHelp)->required();
    command->add_option("--magnification", o->magnification, "Vertical magnification M (default 1)");
    // 120,80 is split at the comma into two integers. Any other count is a parse error, which lets
    // later code index [0] and [1] without looking.
    command->add_option("--light-click", o->lightClick,
                        "The light as a click X,Y in the 400 x 400 Viewpoint Setting window, as the window takes it")
        ->delimiter(',')
        ->expected(2);
    command->add_option("--azimuth", o->azimuth, "The light's direction in degrees clockwise from north (as gdaldem)");
    command->add_option("--altitude", o->altitude, "The light's height in degrees above the horizon (as gdaldem)");
    addMaskOption(command, o->mask);
    addContoursOption(command, o->contours);
    // The list must match the names drapeKind() compares with: a name added here alone would be
    // treated as an image.
    command->add_option("--drape", o->drape, "Drape the picture: spectral, ring, newage, classes, category or image")
        ->check(CLI::IsMember({"spectral", "ring", "newage", "classes", "category", "image"}));
    command->add_option("--second", o->second,
                        "The draped data file (.ts2; the dataset's counts or a whole fraction of them), or the "
                        "picture of --drape image (.bmp of the dataset's size)");
    addColourOptions(command, o->colour, {"spectral", "newage"},
                     {"The scale of --drape classes: spectral or newage",
                      "Bounds LO,HI of a spectral, ring or newage drape (default: what the Range dialog proposes)",
                      "Negative draped values are missing values (the answer はい of the spectral drape)",
                      "Dividing values D1,...,D7 of --drape classes, in the order of the dialog's boxes "
                      "(default: none, one class)",
                      "The legend file (.txt) of --drape category",
                      "Also write the view's legend area: the labels and the colour strip, or the class or "
                      "category boxes"});
    return o;
}

}  // namespace

// Each subcommand gets its own SceneOptions, so defaults and values given for one do not reach the
// other.
void addViews3dCommands(CLI::App& app) {
    auto* reliefCommand = app.add_subcommand(
        "relief", "Draw the shaded relief (as 描画 > レリーフ > 通常 does) into a MapWidth x 600 picture; without a "
                  "light option, in gdaldem's default light (azimuth 315, altitude 45)");
    auto r = addSceneOptions(reliefCommand,
                             "The relief picture: .bmp or .png, or .tif (an RGB GeoTIFF over the dataset's cells)");
    // The shared help text names no default because the surface has none; the relief's two
    // descriptions are replaced afterwards to state its own.
    reliefCommand->get_option("--azimuth")
        ->description("The light's direction in degrees clockwise from north (as gdaldem; default 315)");
    reliefCommand->get_option("--altitude")
        ->description("The light's height in degrees above the horizon (as gdaldem; default 45)");
    addOverlayOption(reliefCommand, r->overlays);
    addFurnitureOptions(reliefCommand, r->furniture);
    // Captured by value: the copy of the shared pointer keeps the options alive after this
    // function returns.
    reliefCommand->callback([r] { relief(*r); });

    auto* surfaceCommand = app.add_subcommand(
        "surface", "Draw the perspective surface (as 描画 > サーフェス > 通常 does) into a 960 x 600 picture");
    auto o = addSceneOptions(surfaceCommand, "The surface picture: .bmp or .png");
    surfaceCommand->add_option("--eye-click", o->eyeClick, "The eye as a click X,Y in the Viewpoint Setting window")
        ->delimiter(',')
        ->expected(2);
    // Held as strings, unlike the clicks, because the coordinates may be fractions and are read by
    // entry().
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
