#pragma once

#include <optional>
#include <vector>

#include "app/frame/child_form.h"
#include "commands/profile/profile_document.h"

namespace tessel2 {

class LatestDrawing;
class PictureBox;

// The Profile window (断面図, ViewKind::Profile): the graph of a profile,
// ProfileGraphWidth x ProfileGraphHeight. The pointer over the graph marks
// the distance and height under it, and the place on the map views; the
// pointer near the line on a map view marks its place here. The right-click
// menu sets the line, the step and the vertical exaggeration and saves the
// table as CSV. At most one exists; a new line replaces its profile.
class TfrmProfile : public ChildForm {
    Q_OBJECT
public:
    TfrmProfile(TMainForm& mainForm, const ProfileDocument& document);

    PictureBox* imgProfile;

    const ProfileDocument& document() const { return document_; }
    void showDocument(const ProfileDocument& document);
    // The graph of a line being drawn on a map view, drawn once the event
    // loop is free (moves that arrive meanwhile collapse into one drawing);
    // none: the document's again.
    void previewLine(std::optional<std::vector<PointKm>> vertices);
    // The marker at a distance along the line (metres), or none.
    void showMarker(std::optional<double> distance);
    std::optional<double> marker() const { return marker_; }

    void FormActivate() override;
    void FormDeactivate() override;
    void FormClose() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void drawGraph();
    void pointerMoved(int x);
    void pointerLeft();

    ProfileDocument document_;
    std::optional<ProfileDocument> preview_;
    std::optional<std::vector<PointKm>> previewLine_;
    std::optional<double> marker_;
    LatestDrawing* drawing_;
};

// The place at a distance along the profile's line: between the two points
// around it; none beyond its ends.
std::optional<PointKm> profilePlaceAt(const Profile& profile, double distance);

}  // namespace tessel2
