// tessel2-cli viewshed: the cells seen from a point, as 描画 > 可視域 computes
// them, written as the menu command saves them (a data file of 1, 0 and -1),
// as a GeoTIFF of the same values, or as the tinted relief.

#include <memory>
#include <utility>

#include "cli/cli_support.h"
#include "cli/terrain_options.h"
#include "commands/terrain/viewshed_layer.h"
#include "core/dataset/dataset_files.h"
#include "core/ops/geometry.h"
#include "core/render/picture_inputs.h"
#include "core/render/relief.h"
#include "core/render/scene/light_angles.h"
#include "core/terrain/panorama.h"
#include "core/terrain/viewshed_picture.h"
#include "gis/geotiff_export.h"

namespace tessel2::cli {

namespace {

// Adds the two heights to the point options. Their defaults come from ViewshedSettings, so a
// change there reaches the command line, though not the figures written in the help text.
struct ViewshedOptions : PointOptions {
    double observerHeight = ViewshedSettings{}.observerHeight;
    double targetHeight = ViewshedSettings{}.targetHeight;
};

// Computes the result once into the working layer of s, then writes it in the form chosen by the
// extension of OUT. The name is checked first, so a wrong one costs no computation.
void viewshedCommand(const ViewshedOptions& o) {
    const std::string format = lowerExtension(o.output);
    const bool picture = isPictureName(o.output), geoTiff = isGeoTiffName(o.output);
    if (format != ".ts2" && !picture && !geoTiff)
        throw UsageError("OUT は .ts2、.tif、.png か .bmp で終わる名前にしてください: " + o.output,
                         "OUT must end in .ts2, .tif, .png or .bmp: " + o.output);
    prepareOutput(o.output);
    AppState s;
    const GridCell observer = openAtPoint(s, o);
    ViewshedSettings settings;
    settings.observerHeight = o.observerHeight;
    settings.targetHeight = o.targetHeight;
    settings.maxDistanceKm = o.radiusKm;
    // Zero switches the curvature off and any other value switches it on: 0 gives {false, 0}, 0.13
    // gives {true, 0.13}.
    settings.curvature = {o.curvature != 0, o.curvature};
    computeViewshedResult(s, settings, observer);

    StagedOutputs out;
    if (format == ".ts2") {
        saveResult(out, o.output, s);
    } else if (geoTiff) {
        // The result's cells as the dataset's, named as the result.
        std::swap(s.Data, s.WorkData);
        s.VariableName = s.VariableName2;
        s.UnitName = s.UnitName2;
        // Masked cells already carry -1 in the result, so the mask is taken off and they are
        // exported like the other cells.
        s.MaskActive = false;
        gis::writeDatasetGeoTiff(out, o.output, s);
    } else {
        requireDrawableTerrain(dataCells(s));
        // The command has no magnification or light options, so both are fixed here before
        // reliefParams reads them from s.
        s.Magnification = 1;
        s.LightVector = reliefLight(PanoramaParams{}.light);
        const RgbImage relief = drawPlainRelief(dataCells(s), reliefParams(s)).relief;
        // Here nothing is swapped: the relief comes from the heights in Data and the tint from the
        // result in WorkData.
        writeMapPicture(out, o.output, drawViewshed(relief, mapGridOf(s), {&s.WorkData, s.XCount, s.YCount}, observer),
                        s);
    }
    // Reached only if the chosen writer did not throw, so a failed run commits no output.
    out.commit();
}

}  // namespace

void addViewshedCommand(CLI::App& app) {
    auto* command = app.add_subcommand(
        "viewshed",
        "The cells seen from a point (as 描画 > 可視域 computes them): 1 seen, 0 not seen, -1 not considered "
        "(masked, beyond the greatest distance, no height)");
    auto o = std::make_shared<ViewshedOptions>();
    addPointOptions(command, *o, "The observer's place");
    command->add_option("--observer-height", o->observerHeight,
                        "The observer's eye in metres above the ground (default 1.6)");
    command->add_option("--target-height", o->targetHeight, "The target's height in metres above the ground (default 0)");
    command->add_option("-o,--output", o->output,
                        "OUT.ts2 (the result as the window saves it), OUT.tif (a GeoTIFF of the same values) or "
                        "OUT.png / OUT.bmp (the seen cells tinted over the relief, as the window shows them)")
        ->required();
    // The lambda's copy of the shared pointer keeps the options alive until the parser runs the
    // command.
    command->callback([o] { viewshedCommand(*o); });
}

}  // namespace tessel2::cli
