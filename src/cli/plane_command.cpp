// tessel2-cli plane: the 平面分布図 pictures, drawn by the same code as the
// menu commands, written as BMP or PNG.

#include <memory>

#include "cli/cli_support.h"
#include "cli/colour_options.h"
#include "cli/contour_options.h"
#include "cli/furniture_options.h"
#include "cli/overlay_options.h"
#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/error.h"
#include "core/geo/dataset_frame.h"
#include "core/render/class_division.h"
#include "core/render/legend_file.h"
#include "core/render/picture_inputs.h"
#include "core/render/plane_maps.h"
#include "core/render/range_scan.h"
#include "imageio/image_io.h"
#include "imageio/terrain_pictures.h"
#include "imageio/window_pictures.h"

namespace tessel2::cli {

namespace {

// The options as typed. Empty strings and vectors mean the option was not given, and draw and
// plane choose their path by that.
struct PlaneOptions {
    std::string input, output;
    ColourOptions colour;
    std::vector<float> range2;
    std::string dual, second, mask;
    std::vector<std::string> contours;
    std::vector<std::string> overlays;
    FurnitureOptions furniture;
};

// Picks one kind of map by the first option found set: legend file, then classes, then two
// variables, and otherwise a continuous scale. The dataset and mask must already be in s, and the
// axis, range and divider fields of s are overwritten on the way.
PlaneMapPicture draw(AppState& s, const PlaneOptions& options) {
    const ColourOptions& o = options.colour;
    if (!o.legend.empty()) return drawCategoryPlaneMap(dataCells(s), readLegendFile(o.legend));

    if (!o.classes.empty()) {
        // Just these two scales have a ClassScale. Without this check gray or ring would fall
        // through to NewAge in the choice below.
        if (o.scale != "spectral" && o.scale != "newage")
            throw UsageError("--classes には --scale spectral か --scale newage を指定してください。",
                             "--classes needs --scale spectral or --scale newage");
        // Clearing first leaves the slots after the given values at NoDivider: --classes 10,20
        // fills the first two and the others stay unused.
        s.DividerValues.fill(NoDivider);
        std::copy(o.classes.begin(), o.classes.end(), s.DividerValues.begin());
        return drawClassPlaneMap(dataCells(s), o.scale == "spectral" ? ClassScale::Spectral : ClassScale::NewAge,
                                 s.DividerValues, pictureLabels(s));
    }

    if (!options.dual.empty()) {
        // The second file has to be loaded before WorkData is scanned for its bounds and before
        // secondValues takes its cells.
        loadDrapeFile(s, options.second);
        // The first variable's bounds go to the X axis fields and the second's to the Y axis
        // fields; the continuous maps below use RangeMin and RangeMax instead.
        setBounds(o.range, scanRange(s, s.Data, {.mask = true}), s.AxisXMin, s.AxisXMax);
        setBounds(options.range2, scanRange(s, s.WorkData, {.mask = true}), s.AxisYMin, s.AxisYMax);
        const DualScale scale = options.dual == "green-red" ? DualScale::GreenRed : DualScale::LightnessHue;
        return drawDualPlaneMap(dataCells(s), secondValues(s), dualMapParams(s, scale), pictureLabels(s));
    }

    // Gray is what remains when no other name matches.
    const PlaneScale scale = o.scale == "spectral" ? PlaneScale::Spectral
                             : o.scale == "ring"   ? PlaneScale::SpectralRing
                             : o.scale == "newage" ? PlaneScale::NewAge
                                                   : PlaneScale::Gray;
    // Set before the range scan and scaleMapParams, which both work from s, so that the bounds and
    // the colours follow the same rule for negative values.
    s.NegativeAsMissing = o.negativeMissing;
    setBounds(o.range, scanRange(s, s.Data, {.mask = true, .missing = true}), s.RangeMin, s.RangeMax);
    return drawScalePlaneMap(dataCells(s), scaleMapParams(s, scale), pictureLabels(s));
}

// Settles what can be judged from the options alone before a file is opened, so a mistyped command
// fails early. Then it loads the data, draws the map, adds the layers on top and writes the map
// and its legend together.
void plane(const PlaneOptions& o) {
    if (!isPictureName(o.output) && !isGeoTiffName(o.output))
        throw UsageError("OUT は .bmp か .png、GeoTIFF なら .tif で終わる名前にしてください: " + o.output,
                         "OUT must end in .bmp or .png, or .tif for a GeoTIFF: " + o.output);
    checkColourOptions(o.colour);
    // Of the branches in draw, the continuous one alone uses this flag.
    if (o.colour.negativeMissing && (o.colour.scale != "spectral" && o.colour.scale != "ring"))
        throw UsageError("--negative-missing は --scale spectral か --scale ring と一緒に指定してください。",
                         "--negative-missing goes with --scale spectral or --scale ring");
    if (!o.dual.empty() && o.second.empty())
        throw UsageError("--dual には --second SECOND.ts2 を指定してください。", "--dual needs --second SECOND.ts2");
    // The map and the legend are two files of one run; sharing a path, one would replace the
    // other.
    requireSeparateOutputs({{"--output", o.output}, {"--legend-out", o.colour.legendOut}});
    const std::optional<ContourSettings> contours = contoursOption(o.contours);

    AppState s;
    prepareOutput(o.output);
    openDataset(s, o.input);
    if (!o.mask.empty()) loadMaskFile(s, o.mask);
    // The extents are known once the dataset is open, and are checked before overlays are read or
    // a picture is made.
    checkPlaneMapExtents(mapGridOf(s));
    // Read ahead of the drawing, so an unreadable overlay stops the command before the map is
    // painted.
    const std::vector<VectorOverlay> overlays = readOverlays(s, o.overlays);
    PlaneMapPicture picture = draw(s, o);
    // The order is the stacking: contours lie on the colours, overlays over the contours, and the
    // furniture over both. Moving a call changes what hides what.
    drawRequestedContours(picture.map, s, contours);
    drawVectorOverlays(picture.map, mapPictureFrame(s), overlays);
    drawRequestedFurniture(picture.map, s, o.furniture);
    // One StagedOutputs takes the map and the legend, and the single commit comes after both are
    // written. If the legend fails, the commit is not reached for the map either.
    StagedOutputs out;
    writeMapPicture(out, o.output, picture.map, s);
    const std::string& legendOut = o.colour.legendOut;
    if (!legendOut.empty()) {
        // draw sets the kind, and the kind tells which legend member to use: the strip for a
        // continuous scale, the square for two variables, the boxes for classes and categories.
        switch (picture.kind) {
            case PlaneMapKind::Continuous: writeImage(out, legendOut, picture.strip); break;
            case PlaneMapKind::TwoVariables: writeImage(out, legendOut, picture.square); break;
            case PlaneMapKind::Classes:
            case PlaneMapKind::Categories:
                // The legend column starts at the map's right edge in the window.
                writeImage(out, legendOut,
                           paintBoxLegend(picture.legend, picture.map.width() + 8, picture.clientWidth, 12,
                                          SmallLegendTextPixels));
                break;
        }
    }
    out.commit();
}

}  // namespace

void addPlaneCommand(CLI::App& app) {
    auto* command = app.add_subcommand(
        "plane", "Draw a plane map (as 描画 > 平面分布図 does) into a MapWidth x 600 picture (.bmp or .png), or an RGB "
                 "GeoTIFF (.tif) that lies over the dataset's cells");
    auto o = std::make_shared<PlaneOptions>();
    command->add_option("IN", o->input, "The dataset (.ts2)")->required();
    command->add_option("-o,--output", o->output, "The map picture: .bmp, .png or .tif")->required();
    const ColourOptionHandles colour = addColourOptions(
        command, o->colour, {"gray", "spectral", "ring", "newage"},
        {"Colour scale: gray, spectral, ring or newage (classes: spectral or newage)",
         "Lower and upper bound LO,HI (default: lowest and highest value)",
         "Negative values are missing values (gray on the map); spectral and ring only",
         "Class map with up to seven dividing values D1,D2,...", "Category map with this legend file (.txt)",
         "Also write the legend: colour strip, class or category boxes, or the legend square"});
    // Changes the default shown in the help and does not assign the variable.
    colour.scale->default_str("gray");
    auto* dual = command->add_option("--dual", o->dual, "Two-variable map: green-red or lightness-hue")
                     ->check(CLI::IsMember({"green-red", "lightness-hue"}));
    command->add_option("--second", o->second, "The second variable of --dual (.ts2)");
    // The comma splits one argument into two values, so 1.5,8 gives {1.5, 8}; left out, the vector
    // stays empty and the scanned range serves as the bounds.
    command->add_option("--range2", o->range2, "Bounds LO,HI of the second variable (default: its lowest and highest)")
        ->delimiter(',')
        ->expected(2);
    addMaskOption(command, o->mask);
    addContoursOption(command, o->contours);
    addOverlayOption(command, o->overlays);
    addFurnitureOptions(command, o->furniture);
    // An exclusion holds both ways, so each pair is named once. --classes may stand with --scale
    // because it needs one, while a legend file and --dual bring their own colours and refuse it.
    colour.classes->excludes(colour.legend)->excludes(dual);
    colour.legend->excludes(dual)->excludes(colour.scale);
    dual->excludes(colour.scale);
    command->callback([o] { plane(*o); });
}

}  // namespace tessel2::cli
