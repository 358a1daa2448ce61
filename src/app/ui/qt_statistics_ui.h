/*
 * Answers the statistics commands with three kept dialogs for the axes and with windows shown in
 * the main form. The table is read back from the open window of the given kind, so it exists only
 * while that window does.
 */
#pragma once

#include "app/ui/kept_dialog.h"
#include "app/ui/qt_ui_context.h"
#include "commands/ui/statistics_ui.h"

namespace tessel2 {

class TdlgHist1;
class TdlgHist2;
class TdlgScat1;

// Statistics: the histogram and scattergram dialogs and windows.
class QtStatisticsUi : public virtual StatisticsUi {
public:
    explicit QtStatisticsUi(QtUiContext& ui);
    // Defined in the .cpp, where the three dialog classes declared above are complete.
    ~QtStatisticsUi() override;

    std::optional<HistogramAxis> askHistogramAxis(const std::string& minText, const std::string& maxText) override;
    std::optional<FrequencyAxis> askFrequencyAxis(const std::string& maxFrequencyText) override;
    std::optional<ScattergramAxes> askScattergramAxes(const ScattergramDialogTexts& texts) override;
    void showStatisticsWindow(ViewKind kind, const StatisticsPicture& picture) override;
    std::string statisticsTable(ViewKind kind) override;

private:
    QtUiContext& ui_;
    KeptDialog<TdlgHist1> hist1Dialog_;
    KeptDialog<TdlgHist2> hist2Dialog_;
    KeptDialog<TdlgScat1> scat1Dialog_;
};

}  // namespace tessel2
