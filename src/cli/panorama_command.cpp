// tessel2-cli panorama: the view from a point with the summits named, as
// 描画 > 展望図 draws it, written as the window's picture.

#include <memory>

#include "cli/cli_support.h"
#include "cli/terrain_options.h"
#include "commands/terrain/panorama_picture.h"
#include "imageio/image_io.h"

namespace tessel2::cli {

namespace {

struct PanoramaOptions : PointOptions {
    PanoramaSettings settings;
    std::string peaks;
};

// Checks the picture's name before any file is read, then opens the dataset, since both the
// summits and the drawing need the state openAtPoint leaves in s.
void panoramaCommand(const PanoramaOptions& o) {
    if (!isPictureName(o.output))
        throw UsageError("OUT は .png か .bmp で終わる名前にしてください: " + o.output,
                         "OUT must end in .png or .bmp: " + o.output);
    AppState s;
    const GridCell eye = openAtPoint(s, o);
    PanoramaSettings settings = o.settings;
    // The distance and the curvature are options shared through PointOptions, so they reach the
    // drawing only by being copied over the settings here. A coefficient of 0 also turns the first
    // curvature member false, which gives the flat earth the help promises.
    settings.maxDistanceKm = o.radiusKm;
    settings.curvature = {o.curvature != 0, o.curvature};
    const std::vector<PeakName> names = o.peaks.empty() ? std::vector<PeakName>{} : readPeaksFile(s, o.peaks);
    const PanoramaPicture picture = drawPanoramaPicture(s, settings, eye, names);
    // A throw while drawing or writing skips the commit.
    StagedOutputs out;
    writeImage(out, o.output, picture.panorama.picture);
    out.commit();
}

}  // namespace

void addPanoramaCommand(CLI::App& app) {
    auto* command = app.add_subcommand(
        "panorama", "The view from a point as 描画 > 展望図 draws it (1800 x 450), the summits seen labelled");
    // The parser keeps references into these options and fills them after this function has
    // returned; the callback's copy of the shared pointer keeps them alive until then.
    auto o = std::make_shared<PanoramaOptions>();
    addPointOptions(command, *o, "The eye's place");
    command->add_option("--eye-height", o->settings.eyeHeight, "The eye in metres above the ground (default 1.6)");
    command->add_option("--azimuth", o->settings.azimuth,
                        "The direction of the view's centre in degrees clockwise from north (default 0)");
    command->add_option("--fov", o->settings.fieldOfView, "The field of view in degrees, 30 to 360 (default 360)");
    command->add_option("--exaggeration", o->settings.exaggeration, "The vertical exaggeration (default 1)");
    command->add_option("--peaks", o->peaks,
                        "Names of summits: a CSV (name, latitude, longitude; or a header naming x and y in km) or "
                        "any point layer GDAL reads, its attribute \"name\"");
    command->add_option("-o,--output", o->output, "The picture: .png or .bmp")->required();
    command->callback([o] { panoramaCommand(*o); });
}

}  // namespace tessel2::cli
