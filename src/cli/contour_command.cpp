// tessel2-cli contour: the contour lines of a dataset as a GIS vector file,
// and the --contours option of the pictures, drawn as the window draws them.

#include <memory>

#include "cli/cli_support.h"
#include "cli/contour_options.h"
#include "commands/contours/contour_commands.h"
#include "commands/frame/dialog_entries.h"
#include "core/geo/dataset_frame.h"
#include "core/render/picture_inputs.h"
#include "core/text/numbers.h"
#include "gis/contour_export.h"
#include "imageio/terrain_pictures.h"

namespace tessel2::cli {

namespace {

// The level values stay text, so that readContourEntries parses them with the dialog's own rules;
// the base and index texts here are the defaults when the options are absent.
struct ContourOptions {
    std::string input, output, mask;
    std::string interval, base = "0", index = "5";
};

// The levels as the dialog reads its boxes, before anything is read: what no
// range decides (a text that is no number, an interval not above 0, a
// negative index step) is a usage error.
ContourSpec levelOptions(const std::string& interval, const std::string& base, const std::string& index) {
    try {
        return readContourEntries(interval, base, index, std::nullopt);
    } catch (const EntryError& e) {
        // The error's box number indexes this list, so its order must follow the order of the
        // arguments to readContourEntries: a bad base, box 1, is reported as --base.
        static const char* const options[] = {"--interval", "--base", "--index"};
        throw UsageError(std::string(options[e.box()]) + ": " + e.japanese(),
                         std::string(options[e.box()]) + ": " + e.english());
    }
}

void contour(const ContourOptions& o) {
    // The level texts are parsed first, so a mistake in them ends the command before the dataset
    // is opened.
    ContourSpec spec = levelOptions(o.interval, o.base, o.index);
    try {
        // The paths alone are passed here, before any loading; a refusal is turned into a usage
        // error and so ends with exit code 2.
        requireGeoreferencesKept(o.output, {o.input, o.mask});
    } catch (const Error& e) {
        throw UsageError(e.japanese(), e.english());
    }
    AppState s;
    openDataset(s, o.input);
    // The mask must have the dataset's counts, so it can only be loaded after the dataset, and it
    // has to be in the state before the contours are computed from it.
    if (!o.mask.empty()) loadMaskFile(s, o.mask);
    gis::writeContourFile(o.output, datasetContours(s, spec), datasetFrame(s));
}

}  // namespace

// The option writes into `values` while parsing, so the caller's vector must live until then;
// contoursOption interprets the texts afterwards.
CLI::Option* addContoursOption(CLI::App* command, std::vector<std::string>& values) {
    return command->add_option("--contours", values,
                               "Draw contours every I (from 0) over the picture, every N-th (default 5) an index "
                               "contour with its height, as 描画 > 等高線 draws them")
        ->delimiter(',')
        ->expected(1, 2)
        ->type_name("I[,N]");
}

std::optional<ContourSettings> contoursOption(const std::vector<std::string>& values) {
    if (values.empty()) return std::nullopt;
    try {
        // The base is fixed at 0 and a missing N becomes 5: --contours 50 is read as interval 50,
        // base 0, index 5, and --contours 50,2 as interval 50, base 0, index 2.
        const ContourSpec spec = readContourEntries(values[0], "0", values.size() > 1 ? values[1] : "5", std::nullopt);
        return contourSettings(spec.interval, spec.indexEvery);
    } catch (const EntryError& e) {
        // Both values belong to one option, so the message names --contours whichever of them was
        // refused.
        throw UsageError("--contours: " + e.japanese(), "--contours: " + e.english());
    }
}

void drawRequestedContours(RgbImage& map, const AppState& s, const std::optional<ContourSettings>& request) {
    if (!request) return;
    // The request's levels decide which lines are computed and its style how they are drawn. They
    // go straight into `map`, on top of what is already there.
    drawContours(map, mapGridOf(s), datasetContours(s, request->spec), request->style);
}

void addContourCommand(CLI::App& app) {
    auto* command = app.add_subcommand(
        "contour", "Write the contour lines of the dataset (as ファイル > 等高線書き出し does) as GeoJSON (.geojson, "
                   ".json), GeoPackage (.gpkg) or Shapefile (.shp): line strings with the attributes elev and "
                   "index, in the dataset's CRS (without one, a local frame in metres)");
    // The callback runs after this function has returned. The shared pointer it captures keeps
    // alive the fields that the options below are bound to.
    auto o = std::make_shared<ContourOptions>();
    command->add_option("IN", o->input, "The dataset (.ts2)")->required();
    command->add_option("-o,--output", o->output, "The vector file: .geojson, .json, .gpkg or .shp")->required();
    command->add_option("--interval", o->interval, "The height between neighbouring lines")->required();
    command->add_option("--base", o->base, "A height the lines pass through (default 0)");
    command->add_option("--index", o->index, "Every N-th line an index contour (default 5, 0 for none)");
    addMaskOption(command, o->mask);
    command->callback([o] { contour(*o); });
}

}  // namespace tessel2::cli
