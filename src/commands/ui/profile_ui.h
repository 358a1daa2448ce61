#pragma once

#include <optional>
#include <string>

#include "commands/ui/files_ui.h"

namespace tessel2 {

struct ProfileDocument;

// What the line-input dialog (線の入力) shows and returns: the vertices as
// text, and whether they are longitudes and latitudes (offered only when the
// dataset is placed in them).
struct ProfileLineEntry {
    std::string text;
    bool lonLat = false;
    bool operator==(const ProfileLineEntry&) const = default;
};

// The profile (断面図): the line drawn on a map view, the Profile window and its dialogs.
class ProfileUi {
public:
    virtual ~ProfileUi() = default;

    // The active Plane View or Relief View starts taking a line: clicks add
    // vertices, a double click or Enter ends it (ProfileLineDrawn), Backspace
    // takes the last vertex back, Esc cancels.
    virtual void beginProfileLine(ViewKind mapView) = 0;
    // Shows the profile in the Profile window (ViewKind::Profile), creating
    // it and making it the active child window when none is open; the map
    // views show its line.
    virtual void showProfileWindow(const ProfileDocument& document) = 0;
    // The profile the Profile window shows, while it is open.
    virtual const ProfileDocument* profileShown() = 0;

    // The line-input dialog; nothing when cancelled. `lonLatOffered`: the
    // dataset is placed in longitude and latitude.
    virtual std::optional<ProfileLineEntry> askProfileLine(const ProfileLineEntry& initial, bool lonLatOffered) = 0;
    // A one-field dialog (the step, the vertical exaggeration) with its
    // caption, prompt and initial text; nothing when cancelled.
    virtual std::optional<std::string> askProfileValue(const std::string& caption, const std::string& prompt,
                                                       const std::string& initial) = 0;
};

}  // namespace tessel2
