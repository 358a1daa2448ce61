/*
 * Plays the profile's dialogs and window for tests. Each call that begins a line, opens a dialog
 * or shows a profile is logged in a public vector, and the two dialogs then take the next answer
 * from the queue in the shared Script base. Answers must therefore be queued in the order the
 * dialogs will open.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/profile/profile_document.h"
#include "commands/ui/profile_ui.h"
#include "support/scripted_ui/script.h"

namespace tessel2::testing {

// The profile's line and window. Answers: std::optional<ProfileLineEntry>
// for the line-input dialog, std::optional<std::string> for a value dialog.
class ScriptedProfileUi : public virtual ProfileUi, public virtual Script {
public:
    struct ValueDialog {
        std::string caption, prompt, initial;
    };
    struct LineDialog {
        ProfileLineEntry initial;
        bool lonLatOffered = false;
    };
    std::vector<ViewKind> linesBegun;             // the view of each line begun
    std::vector<ProfileDocument> profilesShown;   // every profile the window showed
    std::vector<LineDialog> lineDialogs;
    std::vector<ValueDialog> valueDialogs;

    void beginProfileLine(ViewKind mapView) override { linesBegun.push_back(mapView); }
    void showProfileWindow(const ProfileDocument& document) override {
        profilesShown.push_back(document);
        // A window not yet open becomes the active view; a new profile in an open one leaves
        // active alone.
        if (!profileWindowOpen) active = ViewKind::Profile;
        profileWindowOpen = true;
    }
    const ProfileDocument* profileShown() override {
        // The pointer aims into profilesShown, so the next showProfileWindow may reallocate the
        // vector and invalidate it. A closed window gives null though its profiles stay logged.
        return profileWindowOpen && !profilesShown.empty() ? &profilesShown.back() : nullptr;
    }
    std::optional<ProfileLineEntry> askProfileLine(const ProfileLineEntry& initial, bool lonLatOffered) override {
        lineDialogs.push_back({initial, lonLatOffered});
        return next<std::optional<ProfileLineEntry>>("line-input dialog");
    }
    std::optional<std::string> askProfileValue(const std::string& caption, const std::string& prompt,
                                               const std::string& initial) override {
        valueDialogs.push_back({caption, prompt, initial});
        return next<std::optional<std::string>>("value dialog");
    }
};

}  // namespace tessel2::testing
