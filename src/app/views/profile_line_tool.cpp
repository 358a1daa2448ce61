/*
 * Turns clicks, keys and pointer moves over a map picture into a line of places in kilometres, and
 * paints that line or the Profile window's over the picture. While drawing_ is set, the event
 * filter takes the clicks and keys, and moves come through the picture's signals to feed the
 * Profile window's preview. Esc and a finished line both end in cancel(). The overlay reads the
 * tool's state as it paints, so a change to what is painted must be followed by
 * overlay_->update().
 */
#include "app/views/profile_line_tool.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <limits>

#include "app/frame/child_form.h"
#include "app/frame/main_form.h"
#include "app/frame/qt_strings.h"
#include "app/views/profile_view.h"
#include "app/views/view_controls.h"
#include "commands/frame/main_menu.h"
#include "commands/profile/profile_commands.h"
#include "commands/profile/profile_menu.h"

namespace tessel2 {

namespace {

// How near the line the pointer must be on the map for the graph to mark its place.
constexpr double NearLinePixels = 8;
const QColor LineColour(220, 0, 0);

// Null when the window is closed, so callers test it and look it up again after anything that may
// open or close it.
TfrmProfile* profileWindow(TMainForm& mainForm) {
    return dynamic_cast<TfrmProfile*>(mainForm.view(ViewKind::Profile));
}

}  // namespace

// Paints the line over the picture; the mouse goes through it to the picture.
class ProfileLineTool::Overlay : public QWidget {
public:
    // Runs from the tool's initialiser list, before drawing_, vertices_ and the shown line are
    // initialised, so it may only store the reference. As a child of the picture with the same
    // rectangle, it shares the picture's pixel coordinates.
    Overlay(QWidget* picture, const ProfileLineTool& tool) : QWidget(picture), tool_(tool) {
        setObjectName("ProfileLineOverlay");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(picture->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ProfileLineTool& t = tool_;
        std::vector<PointKm> line = t.drawing_ ? t.vertices_ : t.shownLine_;
        if (line.empty() && !t.marker_) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPolygonF polyline;
        for (const PointKm& v : line) polyline << t.pixelOf(v);
        // The stretch to the pointer is added to the polyline only: the pointer is no vertex yet
        // and gets no square.
        if (t.drawing_ && t.pointer_ && !line.empty()) polyline << t.pixelOf(*t.pointer_);
        painter.setPen(QPen(LineColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(polyline);
        // The vertices: small squares, white inside.
        painter.setPen(QPen(LineColour, 1.5));
        painter.setBrush(Qt::white);
        for (const PointKm& v : line) painter.drawRect(QRectF(t.pixelOf(v) - QPointF(3, 3), QSizeF(6, 6)));
        if (t.marker_) {
            painter.setPen(QPen(Qt::white, 2));
            painter.setBrush(LineColour);
            painter.drawEllipse(t.pixelOf(*t.marker_), 5, 5);
        }
    }

private:
    const ProfileLineTool& tool_;
};

ProfileLineTool::ProfileLineTool(ChildForm& view, PictureBox* picture, const MapGrid& grid)
    : QObject(&view), view_(view), mainForm_(view.mainForm()), picture_(picture), grid_(grid), overlay_(new Overlay(picture, *this)) {
    picture_->setMouseTracking(true);
    // Qt asks the filter installed last first, so a view that installs its own filter before
    // making this tool sees only the events this one lets through.
    picture_->installEventFilter(this);
    connect(picture_, &PictureBox::pointerMoved, this, [this](int x, int y) { pointerMoved({x, y}); });
    connect(picture_, &PictureBox::pointerLeft, this, &ProfileLineTool::pointerLeft);
    // A map view opened while the Profile window is up shows its line at once.
    if (TfrmProfile* profile = profileWindow(view.mainForm()))
        showLine(profile->document().line.vertices, profile->document().profile.samples);
}

// Kilometres become a share of the map's extent, then cells, then pixels: with 50 km over 100
// cells at 4 pixels a cell, x = 10 km gives 10 / 50 * 100 * 4 = 80.
QPointF ProfileLineTool::pixelOf(PointKm p) const {
    const CellsToPicture scale = cellsToPicture(grid_);
    return {p.x / grid_.XSizeKm * grid_.XCount * scale.xScale, p.y / grid_.YSizeKm * grid_.YCount * scale.yScale};
}

// The inverse of pixelOf(), taken from the pixel's middle: on a map of 50 km, 100 cells and 4
// pixels a cell, pixel 80 gives 80.5 / 4 / 100 * 50 = 10.0625 km.
PointKm ProfileLineTool::placeAt(QPoint pixel) const {
    const CellsToPicture scale = cellsToPicture(grid_);
    return {(pixel.x() + 0.5) / scale.xScale / grid_.XCount * grid_.XSizeKm,
            (pixel.y() + 0.5) / scale.yScale / grid_.YCount * grid_.YSizeKm};
}

void ProfileLineTool::begin() {
    drawing_ = true;
    openedProfile_ = false;
    vertices_.clear();
    pointer_.reset();
    // Keys go to the widget with the focus; without it Enter, Backspace and Esc would not reach
    // the event filter.
    picture_->setFocusPolicy(Qt::ClickFocus);
    picture_->setFocus();
    picture_->setCursor(Qt::CrossCursor);
    overlay_->update();
}

void ProfileLineTool::showLine(const std::vector<PointKm>& vertices, const std::vector<ProfileSample>& samples) {
    shownLine_ = vertices;
    shownSamples_ = samples;
    if (vertices.empty()) marker_.reset();
    overlay_->update();
}

void ProfileLineTool::showMarker(std::optional<PointKm> at) {
    marker_ = at;
    overlay_->update();
}

bool ProfileLineTool::eventFilter(QObject* watched, QEvent* event) {
    if (watched != picture_ || !drawing_ || mainForm_.session().Pick != PointPick::None)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::ContextMenu: return true;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            const PointKm at = placeAt(mouse->position().toPoint());
            // A second press on the same pixel adds no vertex, so the line gets no stretch of zero
            // length.
            if (vertices_.empty() || !(vertices_.back() == at)) vertices_.push_back(at);
            overlay_->update();
            return true;
        }
        // The press before it added the vertex.
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
            finish();
            return true;
        // The click is the line's, not the picture's (the distance pick); the
        // moves go on to the picture, which reports them.
        case QEvent::MouseButtonRelease: return true;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const int k = key->key();
            if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Backspace && k != Qt::Key_Escape) break;
            // Accepting the override makes Qt deliver the key as a KeyPress instead of firing a
            // shortcut. The work waits for that KeyPress, or it would be done twice.
            event->accept();
            if (event->type() == QEvent::ShortcutOverride) return true;
            if (k == Qt::Key_Escape) cancel();
            else if (k == Qt::Key_Backspace) {
                if (!vertices_.empty()) vertices_.pop_back();
                overlay_->update();
            } else
                finish();
            return true;
        }
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

void ProfileLineTool::finish() {
    if (vertices_.size() < 2) return;  // a line needs two vertices: drawing goes on
    // Copied because cancel() empties vertices_. Cancelling comes before the command so that the
    // tool has left drawing when ProfileLineDrawn runs.
    const std::vector<PointKm> line = vertices_;
    openedProfile_ = false;  // the window stays, with the line ended
    cancel();
    mainForm_.run([line](Session& session) { ProfileLineDrawn(session, line); });
}

// Resets the drawing, then settles the Profile window by openedProfile_, which must be read before
// it is cleared.
void ProfileLineTool::cancel() {
    drawing_ = false;
    vertices_.clear();
    pointer_.reset();
    picture_->unsetCursor();
    overlay_->update();
    // A Profile window that opened for this line goes with it; one that was there shows its own line again.
    if (openedProfile_)
        mainForm_.closeView(ViewKind::Profile);
    else if (TfrmProfile* profile = profileWindow(mainForm_))
        profile->previewLine(std::nullopt);
    openedProfile_ = false;
    mainForm_.run([](Session& session) { session.ui.showStatus(""); });
}

void ProfileLineTool::pointerMoved(QPoint at) {
    TfrmProfile* profile = profileWindow(mainForm_);
    if (drawing_) {
        pointer_ = placeAt(at);
        overlay_->update();
        if (vertices_.empty()) return;
        std::vector<PointKm> line = vertices_;
        line.push_back(*pointer_);
        if (profile) return profile->previewLine(line);
        mainForm_.run([&](Session& session) { ProfileLineFollowed(session, line); });
        // The command may leave no window open; the next move then tries again.
        if (!profileWindow(mainForm_)) return;
        // The line is still being drawn here: the map view keeps the keyboard.
        openedProfile_ = true;
        mainForm_.mdiArea()->setActiveSubWindow(view_.subWindow());
        picture_->setFocus();
        return;
    }
    if (!profile || shownSamples_.empty()) return;
    // The point of the line nearest the pointer, when it is near enough.
    double nearest = NearLinePixels * NearLinePixels;
    // Squared pixel distances are compared, so no root is needed: the limit starts at 8 * 8 = 64
    // and shrinks with each hit. Samples 10 and 5 pixels away give 100, passed over, and 25,
    // taken. Only the samples count, not the stretches between them.
    std::optional<double> distance;
    for (const ProfileSample& s : shownSamples_) {
        const QPointF d = pixelOf(s.at) - QPointF(at.x() + 0.5, at.y() + 0.5);
        const double squared = d.x() * d.x() + d.y() * d.y();
        if (squared <= nearest) {
            nearest = squared;
            distance = s.distance;
        }
    }
    // The distance is empty when no sample is near enough, which takes the old marker off the
    // graph.
    profile->showMarker(distance);
}

void ProfileLineTool::pointerLeft() {
    if (drawing_) {
        pointer_.reset();
        overlay_->update();
        return;
    }
    if (TfrmProfile* profile = profileWindow(mainForm_); profile && !shownSamples_.empty())
        profile->showMarker(std::nullopt);
}

// Takes the caption and command from the main menu's entry, so both places start a line alike. The
// connection has the menu as its context and ends with it.
void addProfileLineItem(QMenu& menu, TMainForm& mainForm) {
    const MenuEntry& entry = mainMenu().entry(menu::DrawProfileItem);
    menu.addSeparator();
    QObject::connect(menu.addAction(qs(entry.caption)), &QAction::triggered, &menu,
                     [&mainForm, command = entry.command] { mainForm.run(command); });
}

std::vector<ProfileLineTool*> profileLineTools(TMainForm& mainForm) {
    std::vector<ProfileLineTool*> tools;
    // A closed view gives null, which the cast passes on, so it is skipped. The tools belong to
    // their views: fetch the list anew rather than keep it.
    for (ViewKind kind : {ViewKind::PlaneView, ViewKind::ReliefView})
        if (auto* host = dynamic_cast<ProfileLineHost*>(mainForm.view(kind))) tools.push_back(&host->profileLineTool());
    return tools;
}

}  // namespace tessel2
