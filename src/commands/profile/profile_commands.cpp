/*
 * Turns a line, drawn on a map view or typed as text, into a profile of the dataset and shows it
 * in the Profile window. The window's document holds the current line with its step and
 * exaggeration: an edit copies that line, changes one part and goes through showProfile, which
 * samples the dataset again. Parsing and sampling come before the window is touched, so refused
 * input leaves the shown profile in place. ProfileOpen is set when a profile is shown and cleared
 * when the window closes.
 */
#include "commands/profile/profile_commands.h"

#include "commands/files/save_picture.h"
#include "commands/profile/profile_menu.h"
#include "commands/profile/profile_document.h"
#include "commands/terrain/terrain_commands.h"
#include "core/io/files.h"
#include "core/text/numbers.h"

namespace tessel2 {

namespace {

// The profile of a changed line on the dataset, in the Profile window.
void showProfile(Session& session, const ProfileLine& line) {
    BusyCursor busy(session.ui);
    // Sampling is evaluated before the window is called; if it throws, neither the window nor
    // ProfileOpen changes.
    session.ui.showProfileWindow(takeDatasetProfile(session.s, line));
    session.s.ProfileOpen = true;
}

// The line of the profile shown: what the window's commands change.
std::optional<ProfileLine> lineShown(Session& session) {
    // Returns a copy, so a command can edit it and still give up without touching the document
    // shown.
    const ProfileDocument* shown = session.ui.profileShown();
    if (!shown) return std::nullopt;
    return shown->line;
}

}  // namespace

void DrawProfileItemClick(Session& session) {
    const std::optional<ViewKind> active = session.ui.activeView();
    // With no active view the optional is empty and differs from both kinds, so this also guards
    // the *active below.
    if (active != ViewKind::PlaneView && active != ViewKind::ReliefView) return;
    // The line asked for last takes the clicks: a point still asked for is dropped.
    CancelPointPick(session);
    session.ui.beginProfileLine(*active);
    session.ui.showStatus(ProfileLineHint);
}

void ProfileLineDrawn(Session& session, const std::vector<PointKm>& vertices) {
    // Without a window the line starts with its step and exaggeration unset.
    ProfileLine line = lineShown(session).value_or(ProfileLine{});
    line.vertices = vertices;
    showProfile(session, line);
}

void ProfileLineFollowed(Session& session, const std::vector<PointKm>& lineSoFar) {
    // Only the first usable line opens the window; later moves of the pointer end here while it is
    // shown.
    if (session.ui.profileShown()) return;
    std::optional<ProfileDocument> document;
    try {
        document = takeDatasetProfile(session.s, {lineSoFar, std::nullopt, std::nullopt});
    } catch (const Error&) {
        return;  // the pointer on the only vertex so far; an ended line says what is wrong with it
    }
    // Outside the try, so only a failed sampling is passed over in silence. showProfile is not
    // used, which keeps the busy cursor away while the pointer moves.
    session.ui.showProfileWindow(*document);
    session.s.ProfileOpen = true;
}

void ProfileMapViewClosed(Session& session, ViewKind closing) {
    if (session.ui.activeView() == closing) session.Menu.set(menu::DrawProfileItem, false);
}

void ProfileFormActivate(Session& session) { StatisticsViewActivated(session.Menu); }
void ProfileFormDeactivate(Session& session) { StatisticsViewDeactivated(session.Menu); }
void ProfileFormClose(Session& session) {
    session.s.ProfileOpen = false;
    // If another window is active, the menu already follows that one and must stay as it is.
    if (session.ui.activeView() == ViewKind::Profile) StatisticsViewDeactivated(session.Menu);
}

void ProfileLineInputClick(Session& session) {
    std::optional<ProfileLine> line = lineShown(session);
    if (!line) return;
    const bool lonLatOffered = profileFrameOf(session.s).hasLonLat();
    const ProfileLineEntry shown{profileVerticesText(line->vertices), false};
    const auto entry = session.ui.askProfileLine(shown, lonLatOffered);
    // The text as it was shown keeps the line as it was drawn (the text rounds it to the millimetre).
    if (!entry || *entry == shown) return;
    // The pairs land in PointKm whatever their unit: for longitude and latitude, x = 139.5 and y =
    // 35.5 are degrees until converted below.
    std::vector<PointKm> vertices = parseProfileVertices(entry->text);
    if (entry->lonLat) {
        std::vector<LonLat> places;
        for (const PointKm& v : vertices) places.push_back({v.x, v.y});
        vertices = verticesFromLonLat(profileFrameOf(session.s), places);
    }
    line->vertices = std::move(vertices);
    showProfile(session, *line);
}

void ProfileStepClick(Session& session) {
    std::optional<ProfileLine> line = lineShown(session);
    if (!line) return;
    // An unset step is shown as the default for this grid, so the dialog proposes a real number.
    const double current = line->stepKm.value_or(defaultStepKm(profileGridOf(session.s)));
    const auto text = session.ui.askProfileValue("間隔", "断面の点の間隔 (km) を入力してください。", shortestText(current));
    if (!text) return;
    line->stepKm = parseProfileStep(*text);
    showProfile(session, *line);
}

void ProfileExaggerationClick(Session& session) {
    std::optional<ProfileLine> line = lineShown(session);
    if (!line) return;
    const auto text = session.ui.askProfileValue(
        "垂直倍率", "垂直倍率を入力してください（1 で等倍、「自動」で枠いっぱい）。", exaggerationText(line->exaggeration));
    if (!text) return;
    line->exaggeration = parseExaggeration(*text);
    showProfile(session, *line);
}

void ProfileSaveCsvClick(Session& session) {
    const ProfileDocument* shown = session.ui.profileShown();
    if (!shown) return;
    // Made before the dialog runs, so the file holds the profile as it was at the click.
    const std::string csv = profileDocumentTable(*shown, TableFormat::Csv);
    // The session's save dialog is shared with other commands, so this guard must exist before the
    // name, filter and extension are changed; it lasts until return, also after a cancel.
    RestoreDataFileDialog restore{session.SaveDialog};
    session.SaveDialog.fileName.clear();
    session.SaveDialog.filter = CsvFileFilter;
    session.SaveDialog.defaultExt = "csv";
    const auto path = session.ui.runSaveDialog(session.SaveDialog);
    if (!path) return;
    BusyCursor busy(session.ui);
    writeFileAtomically(*path, csv);
}

}  // namespace tessel2
