#pragma once

#include <optional>
#include <string>

#include "core/stats/histogram.h"
#include "core/stats/scattergram.h"
#include "core/stats/statistics_picture.h"
#include "commands/ui/files_ui.h"

namespace tessel2 {

// What the scattergram dialog (TdlgScat1) shows: both variables' lowest and
// highest value (lblMin, lblMax, lblMin2, lblMax2).
struct ScattergramDialogTexts {
    std::string min, max, min2, max2;
    bool operator==(const ScattergramDialogTexts&) const = default;
};

// The histogram's and the scattergram's dialogs and windows.
class StatisticsUi {
public:
    virtual ~StatisticsUi() = default;

    // The histogram's first dialog (TdlgHist1) showing the data minimum and
    // maximum; the edits start empty, "２分割" checked. OK takes only what
    // readHistogramAxisEntries accepts; nothing when cancelled.
    virtual std::optional<HistogramAxis> askHistogramAxis(const std::string& minText, const std::string& maxText) = 0;
    // The second (TdlgHist2) showing `maxFrequencyText` (lblMaxFreq); OK
    // takes only a positive whole number; nothing when cancelled.
    virtual std::optional<FrequencyAxis> askFrequencyAxis(const std::string& maxFrequencyText) = 0;
    // The scattergram's dialog (TdlgScat1); OK takes only numbers; nothing
    // when cancelled.
    virtual std::optional<ScattergramAxes> askScattergramAxes(const ScattergramDialogTexts& texts) = 0;
    // Creates the Histogram or the Scattergram window showing the picture and
    // makes it the active child window. The commands close the previous one
    // of its kind first (closeView).
    virtual void showStatisticsWindow(ViewKind kind, const StatisticsPicture& picture) = 0;
    // The numbers of the open window of that kind (its picture's table), or
    // "" when none is open.
    virtual std::string statisticsTable(ViewKind kind) = 0;
};

}  // namespace tessel2
