/*
 * Plays the viewshed's and the panorama's dialogs and views for tests. The dialogs count their
 * calls, ignore the settings offered and return the next queued answer; the show calls record what
 * they receive and make their view the active one.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/ui/terrain_ui.h"
#include "support/scripted_ui/script.h"

namespace tessel2::testing {

// The viewshed and the panorama. Answers: std::optional<ViewshedSettings>
// for the 可視域 dialog, std::optional<PanoramaEntries> for the 展望図 dialog.
class ScriptedTerrainUi : public virtual TerrainUi, public virtual Script {
public:
    int viewshedDialogs = 0, panoramaDialogs = 0;
    // The viewshed last put over the Relief View, and how many were.
    std::unique_ptr<ViewshedLayer> viewshed;
    int viewshedsShown = 0;
    std::vector<PanoramaPicture> panoramaViews;
    std::vector<std::string> panoramaStatus;

    std::optional<ViewshedSettings> askViewshed(const ViewshedSettings&) override {
        ++viewshedDialogs;
        return next<std::optional<ViewshedSettings>>("可視域 dialog");
    }
    std::optional<PanoramaEntries> askPanorama(const PanoramaEntries&) override {
        ++panoramaDialogs;
        return next<std::optional<PanoramaEntries>>("展望図 dialog");
    }
    void showViewshed(std::unique_ptr<ViewshedLayer> layer) override {
        EXPECT_TRUE(reliefViewOpen) << "a viewshed without a Relief View";
        // Takes ownership and destroys the layer shown before, so a raw pointer to the earlier one
        // is invalid from here on.
        viewshed = std::move(layer);
        ++viewshedsShown;
        active = ViewKind::ReliefView;
    }
    void showPanoramaView(const PanoramaPicture& picture, const std::string& status) override {
        EXPECT_FALSE(panoramaViewOpen) << "a second Panorama View";
        panoramaViews.push_back(picture);
        // Pushed together with the picture, so the same index in both vectors belongs to one view.
        panoramaStatus.push_back(status);
        panoramaViewOpen = true;
        active = ViewKind::PanoramaView;
    }
};

}  // namespace tessel2::testing
