/*
 * Draws the graph of a profile and keeps its marker in step with the line on the map views.
 * Changes of document, preview or marker lead to drawGraph(), at once or through LatestDrawing,
 * and it shows the preview when there is one, else the document. Pointer moves over the graph
 * become a distance, then a place, and go to the line tools of the open maps; showDocument() and
 * FormClose() set and clear the line there.
 */
#include "app/views/profile_view.h"

#include <QContextMenuEvent>
#include <QMenu>

#include "app/frame/main_form.h"
#include "app/views/latest_drawing.h"
#include "app/views/profile_line_tool.h"
#include "app/views/view_controls.h"
#include "commands/profile/profile_commands.h"
#include "imageio/terrain_pictures.h"

namespace tessel2 {

// Finds the first sample at or beyond the distance by binary search, so the samples must be in
// order of distance, then interpolates from the one before. With samples at 0, 100 and 200, a
// distance of 150 gives t = 0.5, midway between the last two.
std::optional<PointKm> profilePlaceAt(const Profile& profile, double distance) {
    const std::vector<ProfileSample>& s = profile.samples;
    // The negated test also turns away NaN. Past this line some sample lies at or beyond the
    // distance, so the search cannot return end().
    if (s.empty() || !(distance >= s.front().distance) || distance > s.back().distance) return std::nullopt;
    const auto after = std::lower_bound(s.begin(), s.end(), distance,
                                        [](const ProfileSample& p, double d) { return p.distance < d; });
    if (after == s.begin()) return after->at;
    const ProfileSample& a = *(after - 1);
    const ProfileSample& b = *after;
    const double t = b.distance > a.distance ? (distance - a.distance) / (b.distance - a.distance) : 0;
    return PointKm{a.at.x + t * (b.at.x - a.at.x), a.at.y + t * (b.at.y - a.at.y)};
}

TfrmProfile::TfrmProfile(TMainForm& mainForm, const ProfileDocument& document)
    : ChildForm(mainForm), document_(document), drawing_(new LatestDrawing(this, [this] { drawGraph(); })) {
    setWindowTitle("断面図");
    paintInWindowColours(this);
    setFixedSize(ProfileGraphWidth, ProfileGraphHeight);
    imgProfile = new PictureBox(this, "imgProfile", 0, 0);
    imgProfile->setMouseTracking(true);
    connect(imgProfile, &PictureBox::pointerMoved, this, [this](int x, int) { pointerMoved(x); });
    connect(imgProfile, &PictureBox::pointerLeft, this, &TfrmProfile::pointerLeft);
    // Comes last because it draws into imgProfile.
    showDocument(document);
}

void TfrmProfile::showDocument(const ProfileDocument& document) {
    document_ = document;
    marker_.reset();
    // Cleared before drawing, or drawGraph() would take the profile of the old preview line again.
    previewLine_.reset();
    preview_.reset();
    drawGraph();
    for (ProfileLineTool* tool : profileLineTools(mainForm()))
        tool->showLine(document_.line.vertices, document_.profile.samples);
}

void TfrmProfile::previewLine(std::optional<std::vector<PointKm>> vertices) {
    previewLine_ = std::move(vertices);
    if (!previewLine_) {
        // Drops a drawing still waiting, since the document's graph is drawn right here.
        drawing_->cancel();
        preview_.reset();
        drawGraph();
        return;
    }
    drawing_->request();
}

void TfrmProfile::showMarker(std::optional<double> distance) {
    if (marker_ == distance) return;
    marker_ = distance;
    drawing_->request();
}

void TfrmProfile::drawGraph() {
    if (previewLine_) {
        // Starts from the document's line so that only the vertices differ in the preview.
        ProfileLine line = document_.line;
        line.vertices = *previewLine_;
        try {
            preview_ = takeDatasetProfile(mainForm().state(), line);
        } catch (const Error&) {
            preview_.reset();  // a line of one place so far: the profile shown stays
        }
    }
    const ProfileDocument& shown = preview_ ? *preview_ : document_;
    ProfileGraphParams params = shown.graph;
    // The marker is a distance along the document's line and would mark another place on the
    // preview.
    params.marker = preview_ ? std::nullopt : marker_;
    mainForm().run([&](Session&) { imgProfile->setImage(drawProfileGraph(shown.profile, params)); });
}

void TfrmProfile::pointerMoved(int x) {
    if (preview_) return;
    const ProfileGraph graph = profileGraph(document_.profile, document_.graph);
    const double distance = graph.distanceAt(x + 0.5);
    const std::optional<PointKm> place = profilePlaceAt(document_.profile, distance);
    // Beyond the ends of the line there is no place, so the marks on the graph and on the maps
    // vanish together.
    showMarker(place ? std::optional(distance) : std::nullopt);
    for (ProfileLineTool* tool : profileLineTools(mainForm())) tool->showMarker(place);
}

void TfrmProfile::pointerLeft() {
    showMarker(std::nullopt);
    for (ProfileLineTool* tool : profileLineTools(mainForm())) tool->showMarker(std::nullopt);
}

void TfrmProfile::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.setObjectName("ProfilePopupMenu");
    const std::pair<const char*, void (*)(Session&)> items[] = {{"線の入力(&L)…", ProfileLineInputClick},
                                                                {"間隔(&S)…", ProfileStepClick},
                                                                {"垂直倍率(&V)…", ProfileExaggerationClick},
                                                                {nullptr, nullptr},
                                                                {"CSV保存(&C)…", ProfileSaveCsvClick}};
    for (auto [caption, command] : items) {
        if (!caption) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromUtf8(caption));
        connect(action, &QAction::triggered, this, [this, command] { mainForm().run(command); });
    }
    menu.exec(event->globalPos());
}

void TfrmProfile::FormActivate() { mainForm().run(ProfileFormActivate); }
void TfrmProfile::FormDeactivate() { mainForm().run(ProfileFormDeactivate); }
void TfrmProfile::FormClose() {
    // Empty lists take the line, its samples and the marker off the maps, which would otherwise go
    // on showing the line of a closed window.
    for (ProfileLineTool* tool : profileLineTools(mainForm())) tool->showLine({}, {});
    mainForm().run(ProfileFormClose);
}

}  // namespace tessel2
