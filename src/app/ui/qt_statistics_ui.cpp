// Statistics: the histogram and scattergram dialogs and windows.
#include "app/dialogs/stats/dlg_hist1.h"
#include "app/dialogs/stats/dlg_hist2.h"
#include "app/dialogs/stats/dlg_scat1.h"
#include "app/frame/main_form.h"
#include "app/ui/qt_ui.h"
#include "app/views/statistics_view.h"

namespace tessel2 {

// --- Statistics ---

std::optional<HistogramAxis> QtUi::askHistogramAxis(const std::string& minText, const std::string& maxText) {
    NormalCursor normal(*this);
    if (!hist1Dialog_) hist1Dialog_ = std::make_unique<TdlgHist1>(parent());
    return hist1Dialog_->ask(qs(minText), qs(maxText));
}

std::optional<FrequencyAxis> QtUi::askFrequencyAxis(const std::string& maxFrequencyText) {
    NormalCursor normal(*this);
    if (!hist2Dialog_) hist2Dialog_ = std::make_unique<TdlgHist2>(parent());
    return hist2Dialog_->ask(qs(maxFrequencyText));
}

std::optional<ScattergramAxes> QtUi::askScattergramAxes(const ScattergramDialogTexts& texts) {
    NormalCursor normal(*this);
    if (!scat1Dialog_) scat1Dialog_ = std::make_unique<TdlgScat1>(parent());
    return scat1Dialog_->ask(texts);
}

void QtUi::showStatisticsWindow(ViewKind kind, const StatisticsPicture& picture) {
    ChildForm* form = kind == ViewKind::Histogram ? static_cast<ChildForm*>(new TfrmHistogram(mainForm_, picture))
                                                  : new TfrmScattergram(mainForm_, picture);
    // A fixed frame with the system menu and the minimise box.
    mainForm_.showView(kind, form,
                       Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

std::string QtUi::statisticsTable(ViewKind kind) {
    const auto* form = qobject_cast<const StatisticsView*>(mainForm_.view(kind));
    return form ? form->table() : std::string();
}

}  // namespace tessel2
