#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/ui/plane_map_ui.h"
#include "core/render/plane_maps.h"
#include "support/scripted_ui/script.h"

namespace tessel2::testing {

// Colour ranges and classes, and the Plane View. Answers:
// std::optional<RangeBounds> for the Range dialog, bool for the Missing
// Value dialog, std::optional<DividerEntries> for the dividing values.
class ScriptedPlaneMapUi : public virtual PlaneMapUi, public virtual Script {
public:
    void answerRange(float lower, float upper) { answer(std::optional<RangeBounds>(RangeBounds{lower, upper})); }
    void cancelRange() { answer(std::optional<RangeBounds>()); }
    void answerDividers(DividerEntries values) { answer(std::optional<DividerEntries>(values)); }
    void cancelDividers() { answer(std::optional<DividerEntries>()); }

    std::vector<RangeDialogRequest> rangeRequests;
    std::vector<std::string> dividerRequests;  // the value range each showed
    int missingQuestions = 0;
    std::vector<PlaneMapPicture> planeViews;  // every Plane View shown

    std::optional<RangeBounds> chooseRange(const RangeDialogRequest& request) override {
        rangeRequests.push_back(request);
        return next<std::optional<RangeBounds>>("Range dialog");
    }
    bool askNegativeAsMissing() override {
        ++missingQuestions;
        return next<bool>("Missing Value dialog");
    }
    std::optional<DividerEntries> chooseDividingValues(const std::string& valueRange) override {
        dividerRequests.push_back(valueRange);
        return next<std::optional<DividerEntries>>("Dividing Values dialog");
    }
    void showPlaneView(const PlaneMapPicture& picture) override {
        EXPECT_FALSE(planeViewOpen) << "a second Plane View";
        planeViews.push_back(picture);
        planeViewOpen = true;
        active = ViewKind::PlaneView;
    }
};

}  // namespace tessel2::testing
