// tessel2-cli profile: the ground along a line (断面図), as the Profile
// window shows it: its table as CSV (the bytes the window's CSV保存 writes)
// or on standard output (the clipboard's tab-separated text), or its graph
// as BMP or PNG.

#include <memory>

#include "cli/cli_support.h"
#include "commands/profile/profile_document.h"
#include "core/error.h"
#include "core/io/files.h"
#include "imageio/image_io.h"
#include "imageio/terrain_pictures.h"

namespace tessel2::cli {

namespace {

// The line and the exaggeration stay as text here and are parsed in profile, where a bad value can
// be reported under its option's name.
struct ProfileOptions {
    std::string input, output, line, mask, exaggeration;
    bool lonLat = false;
    std::optional<double> step;
};

// The line's vertices as the command line gives them; a list that is no
// line is a usage error.
std::vector<PointKm> lineVertices(const std::string& text) {
    try {
        return parseProfileVertices(text);
    } catch (const Error& e) {
        throw UsageError("--line: " + e.japanese(), "--line: " + e.english());
    }
}

// No text gives nullopt, the same as leaving the option out; a text the parser refuses becomes a
// usage error.
std::optional<double> exaggeration(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        return parseExaggeration(text);
    } catch (const Error& e) {
        throw UsageError("--exaggeration: " + e.japanese(), "--exaggeration: " + e.english());
    }
}

// Parses the options into a line, opens the dataset, takes the profile and writes it in the form
// the output name asks for. The table and the graph come from the same document, so they show the
// same points.
void profile(const ProfileOptions& o) {
    // True for standard output as well as .csv, so a name that fails this test must be a
    // picture's.
    const bool table = isStandardStream(o.output) || lowerExtension(o.output) == ".csv";
    if (!table && !isPictureName(o.output))
        throw UsageError("OUT は .csv か .bmp か .png で終わる名前か、表を標準出力に出す - にしてください: " + o.output,
                         "OUT must end in .csv, .bmp or .png, or be - for the table on standard output: " + o.output);
    // Written as a negated comparison so that NaN is refused along with 0 and negative numbers.
    if (o.step && !(*o.step > 0))
        throw UsageError("--step には正の数 (km) を指定してください。", "--step must be a positive number (km)");
    // Built before the dataset is opened, so an unreadable line or exaggeration is reported
    // without loading anything. With --lonlat the vertices hold degrees, not km, until they are
    // converted below.
    ProfileLine line{lineVertices(o.line), o.step, exaggeration(o.exaggeration)};

    AppState s;
    openDataset(s, o.input);
    if (!o.mask.empty()) loadMaskFile(s, o.mask);
    // Needs the open dataset, whose frame gives the conversion. A vertex typed as 138.7,35.4 was
    // parsed as x 138.7 and y 35.4, so x passes as the longitude and y as the latitude, and the km
    // positions then replace them.
    if (o.lonLat) {
        std::vector<LonLat> places;
        for (const PointKm& v : line.vertices) places.push_back({v.x, v.y});
        line.vertices = verticesFromLonLat(profileFrameOf(s), places);
    }
    const ProfileDocument d = takeDatasetProfile(s, line);
    StagedOutputs out;
    // Tested before table, which is also true here; the other way round, standard output would get
    // CSV instead of tabs.
    if (isStandardStream(o.output))
        out.stage(o.output, profileDocumentTable(d, TableFormat::Tabs));
    else if (table)
        out.stage(o.output, profileDocumentTable(d, TableFormat::Csv));
    else
        writeImage(out, o.output, drawProfileGraph(d.profile, d.graph));
    out.commit();
}

}  // namespace

void addProfileCommand(CLI::App& app) {
    auto* command = app.add_subcommand(
        "profile", "The ground along a line (as 描画 > 断面図 shows it): its table as CSV, or on standard output "
                   "with -o -, or its graph (960 x 480) as .bmp or .png");
    // Shared with the callback, because parsing fills the options after this function has ended.
    auto o = std::make_shared<ProfileOptions>();
    command->add_option("IN", o->input, "The dataset (.ts2)")->required();
    command->add_option("--line", o->line,
                        "The vertices X1,Y1,X2,Y2[,X3,Y3...]: km east and south of the north-west corner, or "
                        "longitude and latitude with --lonlat")
        ->required();
    command->add_flag("--lonlat", o->lonLat, "The vertices are longitudes and latitudes (a georeferenced dataset)");
    command->add_option("--step", o->step, "km between points (default: half the smaller cell spacing)");
    addMaskOption(command, o->mask);
    command->add_option("--exaggeration", o->exaggeration,
                        "The graph's vertical exaggeration: a positive number, or fit (the default)");
    command->add_option("-o,--output", o->output, "The table (.csv, or - for tab-separated text) or the graph (.bmp, .png)")
        ->required();
    command->callback([o] { profile(*o); });
}

}  // namespace tessel2::cli
