/*
 * Plays the histogram's and the scattergram's dialogs and windows for tests. Each dialog logs the
 * texts it was opened with before it takes the next queued answer, so a missing or wrongly typed
 * answer fails the test but leaves the dialog in the log. Shown windows are kept with their
 * pictures, from which statisticsTable later answers.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/ui/statistics_ui.h"
#include "support/scripted_ui/script.h"

namespace tessel2::testing {

// The histogram's and the scattergram's dialogs and windows. Answers:
// std::optional<HistogramAxis>, std::optional<FrequencyAxis>,
// std::optional<ScattergramAxes>.
class ScriptedStatisticsUi : public virtual StatisticsUi, public virtual Script {
public:
    std::vector<std::pair<std::string, std::string>> histogramAxisDialogs;  // lblMin, lblMax
    std::vector<std::string> frequencyAxisDialogs;                         // lblMaxFreq
    std::vector<ScattergramDialogTexts> scattergramDialogs;
    struct StatisticsWindowShown {
        ViewKind kind;
        StatisticsPicture picture;
    };
    std::vector<StatisticsWindowShown> statisticsWindows;  // every window shown

    std::optional<HistogramAxis> askHistogramAxis(const std::string& minText, const std::string& maxText) override {
        histogramAxisDialogs.emplace_back(minText, maxText);
        return next<std::optional<HistogramAxis>>("histogram dialog");
    }
    std::optional<FrequencyAxis> askFrequencyAxis(const std::string& maxFrequencyText) override {
        frequencyAxisDialogs.push_back(maxFrequencyText);
        return next<std::optional<FrequencyAxis>>("frequency dialog");
    }
    std::optional<ScattergramAxes> askScattergramAxes(const ScattergramDialogTexts& texts) override {
        scattergramDialogs.push_back(texts);
        return next<std::optional<ScattergramAxes>>("scattergram dialog");
    }
    void showStatisticsWindow(ViewKind kind, const StatisticsPicture& picture) override {
        // A reference, so that the check and the assignment below reach the same flag of Script. A
        // kind other than Histogram counts as the scattergram.
        bool& open = kind == ViewKind::Histogram ? histogramOpen : scattergramOpen;
        EXPECT_FALSE(open) << "a second statistics window of one kind";
        open = true;
        statisticsWindows.push_back({kind, picture});
        active = kind;
    }
    std::string statisticsTable(ViewKind kind) override {
        // Searched from the newest back, so the last picture of the kind wins. The open flags are
        // not consulted: a closed window's table is still found, and a kind not shown gives an
        // empty string.
        for (auto w = statisticsWindows.rbegin(); w != statisticsWindows.rend(); ++w)
            if (w->kind == kind) return w->picture.table;
        return {};
    }
};

}  // namespace tessel2::testing
