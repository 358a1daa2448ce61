/*
 * Puts contour lines over the active view and exports them to vector files, starting both from the
 * same dialog. The settings offered are those the active view shows, or a proposal from the data
 * range. Lines are computed from the dataset before a view is changed or a file name asked for, so
 * an error in them leaves both untouched. Export also refuses a shapefile whose projection file
 * would replace the dataset's own.
 */
#include "commands/contours/contour_commands.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "commands/frame/dialog_entries.h"
#include "core/geo/dataset_frame.h"
#include "core/geo/sidecars.h"
#include "core/io/files.h"
#include "core/text/numbers.h"
#include "gis/contour_export.h"

namespace tessel2 {

namespace {

// The files 等高線書き出し writes, by the type chosen or the name's extension.
constexpr const char* ContourFileFilter =
    "GeoJSONﾌｧｲﾙ(*geojson)|*geojson|GeoPackageﾌｧｲﾙ(*gpkg)|*gpkg|Shapeﾌｧｲﾙ(*shp)|*shp";

bool drawsContours(ViewKind kind) {
    return kind == ViewKind::PlaneView || kind == ViewKind::ReliefView || kind == ViewKind::SurfaceView;
}

// Empty both when no view is active and when the active one cannot carry contours, so callers need
// one test.
std::optional<ViewKind> activeContourView(Session& session) {
    const std::optional<ViewKind> view = session.ui.activeView();
    if (view && drawsContours(*view)) return view;
    return std::nullopt;
}

// What the dialog starts from: the active view's contours, else the proposal.
ContourSettings initialContours(Session& session) {
    // A view that can carry contours may have none yet; that case falls through to the proposal
    // too.
    if (const auto view = activeContourView(session))
        if (auto shown = session.ui.viewContours(*view)) return *shown;
    return proposedContours(session.s);
}

}  // namespace

void ContourViewClosed(Session& session, ViewKind closing) {
    const std::optional<ViewKind> active = activeContourView(session);
    // The closing view can still be the active one at this moment, so it is excluded by kind. With
    // the plane view active, closing the relief leaves the item on, and closing the plane turns it
    // off.
    ContourViewActivated(session.Menu, active && *active != closing);
}

ContourSettings proposedContours(const AppState& s) {
    return contourSettings(defaultContourInterval(contourRange(s)));
}

ContourSpec readContourEntries(const std::string& interval, const std::string& base, const std::string& indexEvery,
                               const std::optional<ValueRange>& range) {
    // What is no number is read as one contourLevels refuses, with its message.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ContourSpec spec{parseNumber(interval).value_or(nan), parseNumber(base).value_or(nan),
                           parseInteger(indexEvery).value_or(-1)};
    try {
        // Called for its checks alone; the levels it returns are dropped.
        contourLevels(spec, range);
    } catch (const Error& e) {
        // Tests the boxes in order and picks the first bad one. Entries 10, abc, 5 give a NaN base
        // and so box 1. When all three pass, the refusal concerns the levels as a whole and is put
        // on the interval, box 0. The negated comparison also catches a NaN interval.
        const int box = !(spec.interval > 0) ? 0 : !std::isfinite(spec.base) ? 1 : spec.indexEvery < 0 ? 2 : 0;
        throw EntryError(e, box);
    }
    return spec;
}

void requireGeoreferencesKept(const std::string& output, const std::vector<std::string>& inputs) {
    if (gis::contourDriver(output) != "ESRI Shapefile") return;
    // Writing lines.shp also writes lines.prj beside it, and that is the name to compare.
    const std::string prj = std::filesystem::path(output).replace_extension(".prj").string();
    for (const std::string& input : inputs)
        if (!input.empty() && fileIdentity(prj) == fileIdentity(projectionFilePath(input)))
            throw Error("シェープファイル " + output + " の .prj は " + input +
                            " の座標参照系のファイルです。別の名前で書き出してください。",
                        "the shapefile " + output + " would replace the .prj of " + input +
                            ", its coordinate reference system: write it under another name");
}

void DrawContourItemClick(Session& session) {
    const std::optional<ViewKind> view = activeContourView(session);
    if (!view) return;
    const AppState& s = session.s;
    const auto choice = session.ui.askContours({initialContours(session), contourRange(s)});
    // There are two kinds of "nothing": an empty choice means the dialog was cancelled and changes
    // nothing, while a choice without contours removes the lines from the view.
    if (!choice) return;
    if (!choice->contours) {
        session.ui.setViewContours(*view, nullptr);
        return;
    }
    BusyCursor busy(session.ui);
    // Built completely before the view is touched: if datasetContours throws, the view keeps its
    // present lines.
    auto overlay = std::make_shared<const ContourOverlay>(
        ContourOverlay{*choice->contours, datasetContours(s, choice->contours->spec)});
    session.ui.setViewContours(*view, std::move(overlay));
}

void FileExportContourItemClick(Session& session) {
    const AppState& s = session.s;
    const auto choice = session.ui.askContours({initialContours(session), contourRange(s), true});
    if (!choice || !choice->contours) return;
    // Levels without a line are said before a file is asked for.
    ContourSet lines;
    {
        // The inner block ends the busy cursor before the save dialog opens.
        BusyCursor busy(session.ui);
        lines = datasetContours(s, choice->contours->spec);
    }
    session.SaveDialog.filter = ContourFileFilter;
    session.SaveDialog.defaultExt = "geojson";
    session.SaveDialog.typeByExtension = true;
    // The dataset's name as a GeoJSON file, unless a file has it.
    const std::string proposed = std::filesystem::path(s.FilePath).replace_extension(".geojson").string();
    session.SaveDialog.fileName = s.FilePath.empty() || std::filesystem::exists(proposed) ? "" : proposed;
    const auto path = session.ui.runSaveDialog(session.SaveDialog);
    // The session's save dialog is shared, so the flag is cleared at once, before the return on
    // cancel could leave it set for the next user.
    session.SaveDialog.typeByExtension = false;
    if (!path) return;
    // Has to precede the writing, which would already have replaced the projection file.
    requireGeoreferencesKept(*path, {s.FilePath});
    BusyCursor busy(session.ui);
    gis::writeContourFile(*path, lines, datasetFrame(s));
}

}  // namespace tessel2
