#pragma once

#include <QObject>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/render/plane_maps.h"
#include "core/terrain/profile_sampling.h"

class QMenu;

namespace tessel2 {

class ChildForm;
class PictureBox;
class TMainForm;

// The profile's line over a map picture (the Plane View's, the Relief
// View's): drawn there with the mouse, and shown there, with the place the
// Profile window's pointer is over, while the Profile window is open.
//
// Drawing (begin()): each left click adds a vertex, the line so far follows
// the pointer to the next one; a double click or Enter ends it (with two
// vertices or more) and its profile is taken (ProfileLineDrawn), Backspace
// takes the last vertex back, Esc cancels. Meanwhile the picture's own mouse
// handling (the relief's light) and its right-click menu are off. A point a
// command asks for (可視域, 展望図) comes first: while it is pending the
// clicks and keys are the pick's, and the line waits.
class ProfileLineTool : public QObject {
    Q_OBJECT
public:
    ProfileLineTool(ChildForm& view, PictureBox* picture, const MapGrid& grid);

    void begin();
    bool drawing() const { return drawing_; }
    PictureBox* picture() const { return picture_; }
    ChildForm& view() const { return view_; }
    // The vertices clicked so far (while drawing).
    const std::vector<PointKm>& vertices() const { return vertices_; }

    // The line of the Profile window with its points (none: no line), and the
    // place its pointer is over.
    void showLine(const std::vector<PointKm>& vertices, const std::vector<ProfileSample>& samples);
    void showMarker(std::optional<PointKm> at);
    std::optional<PointKm> marker() const { return marker_; }

    // Where a place lies in the picture and back (the pointer at a pixel's middle).
    QPointF pixelOf(PointKm p) const;
    PointKm placeAt(QPoint pixel) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Overlay;
    void finish();
    void cancel();
    void pointerMoved(QPoint at);
    void pointerLeft();

    ChildForm& view_;
    TMainForm& mainForm_;  // the view's, kept for the picture's last events while the view is destroyed
    PictureBox* picture_;
    MapGrid grid_;
    Overlay* overlay_;
    bool drawing_ = false;
    std::vector<PointKm> vertices_;     // while drawing
    std::optional<PointKm> pointer_;    // while drawing, over the picture
    std::vector<PointKm> shownLine_;    // the Profile window's
    std::vector<ProfileSample> shownSamples_;
    std::optional<PointKm> marker_;
    bool openedProfile_ = false;  // the Profile window opened for the line being drawn
};

// A map view that takes and shows the profile's line.
class ProfileLineHost {
public:
    virtual ~ProfileLineHost() = default;
    virtual ProfileLineTool& profileLineTool() = 0;
};

// The map picture's right-click menu (addPointPickMenu): 断面図(&X), as
// under 描画. While a line is drawn the picture opens no menu.
void addProfileLineItem(QMenu& menu, TMainForm& mainForm);

// The line tools of the open map views.
std::vector<ProfileLineTool*> profileLineTools(TMainForm& mainForm);

}  // namespace tessel2
