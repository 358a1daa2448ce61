/*
 * Plays the Contour dialog from answers queued beforehand and keeps, per view, the overlay last
 * set, so that a test can read back what a command drew. The answer methods fill the queue that
 * askContours takes from; setViewContours writes viewLines and viewContours reads it.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "commands/ui/contours_ui.h"
#include "support/scripted_ui/script.h"

namespace tessel2::testing {

// The Contour dialog and the contours over the views. Answers:
// std::optional<ContourChoice> for the Contour dialog.
class ScriptedContoursUi : public virtual ContoursUi, public virtual Script {
public:
    void answerContours(const ContourSettings& settings) {
        answer(std::optional<ContourChoice>(ContourChoice{settings}));
    }
    // A filled optional holding a default ContourChoice, so the command sees an answered dialog;
    // cancelContours queues an empty optional instead.
    void answerNoContours() { answer(std::optional<ContourChoice>(ContourChoice{})); }
    void cancelContours() { answer(std::optional<ContourChoice>()); }

    std::vector<ContourDialogRequest> contourRequests;
    // The lines each view shows now (none: the view shows none).
    std::map<ViewKind, std::shared_ptr<const ContourOverlay>> viewLines;

    std::optional<ContourChoice> askContours(const ContourDialogRequest& request) override {
        contourRequests.push_back(request);
        return next<std::optional<ContourChoice>>("Contour dialog");
    }
    std::optional<ContourSettings> viewContours(ViewKind kind) override {
        const auto shown = viewLines.find(kind);
        // A view set to a null overlay keeps its key in the map, so finding the key is not enough.
        if (shown == viewLines.end() || !shown->second) return std::nullopt;
        return shown->second->settings;
    }
    void setViewContours(ViewKind kind, std::shared_ptr<const ContourOverlay> overlay) override {
        EXPECT_EQ(active, kind) << "contours set on a view that is not the active one";
        viewLines[kind] = std::move(overlay);
    }
};

}  // namespace tessel2::testing
