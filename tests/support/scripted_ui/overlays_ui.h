/*
 * Answers the overlay style and map layout dialogs from the shared queue and counts the calls that
 * list overlays or report a change. Nothing is drawn or refreshed here, so a test checks the
 * counters and the recorded style requests.
 */
#pragma once

#include <optional>
#include <vector>

#include "commands/ui/overlays_ui.h"
#include "support/scripted_ui/script.h"

namespace tessel2::testing {

// Vector layers over the map views. Answers: std::optional<OverlayStyle>
// for the style dialog, std::optional<FurnitureOptions> for the map layout.
class ScriptedOverlaysUi : public virtual OverlaysUi, public virtual Script {
public:
    void answerOverlayStyle(const OverlayStyle& style) { answer(std::optional<OverlayStyle>(style)); }
    void cancelOverlayStyle() { answer(std::optional<OverlayStyle>()); }

    // Queues a confirmed layout; a cancelled one is an empty optional of the same type, passed to
    // answer directly.
    void answerMapLayout(const FurnitureOptions& options) { answer(std::optional<FurnitureOptions>(options)); }

    std::vector<OverlayStyleRequest> styleRequests;
    int overlayListsShown = 0;
    int overlayChanges = 0;  // calls of overlaysChanged

    std::optional<OverlayStyle> askOverlayStyle(const OverlayStyleRequest& request) override {
        styleRequests.push_back(request);
        return next<std::optional<OverlayStyle>>("Overlay Style dialog");
    }
    // The options offered are not recorded, so a test sees only what the command does with the
    // answer.
    std::optional<FurnitureOptions> askMapLayout(const FurnitureOptions&) override {
        return next<std::optional<FurnitureOptions>>("Map Layout dialog");
    }
    void showOverlayList() override { ++overlayListsShown; }
    void overlaysChanged() override { ++overlayChanges; }
};

}  // namespace tessel2::testing
