// Statistics: the histogram and scattergram dialogs and windows.
#include "app/ui/qt_statistics_ui.h"

#include "app/dialogs/stats/dlg_hist1.h"
#include "app/dialogs/stats/dlg_hist2.h"
#include "app/dialogs/stats/dlg_scat1.h"
#include "app/frame/main_form.h"
#include "app/frame/qt_strings.h"
#include "app/views/statistics_view.h"

namespace tessel2 {

QtStatisticsUi::QtStatisticsUi(QtUiContext& ui) : ui_(ui) {}

// Defined here and not in the header, because destroying the kept dialogs needs the complete
// dialog classes included above.
QtStatisticsUi::~QtStatisticsUi() = default;

std::optional<HistogramAxis> QtStatisticsUi::askHistogramAxis(const std::string& minText, const std::string& maxText) {
    NormalCursor normal(ui_);
    // The texts are handed over at each call, since the kept dialog may still have been used with
    // other values before.
    return hist1Dialog_.get(ui_.parent()).ask(qs(minText), qs(maxText));
}

std::optional<FrequencyAxis> QtStatisticsUi::askFrequencyAxis(const std::string& maxFrequencyText) {
    NormalCursor normal(ui_);
    return hist2Dialog_.get(ui_.parent()).ask(qs(maxFrequencyText));
}

std::optional<ScattergramAxes> QtStatisticsUi::askScattergramAxes(const ScattergramDialogTexts& texts) {
    NormalCursor normal(ui_);
    return scat1Dialog_.get(ui_.parent()).ask(texts);
}

void QtStatisticsUi::showStatisticsWindow(ViewKind kind, const StatisticsPicture& picture) {
    // The two windows are different classes, so one branch is cast to ChildForm* to give the
    // conditional a common type. Any kind other than Histogram makes a scattergram, so a new
    // statistics kind needs its own branch here.
    ChildForm* form = kind == ViewKind::Histogram ? static_cast<ChildForm*>(new TfrmHistogram(ui_.mainForm(), picture))
                                                  : new TfrmScattergram(ui_.mainForm(), picture);
    // A fixed frame with the system menu and the minimise box.
    ui_.mainForm().showView(kind, form,
                            Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

std::string QtStatisticsUi::statisticsTable(ViewKind kind) {
    // The cast gives null when no window of this kind is open, and the caller then gets an empty
    // string in place of a table.
    const auto* form = qobject_cast<const StatisticsView*>(ui_.mainForm().view(kind));
    return form ? form->table() : std::string();
}

}  // namespace tessel2
